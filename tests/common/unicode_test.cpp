/*
 * Checks the text helpers in flexel_unicode.h against fixed tables. The tables cover WideReplace
 * through a parameterized suite, HtmlEntities over single characters and one long text, lead-byte
 * lengths, boundary characters and two text comparisons. Each row of the WideReplace suite carries
 * its own name, which becomes the test name, so a failure points at one case.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/flexel_unicode.h"

namespace flexel {
namespace {

struct ReplaceCase {
  const char* name;
  std::string s;
  std::string pattern;
  std::string replacement;
  bool wholeWord;
  int options;
  std::string expected;
};

// gtest calls PrintTo to show a failing parameter; printing only the input and the pattern keeps
// that output short and readable.
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.s << " / " << c.pattern; }

class WideReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(WideReplaceTest, Replaces) {
  const ReplaceCase& c = GetParam();
  // The option bits act as flags: 0 replaces only the first match, kReplaceAll replaces every
  // match, and kIgnoreCase folds letter case.
  EXPECT_EQ(WideReplace(c.s, c.pattern, c.replacement, c.wholeWord, c.options), c.expected);
}

// Combined once so that the case-insensitive rows below stay short.
constexpr int kAllIgnoreCase = kReplaceAll | kIgnoreCase;

// After a replacement, the search resumes past the inserted text, so "aa" with a→ba gives "baba".
// An empty pattern leaves the text as it is. A whole-word match needs a boundary, such as a blank,
// punctuation or the text's end, on both sides, so "catcat" and "ñus" stay untouched. The lambda
// turns each row's name into its test name, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Unicode, WideReplaceTest,
    ::testing::Values(
        ReplaceCase{"FirstOnly", "a-b-c", "-", "+", false, 0, "a+b-c"},
        ReplaceCase{"All", "a-b-c", "-", "+", false, kReplaceAll, "a+b+c"},
        ReplaceCase{"NoRescanOfReplacement", "aa", "a", "ba", false, kReplaceAll, "baba"},
        ReplaceCase{"NotFound", "abc", "x", "y", false, kReplaceAll, "abc"},
        ReplaceCase{"EmptyPattern", "abc", "", "y", false, kReplaceAll, "abc"},
        ReplaceCase{"CaseMattersByDefault", "Hola hola", "hola", "x", false, kReplaceAll, "Hola x"},
        ReplaceCase{"IgnoreCaseKeepsUnmatchedText", "Hola HOLA, hOLa!", "hola", "adiós", false,
                    kAllIgnoreCase, "adiós adiós, adiós!"},
        ReplaceCase{"IgnoreCaseBeyondAscii", "Кот и КОТ, ÄRGER", "кот", "пёс", false,
                    kAllIgnoreCase, "пёс и пёс, ÄRGER"},
        ReplaceCase{"IgnoreCaseUmlaut", "ÄRGER ärger", "ärger", "x", false, kAllIgnoreCase, "x x"},
        ReplaceCase{"WholeWordSkipsPartOfWord", "concat", "cat", "dog", true, kReplaceAll,
                    "concat"},
        ReplaceCase{"WholeWordBlanksAndPunctuation", "cat catalog (cat) ¿cat? cat.", "cat", "dog",
                    true, kReplaceAll, "dog catalog (dog) ¿dog? dog."},
        ReplaceCase{"WholeWordFirstOnlySearchesOn", "concat cat cat", "cat", "dog", true, 0,
                    "concat dog cat"},
        ReplaceCase{"WholeWordJoinedOccurrences", "catcat cat", "cat", "dog", true, kReplaceAll,
                    "catcat dog"},
        ReplaceCase{"WholeWordMultiByte", "ñu ñus ñu", "ñu", "gnu", true, kReplaceAll,
                    "gnu ñus gnu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Unicode, HtmlEntities) {
  struct Row {
    const char* name;
    std::string s;
    std::string expected;
  };
  // ASCII passes through unescaped, even <, > and &. Characters from ß to ÿ get named entities.
  // Other code points above 0x80, including Ü, Þ and the no-break space, become decimal
  // references. U+0080 is copied as it is, and an embedded NUL ends the output.
  const Row rows[] = {
      {"AsciiCopied", "a<b>&", "a<b>&"},
      {"NamedSmall", "ü", "&uuml;"},
      {"NamedFirst", "ß", "&szlig;"},
      {"NamedLast", "ÿ", "&yuml;"},
      {"NamedDivide", "÷", "&divide;"},
      {"UpperCaseLatinNumbered", "Ü", "&#220;"},
      {"BelowNamedRange", "Þ", "&#222;"},
      {"NoBreakSpace", "\u00A0", "&#160;"},
      {"Code128Copied", "\u0080", "\u0080"},
      {"Euro", "€", "&#8364;"},
      {"Supplementary", "😀", "&#128512;"},
      {"Cyrillic", "Жук", "&#1046;&#1091;&#1082;"},
      {"StopsAtNul", std::string("ab\0cd", 5), "ab"},
  };
  for (const Row& row : rows) {
    // The rows share one test, so the trace names the row behind any failure.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(HtmlEntities(row.s), row.expected);
  }
}

TEST(Unicode, HtmlEntitiesConvertsLongTextWhole) {
  std::string text;
  // 70000 two-byte ü make an input of 140000 bytes, with € placed last, so losing any tail of the
  // text shows in the checks below.
  for (int i = 0; i < 70000; ++i) {
    text += "ü";
  }
  text += "€";
  const std::string html = HtmlEntities(text);
  // 70000 × 6 bytes of "&uuml;" plus 7 bytes of "&#8364;" give 420007 bytes.
  EXPECT_EQ(html.size(), 70000 * std::string("&uuml;").size() + std::string("&#8364;").size());
  EXPECT_EQ(html.substr(html.size() - 7), "&#8364;");
}

TEST(Unicode, Utf8SequenceLengthOfALeadByte) {
  // Tested edges: ASCII gives 1, continuation bytes 0x80–0xBF give 1, 0xC3–0xDF give 2, 0xE2–0xEF
  // give 3, 0xF0–0xF7 give 4, and 0xF8–0xFF fall back to 1.
  const std::pair<unsigned char, std::size_t> rows[] = {
      {'a', 1},  {0x80, 1}, {0xBF, 1}, {0xC3, 2}, {0xDF, 2}, {0xE2, 3},
      {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 1}, {0xFF, 1}};
  for (const auto& [lead, length] : rows) EXPECT_EQ(Utf8SequenceLength(lead), length) << int(lead);
}

TEST(Unicode, BoundaryCharacter) {
  // NUL, a space and ¡ count as boundaries; letters beyond ASCII such as ñ and Ж do not.
  EXPECT_TRUE(IsBoundaryCharacter(0));
  EXPECT_TRUE(IsBoundaryCharacter(U' '));
  EXPECT_TRUE(IsBoundaryCharacter(U'¡'));
  EXPECT_FALSE(IsBoundaryCharacter(U'ñ'));
  EXPECT_FALSE(IsBoundaryCharacter(U'Ж'));
}

TEST(Unicode, CompareText) {
  // Both comparisons return -1, 0 or 1 and ignore case, also for accented capitals such as Ä and
  // Ñ.
  EXPECT_EQ(CompareTextWinNT("ÄPFEL", "äpfel", 0x0407), 0);
  EXPECT_EQ(CompareTextWinNT("apfel", "Äpfel", 0x0407), -1);
  EXPECT_EQ(CompareTextWin95("Zug", "apfel", 0x0407), 1);
  EXPECT_EQ(CompareTextWin95("ÑANDÚ", "ñandú", 0x0C0A), 0);
}

}  // namespace
}  // namespace flexel
