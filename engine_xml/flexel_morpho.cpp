#include "engine_xml/flexel_morpho.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "common/flexel_strings.h"
#include "engine_xml/flexel_conjugator.h"
#include "engine_xml/flexel_render.h"
#include "platform/core/error.h"
#include "platform/core/integer_text.h"
#include "platform/nls/nls.h"

namespace flexel::xml {

// One form of a listed word: where the index finds it. Twelve bytes, as there are millions.
struct Posting {
  std::uint32_t key;    // the form key mixed, top half: its top bits are the bucket
  std::uint32_t item;   // position in the group's sorted item list
  std::uint16_t tense;  // position in the index's tense ids
  std::uint16_t slot;
};

// A form of a listed word is its word with an ending exchanged: prefix + stem + suffix in the
// form, stem + wordSuffix in the word. Read backwards it turns a form of an unlisted word into
// a candidate word.
struct EndingRule {
  std::string prefix;
  std::string suffix;
  std::string wordSuffix;
  int count = 0;
  // The tenses (by position; the last bit for every position from 63 on) whose forms taught it.
  std::uint64_t tenses = 0;
};

struct TMorpho::Index {
  // Grouped by bucket (the mixed key's top bits): bucket b holds postings[buckets[b]] up to
  // postings[buckets[b + 1]].
  std::vector<Posting> postings;
  std::vector<std::uint32_t> buckets;
  int bucketBits = 0;
  std::vector<int> tenseIds;
  std::vector<EndingRule> rules;  // most frequent first
  // The rules by the ending they take off a form: a form looks up its own endings, not every rule.
  std::unordered_map<std::string, std::vector<std::uint32_t>> rulesBySuffix;
  bool rulesUsable = false;  // forms are shown as the rules write them
  std::map<int, std::string> tenseNames;
  std::map<int, int> tenseOrder;
  CellRendering rendering;
  int skippedWords = 0;
  // Separable particles: the last word of a listed word's form that begins that word
  // ("ab" of "stellte ab", a form of "abstellen").
  std::set<std::string, std::less<>> particles;
};

namespace detail {

// Endings are learned from a few words of each pattern and word ending, and of each pattern and
// word beginning: a list in alphabetical order starts with words of one kind ("abbestellen",
// "abbilden" …); words that end alike ("-ieren") share endings, and words that begin alike
// ("be-", "er-") share what stands before the stem ("habe bedauert", not "habe gebedauert").
constexpr std::size_t kRuleSampleWords = 3;      // words per pattern and last letters
constexpr std::size_t kRuleSampleEnding = 3;     // the last letters that make the group
constexpr std::size_t kRuleSampleStarts = 2;     // words per pattern and first letters
constexpr std::size_t kRuleSampleBeginning = 2;  // the first letters that make the group
constexpr std::size_t kMaxRules = 4096;
constexpr std::size_t kMinStemLetters = 2;
constexpr std::size_t kMaxParticles = 256;

std::string_view TrimBlanks(std::string_view text) noexcept {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The next code point of UTF-8 text; a byte that starts no valid sequence stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) noexcept {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 1;
  char32_t c = lead;
  if (lead >= 0xC0 && lead < 0xE0) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    c = lead & 0x07;
  }
  if (length == 1 || pos + length > text.size()) {
    ++pos;
    return lead;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return lead;
    }
    c = (c << 6) | (next & 0x3F);
  }
  pos += length;
  return c;
}

void HashCodePoint(std::uint64_t& hash, char32_t c) noexcept {
  hash = (hash ^ c) * 0x100000001B3ULL;
  hash ^= hash >> 29;
}

// What a posting keeps of a form key. Equal halves are only candidates, as equal keys are.
std::uint32_t PostingKey(std::uint64_t key) noexcept {
  return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ULL) >> 32);
}

std::size_t BucketOf(std::uint32_t postingKey, int bits) noexcept {
  return bits == 0 ? 0 : static_cast<std::size_t>(postingKey >> (32 - bits));
}

// Each alternative of each form cell (column 1 on) of a forms text, as it is shown: markers
// and homonym numbers removed, rendered for display.
template <typename Visit>
void ForEachForm(std::string_view forms, const CellRendering& rendering, Visit&& visit) {
  int slot = 0;
  std::string text;
  for (std::size_t rowStart = 0; rowStart < forms.size();) {
    std::size_t rowEnd = forms.find('/', rowStart);
    if (rowEnd == std::string_view::npos) rowEnd = forms.size();
    ++slot;
    const std::string_view row = forms.substr(rowStart, rowEnd - rowStart);
    rowStart = rowEnd + 1;
    // Column 0 holds the pronoun; a row of one cell has nothing but its form.
    const bool oneCell = row.find('\t') == std::string_view::npos;
    std::size_t cellStart = oneCell ? 0 : row.find('\t') + 1;
    while (cellStart != std::string_view::npos) {
      const std::size_t cellEnd = row.find('\t', cellStart);
      std::string_view cell =
          row.substr(cellStart, cellEnd == std::string_view::npos ? std::string_view::npos
                                                                  : cellEnd - cellStart);
      cellStart = cellEnd == std::string_view::npos ? cellEnd : cellEnd + 1;
      if (cell.starts_with("\\\\")) cell.remove_prefix(2);
      for (std::size_t start = 0; start <= cell.size();) {
        std::size_t end = cell.find(';', start);
        if (end == std::string_view::npos) end = cell.size();
        std::string_view alternative = cell.substr(start, end - start);
        start = end + 1;
        if (const std::size_t at = alternative.find('@');
            at != std::string_view::npos && at > 0 &&
            alternative.substr(0, at).find_first_not_of("0123456789") == std::string_view::npos) {
          alternative.remove_prefix(at + 1);
        }
        // Most forms carry no marker and are shown as they are: no copy is made of them.
        std::string_view stripped = alternative;
        // One pass over the letters (find_first_of searches the text once per marker).
        const bool marked = std::any_of(alternative.begin(), alternative.end(), [](char c) {
          return c == '_' || c == '*' || c == '+' || c == '\xC2';
        });
        if (marked) {
          // The markers "_", "*", "+" and "\xC2\xBD" removed into a buffer kept for the next.
          text.clear();
          for (std::size_t i = 0; i < alternative.size(); ++i) {
            const char c = alternative[i];
            if (c == '_' || c == '*' || c == '+') continue;
            if (c == '\xC2' && i + 1 < alternative.size() && alternative[i + 1] == '\xBD') {
              ++i;
              continue;
            }
            text.push_back(c);
          }
          stripped = text;
        }
        const bool plain = !rendering.display || (rendering.displayKeepsPlainText &&
                                                  stripped.find('\\') == std::string_view::npos &&
                                                  nls::IsValidUtf8(stripped));
        if (!plain) {
          text = rendering.display(stripped);
          stripped = text;
        }
        const std::string_view shown = TrimBlanks(stripped);
        if (!shown.empty()) visit(slot, shown);
      }
    }
  }
}

// The place in the form where the longest beginning of the word starts (the earliest of equal
// ones): the form is prefix + common + suffix, the word common + wordSuffix. The common part
// cut shorter by a letter or three gives rules too: "gearbeitet" of "arbeiten" teaches
// ge-X-t for X-n and ge-X-et for X-en, and the second finds "achten" in "geachtet".
template <typename Learn>
void LearnRules(const std::u32string& word, const std::u32string& form, Learn&& learn) {
  constexpr std::size_t kShorter = 3;
  std::size_t bestStart = 0;
  std::size_t bestLength = 0;
  for (std::size_t k = 0; k < form.size(); ++k) {
    std::size_t n = 0;
    while (n < word.size() && k + n < form.size() && word[n] == form[k + n]) ++n;
    if (n > bestLength) {
      bestLength = n;
      bestStart = k;
    }
  }
  if (bestLength < kMinStemLetters) return;
  const std::u32string_view formView(form);
  const std::u32string_view wordView(word);
  const std::u32string_view prefix = formView.substr(0, bestStart);
  for (std::size_t length = bestLength;
       length >= kMinStemLetters && length + kShorter >= bestLength; --length) {
    learn(prefix, formView.substr(bestStart + length), wordView.substr(length));
  }
}

// The ending rules learned so far, counted. The samples give millions of rules, most of them
// seen before: a rule is found by a hash of its letters and compared letter by letter, and
// turned into UTF-8 only once at the end.
class RuleCounter {
 public:
  void Count(std::u32string_view prefix, std::u32string_view suffix, std::u32string_view wordSuffix,
             std::uint64_t tenseBit) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const auto part : {prefix, suffix, wordSuffix}) {
      for (const char32_t c : part) HashCodePoint(hash, c);
      HashCodePoint(hash, 0xFFFFFFFF);  // no letter: where one part ends
    }
    auto [at, added] = m_byHash.try_emplace(hash);
    for (std::uint32_t r = at->second; !added && r != kNone; r = m_rules[r].next) {
      Learned& rule = m_rules[r];
      if (rule.prefix == prefix && rule.suffix == suffix && rule.wordSuffix == wordSuffix) {
        ++rule.count;
        rule.tenses |= tenseBit;
        return;
      }
    }
    // New: it heads the chain of its hash.
    const std::uint32_t head = added ? kNone : at->second;
    at->second = static_cast<std::uint32_t>(m_rules.size());
    m_rules.push_back(Learned{std::u32string(prefix), std::u32string(suffix),
                              std::u32string(wordSuffix), 1, tenseBit, head});
  }

  [[nodiscard]] std::vector<EndingRule> Rules() const {
    std::vector<EndingRule> rules;
    rules.reserve(m_rules.size());
    for (const Learned& rule : m_rules) {
      rules.push_back(EndingRule{nls::ToUtf8(rule.prefix), nls::ToUtf8(rule.suffix),
                                 nls::ToUtf8(rule.wordSuffix), rule.count, rule.tenses});
    }
    return rules;
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  struct Learned {
    std::u32string prefix;
    std::u32string suffix;
    std::u32string wordSuffix;
    int count = 0;
    std::uint64_t tenses = 0;
    std::uint32_t next = kNone;  // the next rule of the same hash
  };
  std::unordered_map<std::uint64_t, std::uint32_t> m_byHash;
  std::vector<Learned> m_rules;
};

// Shares 100 among the weights: each its proportional part rounded down, the points left over
// going to the largest remainders (the earlier of equal ones).
std::vector<int> SharePercentages(const std::vector<int>& weights) {
  long long total = 0;
  for (const int w : weights) total += w;
  std::vector<int> shares(weights.size(), 0);
  if (total <= 0) return shares;
  std::vector<std::pair<long long, std::size_t>> remainders;
  int given = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    shares[i] = static_cast<int>(100LL * weights[i] / total);
    given += shares[i];
    remainders.emplace_back(100LL * weights[i] % total, i);
  }
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; given < 100 && i < remainders.size(); ++i, ++given) {
    ++shares[remainders[i].second];
  }
  return shares;
}

// One word's conjugation handed to the thread that indexes it.
struct WordForms {
  std::uint32_t item = 0;
  std::string text;
  bool learn = false;                                         // endings are learned from it
  std::u32string word;                                        // lowered, when learned from
  std::vector<std::pair<std::uint16_t, std::string>> tenses;  // (tense position, forms text)
};

constexpr std::size_t kWordsPerBatch = 64;
constexpr std::size_t kBatchesWaiting = 16;  // bounds the memory the conjugated forms take

// Batches of conjugated words from the reader's thread to the indexing thread.
class FormsQueue {
 public:
  // Waits while the other side is behind; drops the batch once the other side has stopped.
  void Push(std::vector<WordForms> batch) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_batches.size() < kBatchesWaiting || m_stopped; });
    if (m_stopped) return;
    m_batches.push_back(std::move(batch));
    m_changed.notify_all();
  }
  // The next batch; false once closed and empty, or stopped.
  bool Pop(std::vector<WordForms>& batch) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_batches.empty() || m_closed || m_stopped; });
    if (m_stopped || m_batches.empty()) return false;
    batch = std::move(m_batches.front());
    m_batches.pop_front();
    m_changed.notify_all();
    return true;
  }
  // No more batches will come.
  void Close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_changed.notify_all();
  }
  // The indexing side gives up (full, or failed): nothing more is taken.
  void Stop() {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
  }
  [[nodiscard]] bool Stopped() {
    std::lock_guard lock(m_mutex);
    return m_stopped;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::vector<WordForms>> m_batches;
  bool m_closed = false;
  bool m_stopped = false;
};

}  // namespace detail

std::uint64_t FormKey(std::string_view form) {
  form = detail::TrimBlanks(form);
  std::uint64_t hash = 14695981039346656037ULL;
  for (std::size_t pos = 0; pos < form.size();) {
    const auto byte = static_cast<unsigned char>(form[pos]);
    if (byte < 0x80) {
      ++pos;
      detail::HashCodePoint(hash, byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
      continue;
    }
    char32_t c = detail::NextCodePoint(form, pos);
    if (c < 0x80) {
      if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    } else if (c == 0xDF || c == 0x1E9E) {
      // "ß" is "ss" to the collation.
      detail::HashCodePoint(hash, 's');
      c = 's';
    } else {
      c = nls::ToLowerChar(c);
    }
    detail::HashCodePoint(hash, c);
  }
  return hash;
}

TMorpho::TMorpho(TConjugator& owner) : m_owner(owner) { m_implemented = true; }

TMorpho::~TMorpho() = default;

void TMorpho::Forget() noexcept {
  m_indexes.clear();
  m_result = Result();
}

TMorpho::Index& TMorpho::IndexFor(int languageIndex, int partOfSpeech) {
  m_owner.SelectLanguage(languageIndex);
  m_owner.SelectPartOfSpeech(partOfSpeech);
  auto& slot = m_indexes[{languageIndex, partOfSpeech}];
  if (slot) return *slot;

  auto index = std::make_unique<Index>();
  TXMLVerb& reader = m_owner.Reader();
  const TXMLLanguage& language = reader.Language();
  index->rendering = TransliteratedRendering(language.display, language.native, "");
  index->rulesUsable = language.display.KeepsPlainText();
  // A group whose items are not loaded yet is loaded by the first lookup.
  if (reader.Group().Items().empty() && !reader.GroupName().empty()) {
    reader.SelectGroup(reader.GroupName());
  }
  const TXMLGroup& group = reader.Group();
  const std::vector<TItem>& items = group.Items();

  // Tense names as a reader tells them apart: a name used twice gets its heading.
  std::map<std::string, int> nameUses;
  for (const TTenseLine& tense : group.Tenses()) {
    if (tense.forms != 0) ++nameUses[tense.name];
  }
  std::string heading;
  int order = 0;
  for (const TTenseLine& tense : group.Tenses()) {
    if (tense.forms == 0) {
      heading = tense.name;
      continue;
    }
    if (index->tenseNames.count(tense.id) != 0) continue;
    index->tenseNames[tense.id] = nameUses[tense.name] > 1 && !heading.empty()
                                      ? tense.name + " (" + heading + ")"
                                      : tense.name;
    index->tenseOrder[tense.id] = order++;
  }
  std::map<int, std::uint16_t> tensePosition;
  for (const auto& [id, position] : index->tenseOrder) {
    if (index->tenseIds.size() > UINT16_MAX) break;
    tensePosition[id] = static_cast<std::uint16_t>(index->tenseIds.size());
    index->tenseIds.push_back(id);
  }

  // (pattern, the word's last letters) -> words the endings were learned from
  std::map<std::pair<int, std::u32string>, std::size_t> sampled;
  std::map<std::pair<int, std::u32string>, std::size_t> sampledStarts;
  detail::RuleCounter ruleCounts;
  // The reader conjugates on this thread while another one takes the forms apart, keys them
  // and learns endings from them: the two halves cost about the same.
  detail::FormsQueue queue;
  Index& built = *index;
  std::exception_ptr failure;
  // The indexing thread touches nothing the reader may change: each word's text comes with it.
  const std::size_t itemCount = items.size();
  std::thread worker([&] {
    try {
      std::vector<detail::WordForms> batch;
      std::size_t words = 0;
      while (queue.Pop(batch)) {
        for (const detail::WordForms& entry : batch) {
          // The first words tell how many forms a word has: room for all is made once.
          if (++words == 17 && !built.postings.empty()) {
            built.postings.reserve(built.postings.size() / 16 * itemCount * 5 / 4);
          }
          for (const auto& tense : entry.tenses) {
            // Named, not a structured binding: the lambda below captures it.
            const auto position = tense.first;
            const auto& forms = tense.second;
            const std::uint64_t tenseBit = std::uint64_t{1} << std::min<int>(position, 63);
            detail::ForEachForm(forms, built.rendering, [&](int slot, std::string_view form) {
              if (slot > UINT16_MAX) return;
              if (built.postings.size() >= kMaxIndexedForms) return;
              built.postings.push_back(Posting{detail::PostingKey(FormKey(form)), entry.item,
                                               position, static_cast<std::uint16_t>(slot)});
              if (const std::size_t blank = form.rfind(' '); blank != std::string_view::npos) {
                const std::string_view last = form.substr(blank + 1);
                if (!last.empty() && last.size() < entry.text.size() &&
                    std::string_view(entry.text).starts_with(last) &&
                    built.particles.find(last) == built.particles.end() &&
                    built.particles.size() < detail::kMaxParticles) {
                  built.particles.emplace(last);
                }
              }
              if (!entry.learn) return;
              detail::LearnRules(entry.word, nls::ToUtf32(nls::ToLower(form)),
                                 [&](std::u32string_view prefix, std::u32string_view suffix,
                                     std::u32string_view wordSuffix) {
                                   ruleCounts.Count(prefix, suffix, wordSuffix, tenseBit);
                                 });
            });
          }
          if (built.postings.size() >= kMaxIndexedForms) queue.Stop();
        }
      }
    } catch (...) {
      failure = std::current_exception();
      queue.Stop();
    }
  });
  // Whatever happens here, the other thread is told to finish and waited for.
  struct Join {
    detail::FormsQueue& queue;
    std::thread& worker;
    ~Join() {
      queue.Close();
      worker.join();
    }
  };
  {
    Join join{queue, worker};
    std::vector<detail::WordForms> batch;
    for (std::size_t i = 0; i < items.size() && !queue.Stopped(); ++i) {
      bool found = false;
      int pattern = 0;
      try {
        pattern = reader.SetVerb(items[i].text, static_cast<int>(i), found);
      } catch (const Error&) {
        // The word cannot be looked up; conjugating it fails the same way, so it has no forms.
        ++index->skippedWords;
        continue;
      }
      if (pattern < 1 || !found) continue;
      detail::WordForms entry;
      entry.item = static_cast<std::uint32_t>(i);
      entry.text = items[i].text;
      if (index->rulesUsable) {
        std::u32string word = nls::ToUtf32(nls::ToLower(items[i].text));
        const std::size_t ending = std::min(word.size(), detail::kRuleSampleEnding);
        std::size_t& count = sampled[{pattern, word.substr(word.size() - ending)}];
        std::size_t& starts =
            sampledStarts[{pattern, word.substr(0, detail::kRuleSampleBeginning)}];
        entry.learn = count < detail::kRuleSampleWords || starts < detail::kRuleSampleStarts;
        if (entry.learn) {
          ++count;
          ++starts;
          entry.word = std::move(word);
        }
      }
      entry.tenses.reserve(index->tenseIds.size());
      try {
        for (const TTenseListEntry& tense : reader.TenseList()) {
          const auto position = tensePosition.find(tense.id);
          if (tense.forms == 0 || position == tensePosition.end()) continue;
          entry.tenses.emplace_back(position->second,
                                    reader.ConjugateTense(tense.id, items[i].text, false));
        }
      } catch (const Error&) {
        // Conjugating the word shows the same error to whoever asks for it; the tenses done
        // before it count.
        ++index->skippedWords;
      }
      batch.push_back(std::move(entry));
      if (batch.size() >= detail::kWordsPerBatch) {
        queue.Push(std::move(batch));
        batch.clear();
      }
    }
    if (!batch.empty()) queue.Push(std::move(batch));
  }
  if (failure) std::rethrow_exception(failure);
  if (index->postings.size() >= kMaxIndexedForms) {
    throw Error("The part of speech has more than " + std::to_string(kMaxIndexedForms) +
                " forms to analyse");
  }
  // A bucket per 8 to 16 postings, filled in one counting pass: no sort of millions, and the
  // counters stay in the cache.
  const std::size_t count = index->postings.size();
  while (index->bucketBits < 32 && (std::size_t{1} << index->bucketBits) < count / 16) {
    ++index->bucketBits;
  }
  const std::size_t bucketCount = std::size_t{1} << index->bucketBits;
  index->buckets.assign(bucketCount + 1, 0);
  for (const Posting& posting : index->postings) {
    ++index->buckets[detail::BucketOf(posting.key, index->bucketBits) + 1];
  }
  for (std::size_t b = 0; b < bucketCount; ++b) index->buckets[b + 1] += index->buckets[b];
  {
    std::vector<Posting> placed(count);
    std::vector<std::uint32_t> next(index->buckets.begin(), index->buckets.end() - 1);
    for (const Posting& posting : index->postings) {
      placed[next[detail::BucketOf(posting.key, index->bucketBits)]++] = posting;
    }
    index->postings = std::move(placed);
  }
  index->rules = ruleCounts.Rules();
  // Most frequent first; equal counts by their texts, so the order never depends on hashing.
  std::sort(index->rules.begin(), index->rules.end(), [](const EndingRule& a, const EndingRule& b) {
    if (a.count != b.count) return a.count > b.count;
    return std::tie(a.prefix, a.suffix, a.wordSuffix) < std::tie(b.prefix, b.suffix, b.wordSuffix);
  });
  if (index->rules.size() > detail::kMaxRules) index->rules.resize(detail::kMaxRules);
  for (std::size_t r = 0; r < index->rules.size(); ++r) {
    index->rulesBySuffix[index->rules[r].suffix].push_back(static_cast<std::uint32_t>(r));
  }
  slot = std::move(index);
  return *slot;
}

std::size_t TMorpho::BuildIndex(int languageIndex, int partOfSpeech) {
  return IndexFor(languageIndex, partOfSpeech).postings.size();
}

std::vector<TGuess> TMorpho::Analyze(int languageIndex, int partOfSpeech,
                                     const std::string& given) {
  const std::string form(detail::TrimBlanks(given));
  if (form.empty() || nls::CodePointCount(form) > kMaxFormLetters) return {};
  if (languageIndex < 0 || languageIndex >= m_owner.LanguageCount()) return {};
  Index& index = IndexFor(languageIndex, partOfSpeech);
  TXMLVerb& reader = m_owner.Reader();
  const std::vector<TItem>& items = reader.Group().Items();
  const std::vector<std::string>& wordList = m_owner.WordList();

  struct Found {
    TGuess guess;
    std::string text;  // the word as the rules take it (no homonym number)
    std::size_t order = 0;
  };
  struct Search {
    std::string form;
    std::uint64_t key = 0;
    std::vector<Found> found;
    std::set<std::tuple<std::string, int, int>> seen;
  };
  const auto isListed = [&](const std::string& word) {
    const auto at = std::lower_bound(
        items.begin(), items.end(), word,
        [](const TItem& item, const std::string& w) { return ItemTextLess(item.text, w); });
    return at != items.end() && at->text == word;
  };
  // The slots of the tense whose forms are the form; slots empty means every slot.
  const auto verify = [&](Search& search, const std::string& word, const std::string& text,
                          int tenseId, const std::set<int>& slots, bool listed, std::size_t order) {
    const std::string forms = reader.ConjugateTense(tenseId, text, false);
    detail::ForEachForm(forms, index.rendering, [&](int slot, std::string_view shown) {
      if (!slots.empty() && slots.count(slot) == 0) return;
      if (FormKey(shown) != search.key || !nls::EqualText(shown, search.form)) return;
      if (!search.seen.insert({word, tenseId, slot}).second) return;
      Found entry;
      entry.guess.word = word;
      entry.guess.tense = index.tenseNames[tenseId];
      entry.guess.tenseId = tenseId;
      entry.guess.slot = slot;
      entry.guess.partOfSpeech = partOfSpeech;
      entry.guess.listed = listed;
      entry.text = text;
      entry.order = order;
      search.found.push_back(std::move(entry));
    });
  };
  // An unlisted word: through the check rules, then every tense conjugated.
  // tenses: the tense positions to conjugate (the last bit for every position from 63 on).
  const auto tryUnlisted = [&](Search& search, const std::string& word, std::size_t order,
                               std::uint64_t tenses) {
    bool listed = false;
    try {
      if (reader.SetVerb(word, -1, listed) < 1 || listed) return;
      for (std::size_t t = 0; t < index.tenseIds.size(); ++t) {
        if ((tenses >> std::min<std::size_t>(t, 63) & 1) != 0) {
          verify(search, word, word, index.tenseIds[t], {}, false, order);
        }
      }
    } catch (const Error&) {
      // A candidate the rules cannot conjugate is no guess.
    }
  };

  // Listed words: the index names (word, tense, slot); conjugating the word confirms it.
  const auto findListed = [&](Search& search) {
    std::map<std::uint32_t, std::map<int, std::set<int>>> byItem;
    if (!index.postings.empty()) {
      const std::uint32_t key = detail::PostingKey(search.key);
      const std::size_t bucket = detail::BucketOf(key, index.bucketBits);
      for (std::size_t p = index.buckets[bucket]; p < index.buckets[bucket + 1]; ++p) {
        const Posting& posting = index.postings[p];
        if (posting.key == key) {
          byItem[posting.item][index.tenseIds[posting.tense]].insert(posting.slot);
        }
      }
    }
    for (const auto& [item, readings] : byItem) {
      if (item >= items.size() || item + 1 >= wordList.size()) continue;
      bool found = false;
      if (reader.SetVerb(items[item].text, static_cast<int>(item), found) < 1) continue;
      for (const auto& [tenseId, slots] : readings) {
        verify(search, wordList[item + 1], items[item].text, tenseId, slots, true, item);
      }
    }
  };

  // Unlisted words: endings exchanged backwards, each candidate taken through the check rules
  // and conjugated. Beside forms of listed words only the likeliest few are tried, so that
  // finding a listed word stays quick.
  const auto findByRules = [&](Search& search, std::size_t most) {
    if (!index.rulesUsable || most == 0) return;
    const std::string lower = nls::ToLower(search.form);
    std::map<std::string, std::pair<int, std::uint64_t>> scores;  // score, tenses
    for (std::size_t length = 0; length < lower.size(); ++length) {
      const auto same = index.rulesBySuffix.find(lower.substr(lower.size() - length));
      if (same == index.rulesBySuffix.end()) continue;
      for (const std::uint32_t r : same->second) {
        const EndingRule& rule = index.rules[r];
        if (lower.size() < rule.prefix.size() + rule.suffix.size() + 1) continue;
        if (!lower.starts_with(rule.prefix) || !lower.ends_with(rule.suffix)) continue;
        const std::string stem = lower.substr(
            rule.prefix.size(), lower.size() - rule.prefix.size() - rule.suffix.size());
        if (nls::CodePointCount(stem) < detail::kMinStemLetters || !nls::IsValidUtf8(stem))
          continue;
        auto& [score, tenses] = scores[stem + rule.wordSuffix];
        score += rule.count;
        tenses |= rule.tenses;
      }
    }
    // The candidates the most frequent endings give are tried first.
    std::vector<std::pair<int, std::string>> candidates;
    for (auto& [word, score] : scores) candidates.emplace_back(score.first, word);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Beside listed words a candidate must be likelier than the likeliest of them the endings
    // give: "bestellten" is a form of the listed "bestellen", and the rules' "bestelln" adds
    // nothing but noise.
    int least = 0;
    if (!search.found.empty()) {
      for (const auto& [score, word] : candidates) {
        const bool found =
            std::any_of(search.found.begin(), search.found.end(),
                        [&word = word](const Found& entry) { return entry.text == word; });
        if (found) {
          least = std::max(least, score + 1);
          break;
        }
      }
    }
    std::size_t tried = 0;
    for (std::size_t c = 0; c < candidates.size() && tried < most; ++c) {
      const std::string& word = candidates[c].second;
      if (candidates[c].first < least) break;
      // A listed word has all its forms in the index already.
      if (isListed(word)) continue;
      ++tried;
      // The fewer letters a word keeps of the form, the more of the form an ending explains:
      // "plorfaríamos" is rather a form of "plorfar" than of "plorfaríar". Beside listed words
      // only the tenses that taught the endings are conjugated, which keeps that quick.
      tryUnlisted(search, word, nls::CodePointCount(word) * kMaxCandidates + c,
                  search.found.empty() ? ~std::uint64_t{0} : scores[word].second);
    }
  };

  const auto findWords = [&](Search& search) {
    findListed(search);
    findByRules(search, search.found.empty() ? kMaxCandidates : kCandidatesBesideListed);
  };

  const auto better = [&](const Found& a, const Found& b) {
    if (a.guess.listed != b.guess.listed) return a.guess.listed;
    if (a.order != b.order) return a.order < b.order;
    const int ta = index.tenseOrder[a.guess.tenseId];
    const int tb = index.tenseOrder[b.guess.tenseId];
    if (ta != tb) return ta < tb;
    return a.guess.slot < b.guess.slot;
  };

  Search search;
  search.form = form;
  search.key = FormKey(form);
  findWords(search);

  // Separable words: a form whose particle stands apart ("stellte ab") or is joined to a word
  // of it ("abgestellt", "habe abgestellt") is a form of the word without the particle
  // ("stellte", "gestellt") with the particle put back before that word.
  if (!index.particles.empty()) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start < form.size();) {
      std::size_t end = form.find(' ', start);
      if (end == std::string::npos) end = form.size();
      if (end > start) words.push_back(form.substr(start, end - start));
      start = end + 1;
    }
    std::vector<std::pair<std::string, std::string>> parts;  // (particle, form without it)
    const auto joined = [&](std::size_t skip, const std::string* replaced) {
      std::string text;
      for (std::size_t w = 0; w < words.size(); ++w) {
        if (w == skip && replaced == nullptr) continue;
        if (!text.empty()) text += ' ';
        text += w == skip ? *replaced : words[w];
      }
      return text;
    };
    if (words.size() >= 2) {
      const std::string last = nls::ToLower(words.back());
      if (index.particles.count(last) != 0)
        parts.emplace_back(last, joined(words.size() - 1, nullptr));
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
      const std::string lower = nls::ToLower(words[w]);
      for (const std::string& particle : index.particles) {
        if (lower.size() < particle.size() + detail::kMinStemLetters + 1 ||
            !lower.starts_with(particle)) {
          continue;
        }
        const std::string rest = words[w].substr(particle.size());
        parts.emplace_back(particle, joined(w, &rest));
      }
    }
    std::set<std::string> tried;
    for (const auto& [particle, rest] : parts) {
      Search inner;
      inner.form = rest;
      inner.key = FormKey(rest);
      findWords(inner);
      // The likelier the word without the particle, the likelier the word with it; a word the
      // particle explains comes before the rules' guesses for the whole form.
      std::stable_sort(inner.found.begin(), inner.found.end(), better);
      for (const Found& entry : inner.found) {
        const std::string word = particle + entry.text;
        if (!tried.insert(word).second || isListed(word)) continue;
        tryUnlisted(search, word, tried.size(), ~std::uint64_t{0});
      }
    }
  }

  std::vector<Found>& found = search.found;
  std::stable_sort(found.begin(), found.end(), better);
  if (found.size() > kMaxGuesses) found.resize(kMaxGuesses);
  std::vector<int> weights;
  for (const Found& entry : found) {
    weights.push_back(entry.guess.listed ? kListedWeight : kGuessedWeight);
  }
  const std::vector<int> shares = detail::SharePercentages(weights);
  std::vector<TGuess> guesses;
  for (std::size_t i = 0; i < found.size(); ++i) {
    guesses.push_back(std::move(found[i].guess));
    guesses.back().percentage = shares[i];
  }
  return guesses;
}

std::string TMorpho::NextWordAfter(int languageIndex, int partOfSpeech,
                                   const std::vector<TGuess>& guesses, const std::string& form) {
  m_owner.SelectLanguage(languageIndex);
  m_owner.SelectPartOfSpeech(partOfSpeech);
  const std::vector<std::string>& wordList = m_owner.WordList();
  const std::vector<TItem>& items = m_owner.Reader().Group().Items();
  if (!guesses.empty() && guesses.front().listed) {
    const auto at = std::find(wordList.begin() + (wordList.empty() ? 0 : 1), wordList.end(),
                              guesses.front().word);
    if (at == wordList.end() || at + 1 == wordList.end()) return {};
    return *(at + 1);
  }
  const std::string after = guesses.empty() ? form : guesses.front().word;
  const auto next = std::upper_bound(
      items.begin(), items.end(), after,
      [](const std::string& w, const TItem& item) { return ItemTextLess(w, item.text); });
  const std::size_t position = static_cast<std::size_t>(next - items.begin()) + 1;
  return position < wordList.size() ? wordList[position] : std::string();
}

const TMorpho::Result& TMorpho::Current() {
  if (m_result.valid && m_result.language == LanguageNumber() &&
      m_result.partOfSpeech == PartOfSpeech() && m_result.form == Inflection()) {
    return m_result;
  }
  Result result;
  result.language = LanguageNumber();
  result.partOfSpeech = PartOfSpeech();
  result.form = Inflection();
  if (result.language >= 0 && result.language < m_owner.LanguageCount()) {
    const std::vector<TGuess> guesses = Analyze(result.language, result.partOfSpeech, result.form);
    // Line 0 is the form; a line break in it would make a guess of its rest.
    std::string shown = result.form;
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    result.text = shown;
    for (const TGuess& guess : guesses) {
      result.text += "\r\n" + guess.word + "\t" + std::to_string(guess.percentage) + "\t" +
                     guess.Info() + "\t" + std::to_string(guess.partOfSpeech);
    }
    if (!detail::TrimBlanks(result.form).empty()) {
      result.nextWord = NextWordAfter(result.language, result.partOfSpeech, guesses,
                                      std::string(detail::TrimBlanks(result.form)));
    }
  }
  result.valid = true;
  m_result = std::move(result);
  return m_result;
}

std::string TMorpho::GuessesText() { return Current().text; }

std::string TMorpho::NextWord() { return Current().nextWord; }

std::string TMorpho::GuessName(const std::string& line) const { return Field(0, "\t", line); }

std::string TMorpho::GuessInfo(const std::string& line) const { return Field(2, "\t", line); }

int TMorpho::GuessPercentage(const std::string& line) const {
  return StrToIntDef(Field(1, "\t", line), 0);
}

int TMorpho::GuessPartOfSpeech(const std::string& line) const {
  return StrToIntDef(Field(3, "\t", line), 0);
}

}  // namespace flexel::xml
