#pragma once
// TTransducer matches a word against the rule pattern language (literals, "?", "*", rewrites
// "(source:target)", group references "[G]" and rewrite-group references "[(G)]") and writes
// the output while matching. It is the one mechanism behind check rules, transducer code records
// and the native-script converter. Characters are code points.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flexel {

namespace detail {
class TransducerMachine;
}

class TTransducer {
 public:
  // Matching is a backtracking search; a hostile pattern must end, so each call has a budget.
  static constexpr std::size_t kDefaultStepBudget = 1'000'000;
  // Branches (group members, rewrites, "*") nested on one search path. A group that refers to
  // itself would otherwise recurse without consuming input until the stack overflows.
  static constexpr std::size_t kMaxDepth = 500;

  // Patterns tried one after another against each word (check rules), indexed by the letters
  // a match must begin and end with, so that a word meets only the patterns that can match it.
  class TPatternIndex {
   public:
    [[nodiscard]] std::size_t Size() const noexcept { return m_entries.size(); }

   private:
    friend class TTransducer;
    struct Entry {
      std::u32string head;  // letters every match begins with (empty: none known)
      // Inputs up to this many letters that lack the ending are refused within the budget.
      std::size_t endingMaxLength = 0;
      bool hasEnding = false;
    };
    struct Node {
      std::vector<std::pair<char32_t, std::uint32_t>> children;  // sorted by letter
      std::vector<std::uint32_t> patterns;  // whose ending, read backwards, ends here
    };
    std::uint64_t m_generation = 0;
    std::vector<Entry> m_entries;
    std::vector<Node> m_nodes;                   // reversed endings; node 0 is the root
    std::vector<std::uint32_t> m_withoutEnding;  // ascending
    std::vector<std::uint32_t> m_byMaxLength;    // patterns with an ending, by endingMaxLength
  };

  TTransducer();
  ~TTransducer();
  TTransducer(const TTransducer& other);
  TTransducer& operator=(const TTransducer& other);
  TTransducer(TTransducer&& other) noexcept;
  TTransducer& operator=(TTransducer&& other) noexcept;

  // Lines "ID<TAB>MEMBERS", the id with its brackets ("[V]"), members separated by ",".
  void SetGroups(std::vector<std::string> lines);
  [[nodiscard]] const std::vector<std::string>& Groups() const noexcept { return m_groups; }
  // The members text of the first line whose id is "[" + name + "]".
  [[nodiscard]] bool FindGroup(std::string_view name, std::string& members) const;

  // On failure the output is empty.
  [[nodiscard]] bool Match(std::string_view pattern, std::string_view input, std::string& output);
  // Alternatives separated by "|", tried in order up to the first empty one (the first
  // alternative is always tried). One step budget covers the whole call.
  [[nodiscard]] bool MatchAlternatives(std::string_view patterns, std::string_view input,
                                       std::string& output);

  // Built for the current groups and step budget; an index made before either changed is
  // stale (Candidates then gives every pattern).
  void IndexPatterns(const std::vector<std::string>& patterns, TPatternIndex& index);
  [[nodiscard]] bool IsCurrent(const TPatternIndex& index) const noexcept {
    return index.m_generation == m_generation;
  }
  // The indices, ascending, of the patterns Match may find matching the input or may run out
  // of steps on; on each of the others Match fails at once, within its budget.
  void Candidates(const TPatternIndex& index, std::string_view input,
                  std::vector<std::uint32_t>& out) const;

  void SetStepBudget(std::size_t steps) noexcept {
    m_stepBudget = steps;
    m_generation = NextGeneration();
  }
  [[nodiscard]] std::size_t StepBudget() const noexcept { return m_stepBudget; }
  // True when the last Match or MatchAlternatives failed because the step budget ran out or
  // the search nested deeper than kMaxDepth.
  [[nodiscard]] bool BudgetExhausted() const noexcept { return m_budgetExhausted; }

 private:
  std::vector<std::string> m_groups;
  std::size_t m_stepBudget = kDefaultStepBudget;
  bool m_budgetExhausted = false;
  // Changes with the groups and the budget; unique among transducers, kept by copies.
  [[nodiscard]] static std::uint64_t NextGeneration() noexcept;
  std::uint64_t m_generation = NextGeneration();
  // Prepared groups, the cache of prepared patterns and the buffers reused between calls.
  std::unique_ptr<detail::TransducerMachine> m_machine;
};

}  // namespace flexel
