/*
 * Stores each pattern's code records in arrival order, with a map from (tense, letter, number) to
 * the first record holding that key, so lookups and per-tense walks go through the map while Text
 * and Records keep the stored order. RunOrder and RunSteps cache, per (pattern, tense), pointers
 * into the record vectors and views into their texts. Append, RaiseMaxNumber, Inherit and Clear
 * each empty both caches, since a push_back can move the records those pointers and views refer
 * to. Inherit rebuilds one pattern from its parent's records and its own, then raises the group's
 * largest number.
 */
#include "engine_xml/flexel_codetable.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace flexel::xml {

std::string_view TCodeRecord::Source() const noexcept {
  const std::string_view all = text;
  // Without a ">" find gives npos, so the whole text is the source and Target is empty.
  return all.substr(0, all.find('>'));
}

std::string_view TCodeRecord::Target() const noexcept {
  const std::string_view all = text;
  const auto gt = all.find('>');
  return gt == std::string_view::npos ? std::string_view() : all.substr(gt + 1);
}

std::string TCodeRecord::Format() const {
  char number3[16];
  // Number 7 gives "!007"; with tense 12, letter 'A', mask "10" and text "x>y" the record formats
  // as "12A!007[10]{x>y}/".
  std::snprintf(number3, sizeof number3, "!%.3d", number);
  return std::to_string(tense) + letter + number3 + "[" + mask + "]{" + text + "}/";
}

void TCodeTable::Clear() noexcept {
  m_patterns.clear();
  m_runOrder.clear();
  m_runSteps.clear();
  m_patternCount = 0;
  m_maxNumber = 0;
}

void TCodeTable::Index(Pattern& pattern, std::size_t position) {
  const TCodeRecord& record = pattern.records[position];
  // Lookup finds the first record with a key; later duplicates are never reached.
  pattern.firstByKey.try_emplace(std::make_tuple(record.tense, record.letter, record.number),
                                 position);
}

void TCodeTable::MentionPattern(int pattern) noexcept {
  if (pattern >= m_patternCount) m_patternCount = pattern + 1;
}

void TCodeTable::RaiseMaxNumber(int number) noexcept {
  // TenseRecords drops numbers above the maximum, so an order cached under the old maximum could
  // miss records; the caches are emptied even when the number is not larger.
  m_runOrder.clear();
  m_runSteps.clear();
  if (number > m_maxNumber) m_maxNumber = number;
}

void TCodeTable::Append(int pattern, TCodeRecord record) {
  // push_back may reallocate the records and leave cached pointers and text views dangling, so
  // both caches go first.
  m_runOrder.clear();
  m_runSteps.clear();
  MentionPattern(pattern);
  Pattern& entry = m_patterns[pattern];
  entry.records.push_back(std::move(record));
  Index(entry, entry.records.size() - 1);
}

const TCodeRecord* TCodeTable::Find(int pattern, int tense, char letter, int number) const {
  const auto found = m_patterns.find(pattern);
  if (found == m_patterns.end()) return nullptr;
  const auto at = found->second.firstByKey.find(std::make_tuple(tense, letter, number));
  if (at == found->second.firstByKey.end()) return nullptr;
  return &found->second.records[at->second];
}

std::vector<const TCodeRecord*> TCodeTable::TenseRecords(int pattern, int tense,
                                                         std::string_view letters) const {
  std::vector<const TCodeRecord*> result;
  const auto found = m_patterns.find(pattern);
  if (found == m_patterns.end()) return result;
  const auto& byKey = found->second.firstByKey;
  std::vector<std::pair<std::pair<int, std::size_t>, std::size_t>> ordered;
  // (tense, lowest char, lowest int) sorts before every key of that tense, so the walk starts at
  // the tense's first key and stops at the next tense.
  for (auto at = byKey.lower_bound(std::make_tuple(tense, std::numeric_limits<char>::min(),
                                                   std::numeric_limits<int>::min()));
       at != byKey.end() && std::get<0>(at->first) == tense; ++at) {
    const int number = std::get<2>(at->first);
    const std::size_t rank = letters.find(std::get<1>(at->first));
    if (number < 1 || number > m_maxNumber || rank == std::string_view::npos) continue;
    ordered.push_back({{number, rank}, at->second});
  }
  // Sorting by (number, rank) orders by number and, within a number, by position in letters; with
  // "ARCT", keys 2C, 1T and 1A come out as 1A, 1T, 2C. Each key has one entry and each letter one
  // rank, so no two pairs tie.
  std::sort(ordered.begin(), ordered.end());
  result.reserve(ordered.size());
  for (const auto& entry : ordered) result.push_back(&found->second.records[entry.second]);
  return result;
}

const std::vector<const TCodeRecord*>& TCodeTable::RunOrder(int pattern, int tense) const {
  const auto key = std::make_pair(pattern, tense);
  auto found = m_runOrder.find(key);
  if (found == m_runOrder.end()) {
    // std::map nodes do not move on insert, so the returned reference stays valid until a change
    // to the table empties the cache.
    found = m_runOrder.emplace(key, TenseRecords(pattern, tense, "ARCT")).first;
  }
  return found->second;
}

namespace {

// The length of the reference "%name(arguments)%" that rest starts with, 0 when it is none the
// one-pass expansion takes: arguments without "%", brackets that close, a "%" after them that
// no "%root%" or other "%" follows.
std::size_t ReferenceLength(std::string_view rest, TRunStep::Piece& piece) {
  constexpr std::string_view kRoot = "%root%";
  constexpr std::string_view kTab = "%tab%";
  const std::size_t paren = rest.find('(');
  if (paren == std::string_view::npos || paren < 2) return 0;
  const std::string_view name = rest.substr(1, paren - 1);
  if (name.find('%') != std::string_view::npos || name.starts_with("root")) return 0;
  int depth = 0;
  std::size_t close = std::string_view::npos;
  // Brackets nested in the arguments are counted, so the first ")" at depth 0 closes the
  // reference: "%f(a(b))%" closes at its last bracket.
  for (std::size_t i = paren + 1; i < rest.size() && close == std::string_view::npos; ++i) {
    if (rest[i] == '(') {
      ++depth;
    } else if (rest[i] == ')') {
      if (depth == 0) close = i;
      --depth;
    }
  }
  if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != '%') {
    return 0;
  }
  const std::string_view inner = rest.substr(paren + 1, close - paren - 1);
  if (inner.find('%') != std::string_view::npos) return 0;
  const std::string_view after = rest.substr(close + 2);
  // After the reference must come nothing or another macro; "%root%", "%%" and a "%tab%" whose
  // closing "%" also opens "%root%" (as in "%tab%root%") make it no reference.
  if (!after.empty() &&
      (!after.starts_with('%') || after.starts_with(kRoot) || after.starts_with("%%") ||
       (after.starts_with(kTab) && after.substr(kTab.size() - 1).starts_with(kRoot)))) {
    return 0;
  }
  piece = {TRunStep::PieceKind::kReference, name, inner};
  // For "%pre(ab)%" the name is "pre", the arguments "ab", close is 7 and the length 9, the
  // reference with both its "%".
  return close + 2;
}

}  // namespace

// The target's pieces as the one-pass expansion reads them; false when it holds anything else
// after a "%" (the full expansion then runs).
bool CutRunTarget(std::string_view text, std::vector<TRunStep::Piece>& pieces) {
  constexpr std::string_view kRoot = "%root%";
  constexpr std::string_view kTab = "%tab%";
  std::size_t pos = 0;
  // Text between macros becomes kText pieces viewing into text, so text must outlive the pieces;
  // "ab%root%c" gives kText "ab", kRoot, kText "c".
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', pos)) {
    if (at > pos) pieces.push_back({TRunStep::PieceKind::kText, text.substr(pos, at - pos), {}});
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(kRoot)) {
      pieces.push_back({TRunStep::PieceKind::kRoot, {}, {}});
      pos = at + kRoot.size();
    } else if (rest.starts_with(kTab) && !rest.substr(kTab.size() - 1).starts_with(kRoot)) {
      pieces.push_back({TRunStep::PieceKind::kTab, {}, {}});
      pos = at + kTab.size();
    } else if (TRunStep::Piece reference{};
               const std::size_t length = ReferenceLength(rest, reference)) {
      pieces.push_back(reference);
      pos = at + length;
    } else {
      // Pieces the caller passed in are dropped as well.
      pieces.clear();
      return false;
    }
  }
  if (pos < text.size()) pieces.push_back({TRunStep::PieceKind::kText, text.substr(pos), {}});
  return true;
}

const std::vector<TRunStep>& TCodeTable::RunSteps(int pattern, int tense) const {
  const auto key = std::make_pair(pattern, tense);
  auto found = m_runSteps.find(key);
  if (found == m_runSteps.end()) {
    std::vector<TRunStep> steps;
    for (const TCodeRecord* record : RunOrder(pattern, tense)) {
      TRunStep& step = steps.emplace_back();
      step.record = record;
      step.letter = record->letter;
      step.source = record->Source();
      step.target = record->Target();
      step.rootTransducer = step.letter == 'T' && step.source.starts_with("%root%");
      // Only add and clear steps get a cut target; every other step keeps targetCut false and no
      // pieces.
      if (step.letter == 'A' || step.letter == 'C')
        step.targetCut = CutRunTarget(step.target, step.pieces);
    }
    found = m_runSteps.emplace(key, std::move(steps)).first;
  }
  return found->second;
}

const std::vector<TCodeRecord>& TCodeTable::Records(int pattern) const {
  static const std::vector<TCodeRecord> kNone;
  const auto found = m_patterns.find(pattern);
  return found == m_patterns.end() ? kNone : found->second.records;
}

std::string TCodeTable::Text(int pattern) const {
  std::string text;
  for (const TCodeRecord& record : Records(pattern)) text += record.Format();
  return text;
}

void TCodeTable::Inherit(int child, int parent, char mode, const std::vector<int>& tenseIds) {
  // Any other mode returns before the caches are touched, leaving the table as it was.
  if (mode != 'A' && mode != 'C') return;
  m_runOrder.clear();
  m_runSteps.clear();
  static constexpr char kOrder[] = {'T', 'C', 'A', 'R'};
  // One record per number: letters are tried as T, C, A, R and the first present wins, so a
  // transducer hides an add of the same number.
  auto findAny = [this](int pattern, int tense, int number) -> const TCodeRecord* {
    for (char letter : kOrder) {
      if (const TCodeRecord* r = Find(pattern, tense, letter, number)) return r;
    }
    return nullptr;
  };
  // Merged records keep source and target apart; a transducer keeps its pattern only.
  auto merged = [](const TCodeRecord& r, int number) {
    // A transducer keeps only its source; other letters become source, ">" and target, so a text
    // "x" without ">" becomes "x>".
    TCodeRecord copy = r;
    copy.number = number;
    copy.text = r.letter == 'T' ? std::string(r.Source())
                                : std::string(r.Source()) + ">" + std::string(r.Target());
    return copy;
  };

  std::map<int, std::vector<TCodeRecord>> result;
  // The maximum is read before merging: numbers above it are ignored in both patterns.
  const int limit = m_maxNumber;
  int largest = 0;
  const auto childFound = m_patterns.find(child);
  std::vector<int> numbers;
  for (int tense : tenseIds) {
    std::vector<TCodeRecord>& out = result[tense];
    // A tense listed twice in tenseIds appends to the records already gathered and continues their
    // numbering.
    int j = static_cast<int>(out.size());
    for (int n = 1; n <= limit; ++n) {
      const TCodeRecord* r = findAny(parent, tense, n);
      // The parent's records stop at its first missing number: with 1, 2 and 4 present only 1 and
      // 2 are inherited.
      if (r == nullptr) break;
      out.push_back(merged(*r, ++j));
    }
    // Only the numbers the child has records of: a lookup per number and letter up to the
    // group's largest number made loading a file of many patterns slow.
    numbers.clear();
    if (childFound != m_patterns.end()) {
      const auto& byKey = childFound->second.firstByKey;
      for (auto it = byKey.lower_bound(std::make_tuple(tense, std::numeric_limits<char>::min(),
                                                       std::numeric_limits<int>::min()));
           it != byKey.end() && std::get<0>(it->first) == tense; ++it) {
        const int n = std::get<2>(it->first);
        if (n >= 1 && n <= limit) numbers.push_back(n);
      }
      std::sort(numbers.begin(), numbers.end());
      numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    }
    for (const int n : numbers) {
      const TCodeRecord* r = findAny(child, tense, n);
      if (r == nullptr) continue;
      // In mode 'C' a child clear record empties the tense so far, the parent's records included,
      // and numbering restarts at 1.
      if (mode == 'C' && r->letter == 'C') {
        out.clear();
        j = 0;
      }
      // Records are renumbered in merged order: parent numbers 1 and 2 plus child number 5 become
      // 1, 2 and 3.
      out.push_back(merged(*r, ++j));
    }
    if (j > largest) largest = j;
  }

  // result is a std::map, so the new pattern stores its records by ascending tense id, not in
  // tenseIds order; lookups go through firstByKey either way.
  Pattern entry;
  for (auto& [tense, records] : result) {
    for (TCodeRecord& r : records) {
      entry.records.push_back(std::move(r));
      Index(entry, entry.records.size() - 1);
    }
  }
  MentionPattern(child);
  m_patterns[child] = std::move(entry);
  // The group maximum only rises here: a longest merged tense of 3 leaves a maximum of 5 at 5.
  RaiseMaxNumber(largest);
}

}  // namespace flexel::xml
