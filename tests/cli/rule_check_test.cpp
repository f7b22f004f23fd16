// The findings of the rule file checker, one table row per finding, on words made up here.

#include "cli/rule_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flexel::cli {
namespace {

// Builds a CheckWord with its pattern and one "Present" cell per form, with rows numbered from 1,
// each cell taking 1 and true as its other values; the two braced members are left empty.
CheckWord Word(std::string word, int pattern, std::vector<std::string> present) {
  CheckWord out{std::move(word), pattern, {}, {}};
  int row = 0;
  for (std::string& form : present) {
    out.cells.push_back({"Present", ++row, 1, std::move(form), true});
  }
  return out;
}

// Flattens each finding to "kind word row form" so that whole lists compare as strings; an empty
// form leaves a trailing space, as in "empty cambiare 1 ".
std::vector<std::string> Kinds(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const Finding& finding : findings) {
    out.push_back(std::string(FindingName(finding.kind)) + " " + finding.word + " " +
                  std::to_string(finding.row) + " " + finding.form);
  }
  return out;
}

struct Case {
  const char* name;
  std::vector<CheckWord> words;
  std::vector<std::string> expected;
};

class RuleCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(RuleCheckTest, FindsWhatATeacherWouldMark) {
  const Case& c = GetParam();
  // Default CheckFacts carry no rules, code patterns or letter tables, so only findings drawn from
  // the words themselves can appear.
  EXPECT_EQ(Kinds(CheckConjugations(c.words, CheckFacts{})), c.expected) << c.name;
}

// Each case expects one string per finding: placeholders such as "%root%" or a stray "#" are
// leftovers, an empty cell is reported against a pattern that gives a form, a form that equals the
// word or starts with all of it counts as a bare infinitive, and a letter from another script
// among Latin or Hangul ones is foreign.
INSTANTIATE_TEST_SUITE_P(
    Findings, RuleCheckTest,
    ::testing::Values(
        Case{"clean",
             {Word("parlare", 1, {"parlo", "parli"}), Word("amare", 1, {"amo", "ami"})},
             {}},
        Case{"leftover",
             {Word("parlare", 1, {"parlo", "%root%i"}), Word("amare", 1, {"amo", "ami#q"})},
             {"leftover parlare 2 %root%i", "leftover amare 2 ami#q"}},
        Case{"empty where the pattern gives a form",
             {Word("parlare", 1, {"parlo", "parli"}), Word("cambiare", 1, {"", "cambi"})},
             {"empty cambiare 1 "}},
        Case{"repeated ending",
             {Word("avere", 2, {"hoo", "hai"}), Word("staubsaugen", 3, {"staubsauge", "staubsaugteen"}),
              Word("leer", 4, {"leo", "lee"})},
             {"repeated-ending avere 1 hoo", "repeated-ending staubsaugen 2 staubsaugteen"}},
        Case{"bare infinitive",
             {Word("parlare", 1, {"parlo", "parli"}), Word("amare", 1, {"amo", "ami"}),
              Word("cantare", 1, {"cantare", "canti"})},
             {"bare-infinitive cantare 1 cantare"}},
        Case{"word kept before an ending",
             {Word("parlare", 1, {"parlo", "parli"}), Word("amare", 1, {"amo", "ami"}),
              Word("cambiare", 1, {"cambiareo", "cambi"})},
             {"bare-infinitive cambiare 1 cambiareo"}},
        Case{"foreign letter",
             {Word("gehen", 1, {"gehe", "gehst"}), Word("laufen", 1, {"laufe", "läufѕt"})},
             {"foreign-letter laufen 2 läufѕt"}},
        Case{"loose Hangul letters",
             {Word("공부하다", 1, {"공부해요", "고ᄂᄀ부해요"})},
             {"foreign-letter 공부하다 2 고ᄂᄀ부해요"}},
        Case{"repeated alternative",
             {Word("pagar", 1, {"pago", "pagas;pagas"})},
             {"repeated-alternative pagar 2 pagas;pagas"}},
        Case{"same shapes as another pattern",
             {Word("hablar", 1, {"hablo", "hablas"}), Word("cantar", 1, {"canto", "cantas"}),
              Word("llegar", 5, {"llego", "llegas"}), Word("pagar", 5, {"pago", "pagás"})},
             {"same-pattern llegar 0 "}}),
    [](const auto& info) {
      // gtest test names may hold only letters, digits and underscores, so spaces become '_'; the
      // cast to unsigned char keeps isalnum defined for bytes above 127.
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(RuleCheckRules, UnusedRuleAndPattern) {
  CheckFacts facts;
  // Word pattern 7 reaches pattern 1 through the parent link, so rule 1 is used; rule 2's pattern
  // 5 has no word, and among the code patterns only 6 has neither a word nor a rule.
  facts.rules = {{1, "*(ar:)", 1}, {2, "*g(ar:)", 5}, {3, "*", 0}};
  facts.parent = {{7, 1}};
  facts.codePatterns = {1, 5, 6, 7};
  const std::vector<CheckWord> words = {Word("hablar", 7, {"hablo"})};
  EXPECT_EQ(Kinds(CheckConjugations(words, facts)),
            (std::vector<std::string>{"unused-rule  0 *g(ar:)", "unused-rule  0 "}));
  const std::vector<Finding> findings = CheckConjugations(words, facts);
  ASSERT_EQ(findings.size(), 2U);
  EXPECT_EQ(findings[0].message, "check rule 2 gives pattern 5, which no listed word has");
  EXPECT_EQ(findings[1].message, "pattern 6 has code, but no listed word and no check rule uses it");
}

TEST(RuleCheckRules, LetterTheTransliterationDropsIsForeign) {
  CheckFacts facts;
  // The table holds an uppercase 'L' but no lowercase 'l', so only "'ilhada" is reported, while
  // "'iLhada" passes.
  facts.imeLetters = {U'\'', U'i', U'L', U'h', U'a', U'd'};
  const std::vector<CheckWord> words = {Word("'iLhada", 1, {"x"}), Word("'ilhada", 1, {"y"})};
  const std::vector<Finding> findings = CheckConjugations(words, facts);
  ASSERT_EQ(findings.size(), 1U);
  EXPECT_EQ(findings[0].word, "'ilhada");
  EXPECT_EQ(findings[0].message,
            "the letter \"l\" is not in the transliteration table, which drops it");
}

TEST(RuleCheckRules, CrossReferenceOfAGroupIsALeftover) {
  CheckFacts facts;
  // Because "ausiliari" is a listed part of speech, the text "ausiliari(1,5)" inside a form counts
  // as left over.
  facts.partsOfSpeech = {"verbs", "ausiliari"};
  const std::vector<CheckWord> words = {Word("parlare", 1, {"ausiliari(1,5) parlato"})};
  EXPECT_EQ(Kinds(CheckConjugations(words, facts)),
            (std::vector<std::string>{"leftover parlare 1 ausiliari(1,5) parlato"}));
}

}  // namespace
}  // namespace flexel::cli
