#include "common/flexel_transducer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/nls/nls.h"

namespace flexel {

namespace detail {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// Prepared patterns kept per transducer; rule files repeat the same few patterns for every word.
constexpr std::size_t kPatternCacheLimit = 1024;

// What the matcher needs to know at a position without looking ahead again: where the next
// "]", ")" and ":" stand, and for a "[" whose "]" is in the same text, which group it names.
struct PositionInfo {
  std::uint32_t nextBracket = kNone;
  std::uint32_t nextParen = kNone;
  std::uint32_t nextColon = kNone;
  std::int32_t group = -1;
  bool rewriteGroup = false;
};

// One piece of pattern text (a pattern, an alternative, a group member) with its position table.
struct PatternText {
  std::u32string text;
  std::vector<PositionInfo> info;  // text.size() + 1 entries
  // Letters every input the whole pattern matches ends with (empty when none is known); an
  // input without them is refused before any step, where the search could not have run out of
  // steps or depth on it either (see MayRefuse), so the answer is the same.
  std::u32string ending;  // only where bounded
  bool bounded = false;  // the fields below bound every search of it
  std::uint32_t stars = 0;
  double groupBranches = 1;  // product of the member counts of its group references
  double longest = 0;        // pattern letters a search path can walk, members included
  // Of a whole pattern: per position, how many input letters the text from there to its end
  // takes on every path (letters and rewrites of plain sources only), else -1.
  std::vector<std::int32_t> fixedTail;
};

using GroupIndex = std::map<std::u32string, std::int32_t, std::less<>>;

struct GroupRef {
  std::int32_t group = -1;
  bool rewriteGroup = false;
};

// Reading of a reference R (the text between "[" and "]"): "(G)..." names rewrite group G,
// anything else names plain group R.
GroupRef ResolveReference(std::u32string_view reference, const GroupIndex& groups) {
  GroupRef ref;
  std::u32string_view name = reference;
  if (!reference.empty() && reference.front() == U'(') {
    const std::size_t close = reference.find(U')');
    if (close != std::u32string_view::npos) {
      ref.rewriteGroup = true;
      name = reference.substr(1, close - 1);
    }
  }
  const auto it = groups.find(name);
  if (it != groups.end()) {
    ref.group = it->second;
  }
  return ref;
}

void Prepare(PatternText& pattern, const GroupIndex& groups) {
  const std::u32string& text = pattern.text;
  const std::size_t n = text.size();
  pattern.info.assign(n + 1, PositionInfo{});
  for (std::size_t i = n; i-- > 0;) {
    PositionInfo& at = pattern.info[i];
    at = pattern.info[i + 1];
    at.group = -1;
    at.rewriteGroup = false;
    const auto index = static_cast<std::uint32_t>(i);
    switch (text[i]) {
      case U']':
        at.nextBracket = index;
        break;
      case U')':
        at.nextParen = index;
        break;
      case U':':
        at.nextColon = index;
        break;
      default:
        break;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] != U'[') {
      continue;
    }
    const std::uint32_t close = pattern.info[i + 1].nextBracket;
    if (close == kNone) {
      continue;
    }
    const GroupRef ref =
        ResolveReference(std::u32string_view(text).substr(i + 1, close - i - 1), groups);
    pattern.info[i].group = ref.group;
    pattern.info[i].rewriteGroup = ref.rewriteGroup;
  }
}

PatternText MakePattern(std::u32string text, const GroupIndex& groups) {
  PatternText pattern;
  pattern.text = std::move(text);
  Prepare(pattern, groups);
  return pattern;
}

// The remaining pattern is a chain of segments: the text being matched now, followed by what
// stood after it when it was spliced in (a group member, a rewrite source). Segments live in the
// matcher's stack frames, so splicing copies no text.
struct Segment {
  const PatternText* text;
  std::uint32_t pos;
  std::uint32_t end;
  const Segment* next;
};

void Normalize(Segment& segment) {
  while (segment.pos == segment.end && segment.next != nullptr) {
    segment = *segment.next;
  }
}

struct Location {
  const Segment* segment = nullptr;
  std::uint32_t index = 0;
};

enum class Closer { kBracket, kParen };

// The first closer after the head of the pattern, across segments.
Location FindCloser(const Segment& head, Closer closer) {
  const Segment* segment = &head;
  std::uint32_t from = head.pos + 1;
  while (segment != nullptr) {
    if (from < segment->end) {
      const PositionInfo& at = segment->text->info[from];
      const std::uint32_t found = closer == Closer::kBracket ? at.nextBracket : at.nextParen;
      if (found < segment->end) {
        return {segment, found};
      }
    }
    segment = segment->next;
    if (segment != nullptr) {
      from = segment->pos;
    }
  }
  return {};
}

// Pattern text between two locations of one chain.
struct Span {
  const PatternText* text = nullptr;
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

bool IsPlain(char32_t c) { return c != U'[' && c != U'(' && c != U'*' && c != U'?'; }

// The letter the input must begin with for the pattern at `head` to match, where that is plain
// to see: a literal, or a rewrite whose source begins with a literal.
bool FirstLetter(const Segment& head, char32_t& letter) {
  const std::u32string& text = head.text->text;
  const char32_t c = text[head.pos];
  if (IsPlain(c)) {
    letter = c;
    return true;
  }
  if (c == U'(' && head.pos + 1 < head.end) {
    const std::uint32_t close = head.text->info[head.pos + 1].nextParen;
    const char32_t first = text[head.pos + 1];
    if (close < head.end && close > head.pos + 1 && first != U':' && IsPlain(first)) {
      letter = first;
      return true;
    }
  }
  return false;
}

bool IsSpecial(char32_t c) {
  return c == U'[' || c == U']' || c == U'(' || c == U')' || c == U'*' || c == U'?' ||
         c == U':';
}

// The fixedTail of a whole pattern, read as the matcher reads it from each position.
std::vector<std::int32_t> FixedTails(const PatternText& pattern) {
  const std::u32string& text = pattern.text;
  const std::size_t n = text.size();
  std::vector<std::int32_t> tails(n + 1, -1);
  if (n > 256) return {};
  for (std::size_t from = 0; from <= n; ++from) {
    std::int32_t count = 0;
    std::size_t j = from;
    while (j < n && count >= 0) {
      const char32_t c = text[j];
      if (c == U'*' || c == U'?') {
        count = -1;
      } else if (c == U'[' && pattern.info[j + 1].nextBracket != kNone) {
        count = -1;  // a group: its members may differ in length
      } else if (c == U'(' && pattern.info[j + 1].nextParen != kNone) {
        const std::uint32_t close = pattern.info[j + 1].nextParen;
        const std::uint32_t sourceEnd = std::min(pattern.info[j + 1].nextColon, close);
        const std::u32string_view source =
            std::u32string_view(text).substr(j + 1, sourceEnd - (j + 1));
        if (source.find_first_of(U"*?[(") != std::u32string_view::npos) {
          count = -1;  // read again with what follows: no fixed length
        } else {
          count += static_cast<std::int32_t>(source.size());
          j = close + 1;
        }
        continue;
      } else {
        ++count;  // a letter, or a bracket nothing closes
      }
      ++j;
    }
    tails[from] = count;
  }
  return tails;
}

// A text that closes every bracket and parenthesis it opens, closes none it did not, and
// whose rewrites' sources open nothing (a source is read again with what follows it): spliced
// into a pattern, or standing before its end, it cannot reach into what follows it.
bool SelfContained(std::u32string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U']' || c == U')') return false;
    if (c == U'[') {
      const std::size_t close = text.find(U']', i + 1);
      if (close == std::u32string_view::npos) return false;
      i = close;
    } else if (c == U'(') {
      const std::size_t close = text.find(U')', i + 1);
      if (close == std::u32string_view::npos ||
          text.substr(i + 1, close - i - 1).find_first_of(U"[](") != std::u32string_view::npos) {
        return false;
      }
      i = close;
    }
  }
  return true;
}

// The letters a match of the whole pattern must end the input with, read from the pattern's
// end: plain letters, and before them a rewrite "(source:target)" of a plain source with
// plain letters before it ("[Z]ten(er:)" ends every match with "tener"). Only where nothing
// before can reach into that tail: no "(" earlier is left open (it would close on the tail's
// ")" or a source read again with the tail), and no group member opens or closes a bracket
// of its own (spliced in, it could).
std::u32string RequiredEnding(std::u32string_view text) {
  std::size_t end = text.size();
  std::size_t p = end;
  while (p > 0 && !IsSpecial(text[p - 1])) --p;
  std::u32string ending(text.substr(p));
  if (p == 0 || text[p - 1] != U')') return ending;
  const std::size_t close = p - 1;
  const std::size_t open = text.rfind(U'(', close);
  if (open == std::u32string_view::npos) return ending;
  const std::u32string_view inner = text.substr(open + 1, close - open - 1);
  // A ")" inside would close the rewrite sooner, a "]" could close a bracket opened before.
  if (inner.find_first_of(U")]") != std::u32string_view::npos) return ending;
  const std::size_t colon = inner.find(U':');
  const std::u32string_view source = inner.substr(0, colon);
  for (const char32_t c : source) {
    if (IsSpecial(c)) return ending;
  }
  // What stands before the rewrite must not reach into it.
  if (!SelfContained(text.substr(0, open))) return ending;
  std::size_t q = open;
  while (q > 0 && !IsSpecial(text[q - 1])) --q;
  std::u32string result(text.substr(q, open - q));
  result += source;
  result += ending;
  return result;
}

// The letters a match of the whole pattern must begin the input with: plain letters and
// rewrites of plain sources from its start ("(zurück:)[ON]??*" begins every match with
// "zurück"), as the matcher reads them one by one. An input that lacks them fails after at
// most `walked` + 1 steps; where the budget might not cover that, none are given.
std::u32string RequiredHead(std::u32string_view text, std::size_t budget) {
  constexpr std::size_t kLongest = 64;
  std::u32string head;
  std::size_t walked = 0;  // pattern letters passed, brackets included
  std::size_t i = 0;
  while (i < text.size() && head.size() < kLongest) {
    const char32_t c = text[i];
    if (!IsSpecial(c)) {
      head.push_back(c);
      ++walked;
      ++i;
      continue;
    }
    if (c != U'(') break;
    const std::size_t close = text.find(U')', i + 1);
    if (close == std::u32string_view::npos) break;
    const std::u32string_view inner = text.substr(i + 1, close - i - 1);
    const std::u32string_view source = inner.substr(0, inner.find(U':'));
    bool plain = true;
    for (const char32_t letter : source) plain = plain && !IsSpecial(letter);
    if (!plain) break;
    head += source;
    walked += close - i + 1;
    i = close + 1;
  }
  if (budget < walked + 4) head.clear();
  return head;
}

// Steps a search of a bounded pattern over an input of that many letters can take at most
// (more than limit, when that is not known to be below it).
double StepBoundFor(const PatternText& pattern, std::size_t inputLength, double limit) {
  if (!pattern.bounded) return std::numeric_limits<double>::infinity();
  // A "*" tries each length of the rest of the input; a group each member.
  double steps = pattern.groupBranches * pattern.longest;
  const double lengths = static_cast<double>(inputLength) + 1;
  for (std::uint32_t i = 0; i < pattern.stars && steps <= limit; ++i) steps *= lengths;
  return steps;
}

}  // namespace

class TransducerMachine {
 public:
  void SetGroups(const std::vector<std::string>& lines);
  [[nodiscard]] std::int32_t FindGroupLine(std::string_view name) const;

  [[nodiscard]] bool Run(const std::vector<PatternText>& alternatives, std::string_view input,
                         std::size_t budget, std::string& output, bool& exhausted);
  [[nodiscard]] const std::vector<PatternText>& Prepared(std::string_view patterns,
                                                         bool alternatives);
  // The head and ending a pattern's matches must have, as Match reads it with that budget.
  void Describe(std::string_view pattern, std::size_t budget, std::u32string& head,
                std::u32string& ending, std::size_t& endingMaxLength);

 private:
  // What bounds a search through a text: the branches it may open (group members, "*"
  // taking each length of the input) and the letters and constructs a search path walks.
  struct Cost {
    bool bounded = true;
    double branches = 1;
    std::uint32_t stars = 0;
    double longest = 0;
    double constructs = 0;
  };
  struct Group {
    std::vector<PatternText> members;
    enum class State { kNew, kMeasuring, kDone } state = State::kNew;
    Cost cost;
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  using Cache =
      std::unordered_map<std::string, std::vector<PatternText>, StringHash, std::equal_to<>>;

  [[nodiscard]] bool Step(Segment pattern, std::size_t at, std::uint32_t skip, std::size_t depth);
  [[nodiscard]] bool GroupStep(const Segment& head, Location close, std::size_t at,
                               std::uint32_t skip, std::size_t depth);
  [[nodiscard]] bool RewriteStep(const Segment& head, Location close, std::size_t at,
                                 std::size_t depth);
  // The rewrite "(" + inner + ")" followed by rest.
  [[nodiscard]] bool Rewrite(Span inner, const Segment& rest, std::size_t at, std::size_t depth);
  [[nodiscard]] bool StarStep(const Segment& head, std::size_t at, std::uint32_t skip,
                              std::size_t depth);
  // Text copied across segments is paid for in steps, so the budget bounds the work and not
  // only the branches: a long bracket reopened on every step would otherwise run for minutes.
  [[nodiscard]] Span Extract(const Segment& head, Location close,
                             std::unique_ptr<PatternText>& scratch);
  // The ending of a top-level pattern and what bounds a search of it.
  void Measure(PatternText& pattern);
  [[nodiscard]] Cost TextCost(const PatternText& text);
  [[nodiscard]] const Cost& GroupCost(std::int32_t group);
  // Steps a search of the pattern over the current input can take at most (more than limit,
  // or infinity, when that is not known to be below limit).
  [[nodiscard]] double StepBound(const PatternText& pattern, double limit) const;
  [[nodiscard]] bool OutOfSteps() {
    if (m_exhausted || ++m_steps > m_budget) {
      m_exhausted = true;
    }
    return m_exhausted;
  }

  GroupIndex m_groupIndex;      // group name (id without its brackets) -> first line with that id
  std::vector<Group> m_groups;  // per line
  Cache m_matchCache;
  Cache m_alternativesCache;
  PatternText m_openParen;
  PatternText m_closeParen;

  // State of one call.
  std::string m_inputText;  // m_input as given
  std::u32string m_input;
  std::u32string m_output;
  std::size_t m_steps = 0;
  std::size_t m_budget = 0;
  bool m_exhausted = false;
};

void TransducerMachine::SetGroups(const std::vector<std::string>& lines) {
  m_groupIndex.clear();
  m_groups.assign(lines.size(), Group{});
  m_matchCache.clear();
  m_alternativesCache.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t tab = line.find('\t');
    const std::u32string id = nls::ToUtf32(line.substr(0, tab));
    if (id.size() >= 2 && id.front() == U'[' && id.back() == U']') {
      m_groupIndex.emplace(id.substr(1, id.size() - 2), static_cast<std::int32_t>(i));
    }
  }
  // Members may refer to other groups, so they are prepared once every name is known.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      continue;
    }
    const std::u32string members = nls::ToUtf32(line.substr(tab + 1));
    std::size_t start = 0;
    while (start < members.size()) {
      const std::size_t comma = std::min(members.find(U',', start), members.size());
      if (comma == start) {
        break;  // an empty member ends the list
      }
      m_groups[i].members.push_back(
          MakePattern(members.substr(start, comma - start), m_groupIndex));
      start = comma + 1;
    }
  }
  m_openParen = MakePattern(U"(", m_groupIndex);
  m_closeParen = MakePattern(U")", m_groupIndex);
}

std::int32_t TransducerMachine::FindGroupLine(std::string_view name) const {
  const auto it = m_groupIndex.find(nls::ToUtf32(name));
  return it == m_groupIndex.end() ? -1 : it->second;
}

const std::vector<PatternText>& TransducerMachine::Prepared(std::string_view patterns,
                                                            bool alternatives) {
  Cache& cache = alternatives ? m_alternativesCache : m_matchCache;
  const auto found = cache.find(patterns);
  if (found != cache.end()) {
    return found->second;
  }
  if (cache.size() >= kPatternCacheLimit) {
    cache.clear();
  }
  std::vector<PatternText> prepared;
  if (!alternatives) {
    prepared.push_back(MakePattern(nls::ToUtf32(patterns), m_groupIndex));
    Measure(prepared.back());
  } else {
    std::size_t start = 0;
    for (;;) {
      const std::size_t bar = patterns.find('|', start);
      const std::string_view alternative = patterns.substr(start, bar - start);
      // The first alternative is always tried; an empty one after it ends the list.
      if (alternative.empty() && !prepared.empty()) {
        break;
      }
      prepared.push_back(MakePattern(nls::ToUtf32(alternative), m_groupIndex));
      Measure(prepared.back());
      if (bar == std::string_view::npos) {
        break;
      }
      start = bar + 1;
    }
  }
  return cache.emplace(std::string(patterns), std::move(prepared)).first->second;
}

TransducerMachine::Cost TransducerMachine::TextCost(const PatternText& text) {
  Cost cost;
  cost.longest = static_cast<double>(text.text.size()) + 2;
  for (std::size_t i = 0; i < text.text.size(); ++i) {
    const char32_t c = text.text[i];
    if (IsSpecial(c)) cost.constructs += 1;
    if (c == U'*') ++cost.stars;
    const std::int32_t group = text.info[i].group;
    if (c == U'[' && group >= 0) {
      const Cost& member = GroupCost(group);
      if (!member.bounded) {
        cost.bounded = false;
        return cost;
      }
      cost.branches *= member.branches;
      cost.stars += member.stars;
      cost.longest += member.longest;
      cost.constructs += member.constructs;
    }
  }
  return cost;
}

const TransducerMachine::Cost& TransducerMachine::GroupCost(std::int32_t index) {
  Group& group = m_groups[static_cast<std::size_t>(index)];
  if (group.state == Group::State::kDone) return group.cost;
  if (group.state == Group::State::kMeasuring) {
    // A group reached from its own members: no bound.
    static const Cost kUnbounded{false};
    return kUnbounded;
  }
  group.state = Group::State::kMeasuring;
  Cost cost;
  double widest = 1;
  for (const PatternText& member : group.members) {
    if (!SelfContained(member.text)) {
      cost.bounded = false;
      break;
    }
    const Cost one = TextCost(member);
    if (!one.bounded) {
      cost.bounded = false;
      break;
    }
    widest = std::max(widest, one.branches);
    cost.stars = std::max(cost.stars, one.stars);
    cost.longest = std::max(cost.longest, one.longest);
    cost.constructs = std::max(cost.constructs, one.constructs);
  }
  // Each member is one branch, and opens at most as many as the widest of them.
  cost.branches = static_cast<double>(std::max<std::size_t>(group.members.size(), 1)) * widest;
  cost.longest += 2;
  cost.constructs += 1;
  Group& done = m_groups[static_cast<std::size_t>(index)];
  done.cost = cost;
  done.state = Group::State::kDone;
  return done.cost;
}

void TransducerMachine::Measure(PatternText& pattern) {
  pattern.bounded = false;
  pattern.fixedTail = FixedTails(pattern);
  const Cost cost = TextCost(pattern);
  // The search nests no deeper than the constructs it passes.
  if (!cost.bounded || cost.constructs + 1 >= static_cast<double>(TTransducer::kMaxDepth) / 2) {
    return;
  }
  pattern.bounded = true;
  pattern.stars = cost.stars;
  pattern.groupBranches = cost.branches;
  // Every construct may start a search path of its own, each of them at most that long.
  pattern.longest = cost.longest * (cost.constructs + 1);
  // Every group it refers to is bounded, so its members are self-contained.
  pattern.ending = RequiredEnding(pattern.text);
}

double TransducerMachine::StepBound(const PatternText& pattern, double limit) const {
  return StepBoundFor(pattern, m_input.size(), limit);
}

bool TransducerMachine::Run(const std::vector<PatternText>& alternatives, std::string_view input,
                            std::size_t budget, std::string& output, bool& exhausted) {
  // Check rules and transducer records match one word many times over.
  if (input != m_inputText) {
    m_input.clear();
    nls::AppendUtf32(input, m_input);
    m_inputText.assign(input);
  }
  m_steps = 0;
  m_budget = budget;
  m_exhausted = false;
  output.clear();
  // An alternative whose ending the input lacks could only fail. It is skipped where no
  // alternative can run out of steps, so that skipping it changes no answer.
  bool mayRefuse = false;
  for (const PatternText& pattern : alternatives) {
    if (!pattern.ending.empty()) mayRefuse = true;
  }
  if (mayRefuse) {
    double steps = 0;
    const auto limit = static_cast<double>(budget);
    for (const PatternText& pattern : alternatives) {
      steps += StepBound(pattern, limit);
      if (steps > limit) break;
    }
    mayRefuse = steps <= limit;
  }
  bool matched = false;
  for (const PatternText& pattern : alternatives) {
    if (mayRefuse && !pattern.ending.empty() &&
        !std::u32string_view(m_input).ends_with(pattern.ending)) {
      continue;
    }
    m_output.clear();
    const Segment start{&pattern, 0, static_cast<std::uint32_t>(pattern.text.size()), nullptr};
    if (Step(start, 0, 0, 0)) {
      matched = true;
      break;
    }
    if (m_exhausted) {
      break;
    }
  }
  exhausted = m_exhausted;
  if (matched) {
    nls::AppendUtf8(m_output, output);
  }
  return matched;
}

void TransducerMachine::Describe(std::string_view text, std::size_t budget, std::u32string& head,
                                 std::u32string& ending, std::size_t& endingMaxLength) {
  const PatternText pattern = Prepared(text, false).front();
  head = RequiredHead(pattern.text, budget);
  ending.clear();
  endingMaxLength = 0;
  if (pattern.ending.empty()) return;
  // Run refuses an input that lacks the ending only where the bound shows the search could
  // not have run out of steps; the bound grows with the input's length.
  const auto limit = static_cast<double>(budget);
  if (StepBoundFor(pattern, 0, limit) > limit) return;
  std::size_t low = 0;  // within the budget
  std::size_t high = std::numeric_limits<std::uint32_t>::max();
  if (StepBoundFor(pattern, high, limit) <= limit) {
    low = high;
  } else {
    while (high - low > 1) {  // high: beyond the budget
      const std::size_t middle = low + (high - low) / 2;
      (StepBoundFor(pattern, middle, limit) <= limit ? low : high) = middle;
    }
  }
  ending = pattern.ending;
  endingMaxLength = low;
}

// Matches the pattern chain from `pattern` against the input from `at`. Literals and "?" are
// taken in a loop; "*", groups and rewrites branch by recursion. A failed call leaves the
// output as it found it.
bool TransducerMachine::Step(Segment pattern, std::size_t at, std::uint32_t skip,
                             std::size_t depth) {
  const std::size_t saved = m_output.size();
  if (depth > TTransducer::kMaxDepth) {
    m_exhausted = true;
    return false;
  }
  for (;;) {
    if (OutOfSteps()) {
      break;
    }
    Normalize(pattern);
    if (pattern.pos == pattern.end) {
      if (at == m_input.size()) {
        return true;
      }
      break;
    }
    const char32_t c = pattern.text->text[pattern.pos];
    if (c == U'[') {
      const Location close = FindCloser(pattern, Closer::kBracket);
      if (close.segment != nullptr) {
        if (GroupStep(pattern, close, at, skip, depth)) {
          return true;
        }
        break;
      }
    } else if (c == U'(') {
      const Location close = FindCloser(pattern, Closer::kParen);
      if (close.segment != nullptr) {
        if (RewriteStep(pattern, close, at, depth)) {
          return true;
        }
        break;
      }
    } else if (c == U'*') {
      if (StarStep(pattern, at, skip, depth)) {
        return true;
      }
      break;
    } else if (c == U'?') {
      if (at < m_input.size()) {
        m_output.push_back(m_input[at]);
        ++at;
      }
      ++pattern.pos;
      continue;
    }
    // A literal, or a "[" or "(" that nothing closes.
    if (at == m_input.size() || m_input[at] != c) {
      break;
    }
    if (skip > 0) {
      --skip;
    } else {
      m_output.push_back(c);
    }
    ++at;
    ++pattern.pos;
  }
  m_output.resize(saved);
  return false;
}

Span TransducerMachine::Extract(const Segment& head, Location close,
                                std::unique_ptr<PatternText>& scratch) {
  Span pieces[2];
  int count = 0;
  const Segment* segment = &head;
  std::uint32_t begin = head.pos + 1;
  for (;;) {
    const std::uint32_t end = segment == close.segment ? close.index : segment->end;
    if (end > begin) {
      if (count < 2) {
        pieces[count] = Span{segment->text, begin, end};
      }
      ++count;
    }
    if (segment == close.segment) {
      break;
    }
    segment = segment->next;
    begin = segment->pos;
  }
  if (count == 0) {
    return Span{&m_openParen, 0, 0};
  }
  if (count == 1) {
    return pieces[0];
  }
  // Text that spans segments (a bracket opened in a member and closed after it) is copied.
  std::u32string text;
  segment = &head;
  begin = head.pos + 1;
  for (;;) {
    const std::uint32_t end = segment == close.segment ? close.index : segment->end;
    if (end > begin) {
      text.append(segment->text->text, begin, end - begin);
    }
    if (segment == close.segment) {
      break;
    }
    segment = segment->next;
    begin = segment->pos;
  }
  m_steps += text.size();
  if (m_steps > m_budget) m_exhausted = true;
  scratch = std::make_unique<PatternText>(MakePattern(std::move(text), m_groupIndex));
  return Span{scratch.get(), 0, static_cast<std::uint32_t>(scratch->text.size())};
}

bool TransducerMachine::GroupStep(const Segment& head, Location close, std::size_t at,
                                  std::uint32_t skip, std::size_t depth) {
  GroupRef ref;
  if (close.segment == &head) {
    const PositionInfo& info = head.text->info[head.pos];
    ref = GroupRef{info.group, info.rewriteGroup};
  } else {
    std::unique_ptr<PatternText> scratch;
    const Span reference = Extract(head, close, scratch);
    ref = ResolveReference(std::u32string_view(reference.text->text)
                               .substr(reference.begin, reference.end - reference.begin),
                           m_groupIndex);
  }
  if (ref.group < 0) {
    return false;
  }
  const Segment rest{close.segment->text, close.index + 1, close.segment->end, close.segment->next};
  const std::size_t saved = m_output.size();
  for (const PatternText& member : m_groups[static_cast<std::size_t>(ref.group)].members) {
    m_output.resize(saved);
    const auto length = static_cast<std::uint32_t>(member.text.size());
    if (ref.rewriteGroup && member.info[0].nextParen == kNone) {
      // "(" + member + ")": the member is the whole rewrite.
      if (Rewrite(Span{&member, 0, length}, rest, at, depth)) {
        return true;
      }
    } else if (ref.rewriteGroup) {
      // A ")" inside the member ends the rewrite early; splice the text as it stands.
      const Segment closeParen{&m_closeParen, 0, 1, &rest};
      const Segment body{&member, 0, length, &closeParen};
      const Segment openParen{&m_openParen, 0, 1, &body};
      if (Step(openParen, at, skip, depth + 1)) {
        return true;
      }
    } else {
      const Segment body{&member, 0, length, &rest};
      if (Step(body, at, skip, depth + 1)) {
        return true;
      }
    }
    if (m_exhausted) {
      break;
    }
  }
  m_output.resize(saved);
  return false;
}

bool TransducerMachine::RewriteStep(const Segment& head, Location close, std::size_t at,
                                    std::size_t depth) {
  std::unique_ptr<PatternText> scratch;
  const Span inner = Extract(head, close, scratch);
  const Segment rest{close.segment->text, close.index + 1, close.segment->end, close.segment->next};
  return Rewrite(inner, rest, at, depth);
}

bool TransducerMachine::Rewrite(Span inner, const Segment& rest, std::size_t at,
                                std::size_t depth) {
  const std::vector<PositionInfo>& info = inner.text->info;
  std::uint32_t sourceEnd = inner.end;
  std::uint32_t targetBegin = inner.end;
  std::uint32_t targetEnd = inner.end;
  const std::uint32_t colon = info[inner.begin].nextColon;
  if (colon < inner.end) {
    sourceEnd = colon;
    targetBegin = colon + 1;
    targetEnd = std::min(info[targetBegin].nextColon, inner.end);
  }
  const std::size_t saved = m_output.size();
  m_output.append(inner.text->text, targetBegin, targetEnd - targetBegin);
  const Segment source{inner.text, inner.begin, sourceEnd, &rest};
  // The source's literals are matched silently; the target stands in their place.
  if (Step(source, at, sourceEnd - inner.begin, depth + 1)) {
    return true;
  }
  m_output.resize(saved);
  return false;
}

bool TransducerMachine::StarStep(const Segment& head, std::size_t at, std::uint32_t skip,
                                 std::size_t depth) {
  const std::size_t length = m_input.size();
  if (at == length) {
    return false;
  }
  Segment rest = head;
  ++rest.pos;
  Normalize(rest);
  if (rest.pos == rest.end) {
    // Nothing follows: only taking the whole rest of the input can succeed.
    m_output.append(m_input, at, length - at);
    return true;
  }
  // When what follows to the end of the pattern takes a fixed number of letters on every
  // path, only the length that leaves exactly those can succeed.
  if (rest.next == nullptr && !rest.text->fixedTail.empty() &&
      rest.text->fixedTail[rest.pos] >= 0) {
    const auto tail = static_cast<std::size_t>(rest.text->fixedTail[rest.pos]);
    if (length < at + tail + 1) return false;
    const std::size_t saved = m_output.size();
    m_output.append(m_input, at, length - tail - at);
    if (Step(rest, length - tail, skip, depth + 1)) return true;
    m_output.resize(saved);
    return false;
  }
  // When what follows must begin with a known letter, only the lengths that put that letter
  // next can succeed.
  char32_t next = 0;
  const bool literalNext = FirstLetter(rest, next);
  const std::size_t saved = m_output.size();
  std::size_t taken = 0;  // the output is saved + input[at, at + taken)
  for (std::size_t n = 1; at + n <= length; ++n) {
    if (literalNext && (at + n == length || m_input[at + n] != next)) {
      continue;
    }
    m_output.append(m_input, at + taken, n - taken);
    taken = n;
    if (Step(rest, at + n, skip, depth + 1)) {
      return true;
    }
    if (m_exhausted) {
      break;
    }
  }
  m_output.resize(saved);
  return false;
}

}  // namespace detail

TTransducer::TTransducer() : m_machine(std::make_unique<detail::TransducerMachine>()) {
  m_machine->SetGroups(m_groups);
}

TTransducer::~TTransducer() = default;

TTransducer::TTransducer(const TTransducer& other)
    : m_groups(other.m_groups),
      m_stepBudget(other.m_stepBudget),
      m_budgetExhausted(other.m_budgetExhausted),
      m_generation(other.m_generation),
      m_machine(std::make_unique<detail::TransducerMachine>()) {
  m_machine->SetGroups(m_groups);
}

TTransducer& TTransducer::operator=(const TTransducer& other) {
  if (this != &other) {
    TTransducer copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TTransducer::TTransducer(TTransducer&& other) noexcept = default;
TTransducer& TTransducer::operator=(TTransducer&& other) noexcept = default;

void TTransducer::SetGroups(std::vector<std::string> lines) {
  if (!m_machine) {
    m_machine = std::make_unique<detail::TransducerMachine>();
  }
  m_machine->SetGroups(lines);
  m_groups = std::move(lines);
  m_generation = NextGeneration();
}

bool TTransducer::FindGroup(std::string_view name, std::string& members) const {
  members.clear();
  const std::int32_t line = m_machine ? m_machine->FindGroupLine(name) : -1;
  if (line < 0) {
    return false;
  }
  const std::string& text = m_groups[static_cast<std::size_t>(line)];
  const std::size_t tab = text.find('\t');
  if (tab != std::string::npos) {
    members = text.substr(tab + 1);
  }
  return true;
}

bool TTransducer::Match(std::string_view pattern, std::string_view input, std::string& output) {
  // A pattern that starts with a plain letter fails at once on a word that starts otherwise;
  // check rules are tried against every word in turn, and most fail so.
  if (m_stepBudget > 0 && !pattern.empty()) {
    const auto first = static_cast<unsigned char>(pattern.front());
    if (first < 0x80 && first != '[' && first != '(' && first != '*' && first != '?' &&
        (input.empty() ||
         (static_cast<unsigned char>(input.front()) < 0x80 && input.front() != pattern.front()))) {
      output.clear();
      m_budgetExhausted = false;
      return false;
    }
  }
  if (!m_machine) {
    SetGroups(std::move(m_groups));
  }
  return m_machine->Run(m_machine->Prepared(pattern, false), input, m_stepBudget, output,
                        m_budgetExhausted);
}

std::uint64_t TTransducer::NextGeneration() noexcept {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void TTransducer::IndexPatterns(const std::vector<std::string>& patterns, TPatternIndex& index) {
  if (!m_machine) {
    SetGroups(std::move(m_groups));
  }
  index = TPatternIndex{};
  index.m_generation = m_generation;
  index.m_nodes.emplace_back();
  std::u32string ending;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const auto number = static_cast<std::uint32_t>(i);
    TPatternIndex::Entry entry;
    m_machine->Describe(patterns[i], m_stepBudget, entry.head, ending, entry.endingMaxLength);
    entry.hasEnding = !ending.empty();
    index.m_entries.push_back(std::move(entry));
    if (ending.empty()) {
      index.m_withoutEnding.push_back(number);
      continue;
    }
    index.m_byMaxLength.push_back(number);
    std::uint32_t node = 0;
    for (auto letter = ending.rbegin(); letter != ending.rend(); ++letter) {
      auto& children = index.m_nodes[node].children;
      const auto child = std::lower_bound(
          children.begin(), children.end(), *letter,
          [](const std::pair<char32_t, std::uint32_t>& a, char32_t b) { return a.first < b; });
      if (child != children.end() && child->first == *letter) {
        node = child->second;
        continue;
      }
      const auto added = static_cast<std::uint32_t>(index.m_nodes.size());
      children.insert(child, {*letter, added});
      index.m_nodes.emplace_back();
      node = added;
    }
    index.m_nodes[node].patterns.push_back(number);
  }
  std::stable_sort(index.m_byMaxLength.begin(), index.m_byMaxLength.end(),
                   [&index](std::uint32_t a, std::uint32_t b) {
                     return index.m_entries[a].endingMaxLength < index.m_entries[b].endingMaxLength;
                   });
}

void TTransducer::Candidates(const TPatternIndex& index, std::string_view input,
                             std::vector<std::uint32_t>& out) const {
  out.clear();
  if (!IsCurrent(index)) {
    for (std::uint32_t i = 0; i < index.m_entries.size(); ++i) out.push_back(i);
    return;
  }
  const std::u32string word = nls::ToUtf32(input);
  const auto take = [&](std::uint32_t number) {
    const std::u32string& head = index.m_entries[number].head;
    if (head.empty() || std::u32string_view(word).starts_with(head)) out.push_back(number);
  };
  // Patterns whose ending the word has.
  std::uint32_t node = 0;
  for (auto letter = word.rbegin();; ++letter) {
    for (const std::uint32_t number : index.m_nodes[node].patterns) take(number);
    if (letter == word.rend()) break;
    const auto& children = index.m_nodes[node].children;
    const auto child = std::lower_bound(
        children.begin(), children.end(), *letter,
        [](const std::pair<char32_t, std::uint32_t>& a, char32_t b) { return a.first < b; });
    if (child == children.end() || child->first != *letter) break;
    node = child->second;
  }
  // Patterns whose ending is only refused on shorter words.
  for (const std::uint32_t number : index.m_byMaxLength) {
    if (index.m_entries[number].endingMaxLength >= word.size()) break;
    take(number);
  }
  for (const std::uint32_t number : index.m_withoutEnding) take(number);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool TTransducer::MatchAlternatives(std::string_view patterns, std::string_view input,
                                    std::string& output) {
  if (!m_machine) {
    SetGroups(std::move(m_groups));
  }
  return m_machine->Run(m_machine->Prepared(patterns, true), input, m_stepBudget, output,
                        m_budgetExhausted);
}

}  // namespace flexel
