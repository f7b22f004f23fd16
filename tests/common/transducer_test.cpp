/*
 * Checks TTransducer, which matches a pattern against a word and builds the rewritten word:
 * literals copy, "*" takes one or more code points shortest first, "?" takes one code point or
 * nothing at the end of input, "(source:target)" writes the target and consumes the source without
 * copying it, and "[G]" or "[(G)]" try the members of a group from the SetGroups table. Each call
 * runs under a step budget and a depth bound, and BudgetExhausted tells a run cut short from an
 * ordinary failure. ReferenceMatcher restates the rules by rebuilding the pattern at every splice,
 * and random patterns must get the same answers from both. IndexPatterns and Candidates narrow a
 * pattern list for one input, and the tests require that only failing patterns are left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/flexel_transducer.h"
#include "platform/nls/nls.h"

namespace flexel {
namespace {

// groups are table lines: a bracketed id, a tab and comma-separated members; output is checked
// against the expected text only when ok is true, since a failed match must leave it empty.
struct MatchCase {
  const char* name;
  std::string pattern;
  std::string input;
  std::vector<std::string> groups;
  bool ok;
  std::string output;
};

// Lets gtest print a failing case as its pattern and input rather than as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.pattern << " on " << c.input; }

std::string Show(const MatchCase& c) { return std::string(c.name); }

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

// Output starts non-empty to prove Match clears it, and every case must end within the default
// budget, so a false result is a real mismatch rather than a cut-short run.
TEST_P(MatchTest, Match) {
  const MatchCase& c = GetParam();
  TTransducer transducer;
  transducer.SetGroups(c.groups);
  std::string output = "stale";
  EXPECT_EQ(transducer.Match(c.pattern, c.input, output), c.ok);
  EXPECT_EQ(output, c.ok ? c.output : "");
  EXPECT_FALSE(transducer.BudgetExhausted());
}

const std::vector<std::string> kVowels = {"[V]\ta,e,i,o,u"};

// The rewrite writes its target at once, then consumes its source in place: in "(*en:X)" on
// "laufen" the X comes out first, "*" copies "lauf" and the literals "en" are skipped, giving
// "Xlauf". A group id must match the table line with its brackets, only the first line for an id
// counts, an empty member ends the member list, and "[(E)]" wraps each member of E in parentheses,
// so "ir:o" becomes the rewrite "(ir:o)". An opening mark with no closer is a plain literal.
INSTANTIATE_TEST_SUITE_P(
    Transducer, MatchTest,
    ::testing::Values(
        MatchCase{"EmptyPatternEmptyInput", "", "", {}, true, ""},
        MatchCase{"EmptyPatternWord", "", "a", {}, false, ""},
        MatchCase{"LiteralsExact", "hablar", "hablar", {}, true, "hablar"},
        MatchCase{"LiteralsCaseSensitive", "hablar", "Hablar", {}, false, ""},
        MatchCase{"WordLongerThanPattern", "hab", "hablar", {}, false, ""},
        MatchCase{"StarThenEnding", "*en", "aen", {}, true, "aen"},
        MatchCase{"StarNeedsOneCharacter", "*en", "en", {}, false, ""},
        MatchCase{"StarOnEmptyInput", "*", "", {}, false, ""},
        MatchCase{"StarLeavesNothingOfFailedTries", "*ab", "aaab", {}, true, "aaab"},
        MatchCase{"StarShortestFirst", "*a*", "banana", {}, true, "banana"},
        MatchCase{"QuestionCopies", "h?blar", "hablar", {}, true, "hablar"},
        MatchCase{"QuestionAtEndOfInput", "ab?", "ab", {}, true, "ab"},
        MatchCase{"QuestionThenLiteralOnEmpty", "a?b", "a", {}, false, ""},
        MatchCase{"RootByRewrite", "*(en:)", "laufen", {}, true, "lauf"},
        MatchCase{"WholeWordRewrite", "(a:b)", "a", {}, true, "b"},
        MatchCase{"WholeWordRewriteOtherWord", "(ser:fu)i", "seri", {}, true, "fui"},
        MatchCase{"RewriteWithoutColonDropsSource", "(ab)c", "abc", {}, true, "c"},
        MatchCase{"RewriteSecondColonEndsTarget", "(a:b:c)", "a", {}, true, "b"},
        MatchCase{"RewriteTargetBeforeWildcardCopy", "(*en:X)", "laufen", {}, true, "Xlauf"},
        // The skip count is the source's length; "?" copies without using it up, so the
        // literal after the rewrite is swallowed.
        MatchCase{"SkipCountIsSourceLength", "(?b:X)c", "abc", {}, true, "Xa"},
        MatchCase{"RewriteSourceMismatch", "*(en:)", "laufe", {}, false, ""},
        MatchCase{"UnclosedBracketIsLiteral", "a[b", "a[b", {}, true, "a[b"},
        MatchCase{"UnclosedParenIsLiteral", "(x", "(x", {}, true, "(x"},
        MatchCase{"ClosersAloneAreLiterals", "a]:)", "a]:)", {}, true, "a]:)"},
        MatchCase{"GroupMember", "[V]x", "ex", {"[V]\ta,e"}, true, "ex"},
        MatchCase{"GroupNoMemberFits", "[V]x", "ix", {"[V]\ta,e"}, false, ""},
        MatchCase{"GroupWithoutTable", "[V]x", "ex", {}, false, ""},
        MatchCase{"GroupMissingFromTable", "[W]", "a", kVowels, false, ""},
        MatchCase{"GroupIdNeedsBrackets", "[V]", "a", {"V\ta"}, false, ""},
        MatchCase{"GroupDuplicateFirstWins", "[V]", "e", {"[V]\ta", "[V]\te"}, false, ""},
        MatchCase{"GroupEmptyMemberEndsList", "[V]", "e", {"[V]\ta,,e"}, false, ""},
        MatchCase{"GroupEmptyFirstMember", "[V]", "a", {"[V]\t,a"}, false, ""},
        MatchCase{"GroupInsideWord", "h[V]bl[V]r", "hablar", kVowels, true, "hablar"},
        MatchCase{"GroupOutputRestoredBetweenMembers", "[G]b", "ab", {"[G]\t(a:Z)x,a"}, true, "ab"},
        MatchCase{"GroupMemberRefersToGroup", "[C]", "en", {"[C]\t[V]n", "[V]\ta,e"}, true, "en"},
        MatchCase{"ReferenceClosedAfterMember", "[O]V]", "e", {"[O]\t[", "[V]\te"}, true, "e"},
        MatchCase{"RewriteGroup", "*[(E)]", "vivir", {"[E]\tar:o,er:o,ir:o"}, true, "vivo"},
        MatchCase{"RewriteGroupNoPairFits", "*[(E)]", "vivuz", {"[E]\tar:o,er:o,ir:o"}, false, ""},
        MatchCase{"RewriteGroupFirstPairWins", "[(R)]*", "abc", {"[R]\ta:1,ab:2"}, true, "1bc"},
        MatchCase{"RewriteGroupMissing", "[(R)]", "a", kVowels, false, ""},
        MatchCase{"RewriteGroupSkipsRestLiterals", "[(R)]x", "ax", {"[R]\ta:1"}, true, "1x"},
        MatchCase{"QuestionTakesOneUmlaut", "?", "ä", {}, true, "ä"},
        MatchCase{"QuestionTakesOneCyrillicLetter", "Ж?к", "Жук", {}, true, "Жук"},
        MatchCase{"QuestionsCountCodePoints", "??", "ñu", {}, true, "ñu"},
        MatchCase{"TooFewForQuestions", "???a", "ñua", {}, false, ""},
        MatchCase{"StarOverMultiByte", "*ñ", "añ", {}, true, "añ"},
        MatchCase{"CyrillicRoot", "*(ть:)", "читать", {}, true, "чита"},
        MatchCase{"CyrillicRewriteGroup", "*[(E)]", "читать", {"[E]\tать:аю,ить:ю"}, true, "читаю"},
        MatchCase{"MultiByteGroupMembers", "[U]", "ö", {"[U]\tä,ö,ü"}, true, "ö"},
        MatchCase{"SupplementaryCharacter", "?x", "😀x", {}, true, "😀x"},
        MatchCase{"HundredStarsNestWithinBound",
                  std::string(100, '*'),
                  std::string(100, 'a'),
                  {},
                  true,
                  std::string(100, 'a')}),
    [](const auto& info) { return Show(info.param); });

struct AlternativesCase {
  const char* name;
  std::string patterns;
  std::string input;
  bool ok;
  std::string output;
};

void PrintTo(const AlternativesCase& c, std::ostream* os) {
  *os << c.patterns << " on " << c.input;
}

class AlternativesTest : public ::testing::TestWithParam<AlternativesCase> {};

// Output starts empty, so this checks only that a failure leaves nothing behind.
TEST_P(AlternativesTest, MatchAlternatives) {
  const AlternativesCase& c = GetParam();
  TTransducer transducer;
  std::string output;
  EXPECT_EQ(transducer.MatchAlternatives(c.patterns, c.input, output), c.ok);
  EXPECT_EQ(output, c.ok ? c.output : "");
}

// Patterns between bars are tried left to right and the first success wins; an empty pattern after
// the first ends the list, so "a||b" never reaches "b", while an empty first pattern is tried and
// matches only empty input.
INSTANTIATE_TEST_SUITE_P(
    Transducer, AlternativesTest,
    ::testing::Values(AlternativesCase{"SecondSucceeds", "xa|*", "b", true, "b"},
                      AlternativesCase{"FirstWins", "*|(b:c)", "b", true, "b"},
                      AlternativesCase{"NoneSucceeds", "x|y", "b", false, ""},
                      AlternativesCase{"EmptyAlternativeEndsList", "a||b", "b", false, ""},
                      AlternativesCase{"TrailingBarEndsList", "a|", "b", false, ""},
                      AlternativesCase{"EmptyFirstIsTried", "|b", "", true, ""},
                      AlternativesCase{"EmptyFirstThenNext", "|b", "b", true, "b"},
                      AlternativesCase{"BarIsNoLiteral", "a|b", "a|b", false, ""},
                      AlternativesCase{"MultiByte", "*(ar:o)|*(er:o)", "comer", true, "como"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only MatchAlternatives splits at bars; Match copies the bar as an ordinary literal.
TEST(Transducer, BarIsLiteralInMatch) {
  TTransducer transducer;
  std::string output;
  EXPECT_TRUE(transducer.Match("a|b", "a|b", output));
  EXPECT_EQ(output, "a|b");
}

// The name goes in without brackets and the text after the tab comes out: the first "[V]" line
// wins over the later one, "(E)" is a name of its own, a line with no tab gives no members, and a
// missing name returns false with the members cleared.
TEST(Transducer, FindGroup) {
  TTransducer transducer;
  transducer.SetGroups({"[V]\ta,e", "[(E)]\tx", "[V]\to", "[N]"});
  std::string members = "stale";
  EXPECT_TRUE(transducer.FindGroup("V", members));
  EXPECT_EQ(members, "a,e");
  EXPECT_TRUE(transducer.FindGroup("(E)", members));
  EXPECT_EQ(members, "x");
  EXPECT_TRUE(transducer.FindGroup("N", members));
  EXPECT_EQ(members, "");
  EXPECT_FALSE(transducer.FindGroup("E", members));
  EXPECT_EQ(members, "");
}

// Each SetGroups call replaces the whole table; an empty list leaves no group for "[V]" to match.
TEST(Transducer, SetGroupsReplacesTable) {
  TTransducer transducer;
  std::string output;
  transducer.SetGroups({"[V]\ta"});
  EXPECT_TRUE(transducer.Match("[V]", "a", output));
  transducer.SetGroups({"[V]\te"});
  EXPECT_FALSE(transducer.Match("[V]", "a", output));
  EXPECT_TRUE(transducer.Match("[V]", "e", output));
  transducer.SetGroups({});
  EXPECT_FALSE(transducer.Match("[V]", "e", output));
}

// Copying, assigning and moving carry both the group table and the step budget to the new object.
TEST(Transducer, CopyKeepsGroupsAndBudget) {
  TTransducer original;
  original.SetGroups({"[V]\ta,e"});
  original.SetStepBudget(500);
  TTransducer copy(original);
  std::string output;
  EXPECT_TRUE(copy.Match("[V]x", "ex", output));
  EXPECT_EQ(copy.StepBudget(), 500u);
  TTransducer assigned;
  assigned = original;
  EXPECT_TRUE(assigned.Match("[V]x", "ex", output));
  TTransducer moved(std::move(copy));
  EXPECT_TRUE(moved.Match("[V]x", "ax", output));
}

// A pattern, input and table that must run out of steps before any answer is reached.
struct BudgetCase {
  const char* name;
  std::string pattern;
  std::string input;
  std::vector<std::string> groups;
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class BudgetTest : public ::testing::TestWithParam<BudgetCase> {};

// A run cut short returns false with empty output and sets the flag; budget and flag belong to one
// call.
TEST_P(BudgetTest, EndsAsFailure) {
  const BudgetCase& c = GetParam();
  TTransducer transducer;
  transducer.SetGroups(c.groups);
  std::string output;
  EXPECT_FALSE(transducer.Match(c.pattern, c.input, output));
  EXPECT_TRUE(transducer.BudgetExhausted());
  EXPECT_EQ(output, "");
  // The next call starts with a fresh budget.
  EXPECT_TRUE(transducer.Match("*", "a", output));
  EXPECT_FALSE(transducer.BudgetExhausted());
}

// Nested stars and overlapping members multiply the ways to split the word, groups referring to
// themselves or to each other would expand without end, and stars nested past kMaxDepth hit the
// depth bound, which is reported like running out of steps.
INSTANTIATE_TEST_SUITE_P(
    Transducer, BudgetTest,
    ::testing::Values(
        BudgetCase{"NestedStars", "*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(60, 'a'), {}},
        BudgetCase{"StarsBeforeWildcards", "*?*?*?*?*?*?*?*?*?*?x", std::string(80, 'y'), {}},
        BudgetCase{"GroupAlternativesExplode",
                   "[A][A][A][A][A][A][A][A][A][A][A][A]b",
                   std::string(40, 'a'),
                   {"[A]\ta,aa,aaa,aaaa"}},
        BudgetCase{"SelfReferringGroup", "[L]", "x", {"[L]\t[L]x"}},
        BudgetCase{"MutuallyReferringGroups", "[A]", "x", {"[A]\t[B]", "[B]\t[A]"}},
        BudgetCase{"StarsNestDeeperThanBound",
                   std::string(TTransducer::kMaxDepth + 5, '*'),
                   std::string(TTransducer::kMaxDepth + 5, 'a'),
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One budget covers every alternative of a call: 20 steps suffice to fail "x" and match "abc" but
// not to match a 30-letter literal after "x"; the default budget lets that same call succeed.
TEST(Transducer, BudgetCoversAlternativesTogether) {
  TTransducer transducer;
  std::string output;
  transducer.SetStepBudget(20);
  EXPECT_TRUE(transducer.MatchAlternatives("x|abc", "abc", output));
  EXPECT_EQ(output, "abc");
  const std::string word(30, 'a');
  EXPECT_FALSE(transducer.MatchAlternatives("x|" + word, word, output));
  EXPECT_TRUE(transducer.BudgetExhausted());
  transducer.SetStepBudget(TTransducer::kDefaultStepBudget);
  EXPECT_TRUE(transducer.MatchAlternatives("x|" + word, word, output));
}

// A failure that ends within the budget leaves the flag clear, even after "*" has tried many
// splits of a long word.
TEST(Transducer, OrdinaryFailureIsNoBudgetExhaustion) {
  TTransducer transducer;
  std::string output;
  EXPECT_FALSE(transducer.Match("*x", std::string(200, 'a'), output));
  EXPECT_FALSE(transducer.BudgetExhausted());
}

// The matching rules read literally: every splice builds a new string. Slow but plainly right;
// the transducer must agree with it on every pattern.
class ReferenceMatcher {
 public:
  // Each line is split at its first tab into bracketed id and member text, both in UTF-32 so one
  // index is one code point; every table passed here has a tab on each line.
  explicit ReferenceMatcher(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const std::u32string text = nls::ToUtf32(line);
      const std::size_t tab = text.find(U'\t');
      m_groups.emplace_back(text.substr(0, tab), text.substr(tab + 1));
    }
  }

  // Output is cleared and matching starts with no source literals to skip.
  bool Match(const std::u32string& pattern, const std::u32string& input, std::u32string& out) {
    out.clear();
    return Run(pattern, input, 0, out);
  }

 private:
  using U = std::u32string;

  // Only the first line whose id is the name in brackets is read; its members split at commas and
  // stop at the first empty one, so "a,,e" yields only "a" and a leading comma yields none.
  std::vector<U> Members(const U& name) const {
    std::vector<U> members;
    for (const auto& [id, text] : m_groups) {
      if (id != U"[" + name + U"]") {
        continue;
      }
      std::size_t start = 0;
      for (;;) {
        const std::size_t comma = text.find(U',', start);
        U member = text.substr(start, comma == U::npos ? U::npos : comma - start);
        if (member.empty()) {
          break;
        }
        members.push_back(member);
        if (comma == U::npos) {
          break;
        }
        start = comma + 1;
      }
      break;
    }
    return members;
  }

  // p is the rest of the pattern, s the rest of the input, k how many coming literals belong to a
  // rewrite source and so match without output, and o the output so far. Success needs pattern and
  // input to run out together; a failed branch leaves o as it found it, so sibling branches start
  // from the same output.
  bool Run(const U& p, const U& s, std::size_t k, U& o) {
    if (p.empty()) {
      return s.empty();
    }
    const U saved = o;
    // A mark opens a group or rewrite only at the front and only when a closer follows; otherwise
    // it falls through to the literal check.
    const std::size_t bracket = p[0] == U'[' ? p.find(U']', 1) : U::npos;
    const std::size_t paren = p[0] == U'(' ? p.find(U')', 1) : U::npos;
    if (bracket != U::npos) {
      const U ref = p.substr(1, bracket - 1);
      const U rest = p.substr(bracket + 1);
      // "[(E)]" names group E and splices each member inside parentheses, making its pairs
      // rewrites; any other reference splices the bare member before the rest, so a member may
      // open a mark the pattern closes: "[O]V]" with O holding "[" becomes "[V]".
      const bool rewrite = !ref.empty() && ref[0] == U'(' && ref.find(U')') != U::npos;
      for (const U& m : Members(rewrite ? ref.substr(1, ref.find(U')') - 1) : ref)) {
        o = saved;
        if (Run(rewrite ? U"(" + m + U")" + rest : m + rest, s, k, o)) {
          return true;
        }
      }
      o = saved;
      return false;
    }
    if (paren != U::npos) {
      // The source runs to the first colon, or to the closer without one; the target runs from
      // there to a second colon or the closer. With no colon the target is empty, so "(ab)c" on
      // "abc" gives "c".
      const U inner = p.substr(1, paren - 1);
      const std::size_t colon = inner.find(U':');
      const U source = inner.substr(0, colon);
      U target;
      if (colon != U::npos) {
        const std::size_t second = inner.find(U':', colon + 1);
        target = inner.substr(colon + 1, second == U::npos ? U::npos : second - colon - 1);
      }
      o += target;
      // The target is written before any source is matched, and the source is spliced ahead of the
      // rest with k replaced by its length, so only its literals go unwritten while "*" and "?"
      // inside it still copy.
      if (Run(source + p.substr(paren + 1), s, source.size(), o)) {
        return true;
      }
      o = saved;
      return false;
    }
    // Shortest first, from one code point up to the whole rest; taken letters are copied even
    // while k is positive, since only literals use k.
    if (p[0] == U'*') {
      for (std::size_t n = 1; n <= s.size(); ++n) {
        o = saved + s.substr(0, n);
        if (Run(p.substr(1), s.substr(n), k, o)) {
          return true;
        }
      }
      o = saved;
      return false;
    }
    // At the end of input "?" matches nothing and the pattern goes on, so "ab?" matches "ab".
    if (p[0] == U'?') {
      if (s.empty()) {
        return Run(p.substr(1), s, k, o);
      }
      o += s[0];
      if (Run(p.substr(1), s.substr(1), k, o)) {
        return true;
      }
      o = saved;
      return false;
    }
    // A literal must equal the next input character; while k is positive it is consumed without
    // output.
    if (s.empty() || s[0] != p[0]) {
      return false;
    }
    if (k > 0) {
      --k;
    } else {
      o += p[0];
    }
    if (Run(p.substr(1), s.substr(1), k, o)) {
      return true;
    }
    o = saved;
    return false;
  }

  // Pairs of bracketed id and member text, in table order.
  std::vector<std::pair<U, U>> m_groups;
};

// Random patterns of the given pieces, read by the transducer and literally; with
// `rewriteEnds`, most patterns end as check rules do: a rewrite and letters after it.
void ExpectAgreementOnRandomPatterns(const std::vector<std::string>& groups,
                                     std::u32string_view letters,
                                     const std::vector<std::u32string>& references,
                                     bool rewriteEnds, std::uint32_t seed) {
  // The input modulus is one short of this view's size, so inputs hold only "a" and "b"; "ñ"
  // appears only in patterns.
  const std::u32string_view inputLetters = U"abñ";
  std::mt19937 random(seed);
  TTransducer transducer;
  transducer.SetGroups(groups);
  ReferenceMatcher reference(groups);
  // 20000 patterns of up to eleven pieces, about one in five a group reference and the rest single
  // characters, pattern marks included, so brackets and parentheses pair up in random ways.
  for (int i = 0; i < 20000; ++i) {
    std::u32string pattern;
    for (int n = static_cast<int>(random() % 12); n > 0; --n) {
      if (random() % 5 == 0) {
        pattern += references[random() % references.size()];
      } else {
        pattern += letters[random() % letters.size()];
      }
    }
    // Three in four patterns then get a rewrite of up to two input letters, a colon three times in
    // four, up to two target characters, and up to two input letters after it.
    if (rewriteEnds && random() % 4 != 0) {
      pattern += U'(';
      for (int n = static_cast<int>(random() % 3); n > 0; --n) {
        pattern += inputLetters[random() % inputLetters.size()];
      }
      if (random() % 4 != 0) pattern += U':';
      for (int n = static_cast<int>(random() % 3); n > 0; --n) {
        pattern += letters[random() % letters.size()];
      }
      pattern += U')';
      for (int n = static_cast<int>(random() % 3); n > 0; --n) {
        pattern += inputLetters[random() % inputLetters.size()];
      }
    }
    std::u32string input;
    for (int n = static_cast<int>(random() % 8); n > 0; --n) {
      input += inputLetters[random() % (std::size(inputLetters) - 1)];
    }
    // The reference answer is worked out in UTF-32 and compared after conversion; ASSERT stops at
    // the first disagreement and prints the pattern and input.
    std::u32string expected;
    const bool expectedOk = reference.Match(pattern, input, expected);
    std::string output;
    const bool ok = transducer.Match(nls::ToUtf8(pattern), nls::ToUtf8(input), output);
    ASSERT_EQ(ok, expectedOk) << nls::ToUtf8(pattern) << " on " << nls::ToUtf8(input);
    ASSERT_EQ(output, expectedOk ? nls::ToUtf8(expected) : "")
        << nls::ToUtf8(pattern) << " on " << nls::ToUtf8(input);
  }
}

TEST(Transducer, AgreesWithLiteralReadingOnRandomPatterns) {
  // Groups whose members leave brackets open or close them early, so splices matter.
  const std::vector<std::string> groups = {"[V]\ta,ñ,b",  "[E]\ta:x,ab:y,ñ:", "[O]\t[",
                                           "[P]\t(a:",    "[Q]\ta)b,a",       "[(E)]\ta",
                                           "[R]\t[V]a,*b"};
  // The seed is fixed, so a failure repeats with the same patterns; "[(Q)]" wraps members such as
  // "a)b" in parentheses, closing the rewrite early.
  ExpectAgreementOnRandomPatterns(groups, U"abñ[]():*?VE",
                                  {U"[V]", U"[(E)]", U"[O]", U"[P]", U"[Q]", U"[R]", U"[(Q)]"},
                                  false, 20240611);
}

// Patterns that end as check rules end ("[Z]ten(er:)"): an input without the letters they
// need at its end is refused before matching, and the answer must stay the same.
TEST(Transducer, AgreesWithLiteralReadingOnRuleEndings) {
  // The first table's members hold only letters and rewrite pairs; the second's open or close
  // marks, so spliced text reshapes a rule's ending and the answer must still match the reference.
  const std::vector<std::string> plain = {"[V]\ta,ñ,b", "[E]\ta:x,ab:y,ñ:", "[W]\tab,b"};
  ExpectAgreementOnRandomPatterns(plain, U"abñ[]():*?",
                                  {U"[V]", U"[(E)]", U"[W]", U"[(W)]"}, true, 7);
  const std::vector<std::string> open = {"[V]\ta,ñ,b", "[P]\t(a:", "[Q]\ta)b,a", "[O]\t["};
  ExpectAgreementOnRandomPatterns(open, U"abñ[]():*?", {U"[V]", U"[P]", U"[Q]", U"[O]"}, true,
                                  11);
}

TEST(Transducer, RuleEndingDecidesAsMatchingWould) {
  TTransducer transducer;
  transducer.SetGroups({"[Z]\tman,re"});
  std::string output;
  // Z supplies "man", "ten" is copied and "er" consumed without output, giving "manten";
  // "mantenar" lacks the ending, and "er" alone leaves no letters for a Z member.
  EXPECT_TRUE(transducer.Match("[Z]ten(er:)", "mantener", output));
  EXPECT_EQ(output, "manten");
  EXPECT_FALSE(transducer.Match("[Z]ten(er:)", "mantenar", output));
  EXPECT_FALSE(transducer.Match("[Z]ten(er:)", "er", output));
  EXPECT_TRUE(transducer.Match("*(ar:o)", "hablar", output));
  EXPECT_EQ(output, "hablo");
  EXPECT_FALSE(transducer.Match("*(a:b)r", "ar", output));  // "*" takes a letter at least
  EXPECT_TRUE(transducer.Match("*(a:b)r", "xar", output));
  EXPECT_EQ(output, "xbr");
  // A "*" before a tail of fixed length takes what that tail leaves.
  EXPECT_TRUE(transducer.Match("*(:ado)", "habl", output));
  EXPECT_EQ(output, "hablado");
  // "*" first tries "q", "qu" and "que", whose later letters do not fit, then succeeds with
  // "quer": "e" becomes "ie", "r" is copied and the final "a" is dropped, giving "querier".
  EXPECT_TRUE(transducer.Match("*(e:ie)r(a:)", "querera", output));
  EXPECT_EQ(output, "querier");
  EXPECT_FALSE(transducer.Match("*(ar:)", "ar", output));
  // "(" left open before the rewrite closes on its ")": the tail is no ending of its own.
  EXPECT_TRUE(transducer.Match("a(b(c:d)", "ab(c", output));
  // "a" is copied, and the rewrite's source is "b(c" with target "d", so three literals are
  // consumed and only "d" is written.
  EXPECT_EQ(output, "ad");
}

// Random lists of patterns that begin and end as check rules do: every pattern the index
// leaves out must fail on the input without running out of steps, so trying only the
// candidates, in their order, gives the answers trying every pattern gives.
void ExpectIndexLeavesOutOnlyFailures(const std::vector<std::string>& groups, std::size_t budget,
                                      std::uint32_t seed) {
  // Unlike the agreement test, plain text below draws from all three input letters, so "ñ" does
  // reach the inputs.
  const std::u32string_view letters = U"abñ[]():*?";
  const std::u32string_view inputLetters = U"abñ";
  const std::vector<std::u32string> references = {U"[V]", U"[(E)]", U"[W]", U"[P]"};
  std::mt19937 random(seed);
  // Gives fewer than most input letters, possibly none.
  const auto plain = [&](int most) {
    std::u32string text;
    for (int n = static_cast<int>(random() % most); n > 0; --n) {
      text += inputLetters[random() % inputLetters.size()];
    }
    return text;
  };
  TTransducer transducer;
  transducer.SetGroups(groups);
  transducer.SetStepBudget(budget);
  std::size_t leftOut = 0;
  // 200 lists of 30 patterns: up to two plain letters, a leading rewrite half the time, up to five
  // random pieces, a closing rewrite two times in three, then up to two plain letters.
  for (int list = 0; list < 200; ++list) {
    std::vector<std::string> patterns;
    for (int i = 0; i < 30; ++i) {
      std::u32string pattern = plain(3);
      if (random() % 2 == 0)
        pattern += U"(" + plain(4) + (random() % 4 ? U":" : U"") + plain(2) + U")";
      for (int n = static_cast<int>(random() % 6); n > 0; --n) {
        if (random() % 4 == 0) {
          pattern += references[random() % references.size()];
        } else {
          pattern += letters[random() % letters.size()];
        }
      }
      if (random() % 3 != 0) pattern += U"(" + plain(3) + U":" + plain(2) + U")";
      pattern += plain(3);
      patterns.push_back(nls::ToUtf8(pattern));
    }
    // The index must hold one entry per pattern, whatever it can learn about each.
    TTransducer::TPatternIndex index;
    transducer.IndexPatterns(patterns, index);
    ASSERT_EQ(index.Size(), patterns.size());
    // Inputs alternate between at most 5 and at most 23 letters, so both short words and words
    // long enough to strain small budgets are tried.
    for (int word = 0; word < 20; ++word) {
      const std::string input = nls::ToUtf8(plain(word % 2 == 0 ? 6 : 24));
      std::vector<std::uint32_t> candidates;
      transducer.Candidates(index, input, candidates);
      ASSERT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
      ASSERT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end());
      // Walks the sorted candidates alongside every pattern number: each skipped pattern must fail
      // without running out of steps, and the check after the loop proves no candidate number lies
      // beyond the list.
      std::size_t next = 0;
      for (std::uint32_t i = 0; i < patterns.size(); ++i) {
        if (next < candidates.size() && candidates[next] == i) {
          ++next;
          continue;
        }
        ++leftOut;
        std::string output;
        ASSERT_FALSE(transducer.Match(patterns[i], input, output))
            << patterns[i] << " on " << input;
        ASSERT_FALSE(transducer.BudgetExhausted()) << patterns[i] << " on " << input;
      }
      ASSERT_EQ(next, candidates.size());
    }
  }
  EXPECT_GT(leftOut, 10000u);  // the index does leave patterns out
}

// Each run uses its own seed, so the budgets meet different pattern lists.
TEST(Transducer, PatternIndexLeavesOutOnlyFailures) {
  const std::vector<std::string> plain = {"[V]\ta,ñ,b", "[E]\ta:x,ab:y,ñ:", "[W]\tab,b",
                                          "[P]\t*a,b"};
  ExpectIndexLeavesOutOnlyFailures(plain, TTransducer::kDefaultStepBudget, 3);
  // A small budget: longer words may run out of steps, and are tried whatever they end with.
  ExpectIndexLeavesOutOnlyFailures(plain, 60, 5);
  ExpectIndexLeavesOutOnlyFailures(plain, 200, 7);
  ExpectIndexLeavesOutOnlyFailures(plain, 6, 9);
  // Members that open brackets: no ending is known, only beginnings.
  const std::vector<std::string> open = {"[V]\ta,ñ,b", "[E]\t(a:", "[W]\ta)b,a", "[P]\t["};
  ExpectIndexLeavesOutOnlyFailures(open, TTransducer::kDefaultStepBudget, 13);
}

// "*" is a candidate for each input here, even the empty one it cannot match; 1 needs the
// beginning "zurück", 2 the ending "en", 3 a Z beginning ("ver" or "ab", the trailing empty member
// ends the list) and the ending "essen", 4 the beginning "rat", 5 the ending "eln". So "vergessen"
// keeps 0, 2 and 3.
TEST(Transducer, PatternIndexByBeginningAndEnding) {
  TTransducer transducer;
  transducer.SetGroups({"[Z]\tver,ab,", "[ON]\ts,t"});
  const std::vector<std::string> rules = {"*",           "(zurück:)[ON]??*", "*(en:)",
                                          "[Z]ess(en:)", "rat(en:)",         "*(eln:el)"};
  TTransducer::TPatternIndex index;
  transducer.IndexPatterns(rules, index);
  std::vector<std::uint32_t> candidates;
  transducer.Candidates(index, "vergessen", candidates);
  EXPECT_EQ(candidates, (std::vector<std::uint32_t>{0, 2, 3}));
  transducer.Candidates(index, "zurückstellen", candidates);
  EXPECT_EQ(candidates, (std::vector<std::uint32_t>{0, 1, 2}));
  transducer.Candidates(index, "raten", candidates);
  EXPECT_EQ(candidates, (std::vector<std::uint32_t>{0, 2, 4}));
  transducer.Candidates(index, "", candidates);
  EXPECT_EQ(candidates, (std::vector<std::uint32_t>{0}));
  // New groups make the index stale: every pattern is a candidate until it is made again.
  transducer.SetGroups({"[Z]\tver"});
  EXPECT_FALSE(transducer.IsCurrent(index));
  transducer.Candidates(index, "raten", candidates);
  EXPECT_EQ(candidates, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
  // Indexing again after new groups makes the index current, and a copy of the transducer accepts
  // it too.
  transducer.SetStepBudget(100);
  transducer.IndexPatterns(rules, index);
  EXPECT_TRUE(transducer.IsCurrent(index));
  const TTransducer copy(transducer);
  EXPECT_TRUE(copy.IsCurrent(index));
}

}  // namespace
}  // namespace flexel
