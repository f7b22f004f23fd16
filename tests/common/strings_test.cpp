/*
 * Pins down by example how the flexel string helpers behave: picking fields and items out of
 * separated text, finding and replacing the last occurrence counted in code points, taking or
 * removing text between marks, numbering letter codes, parsing hex, escaping for markup, splitting
 * lines and searching without regard to ASCII case. The parameterized suites use each case's name
 * as its test name, so a failure names the edge it covers.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/flexel_strings.h"

namespace flexel {
namespace {

// k is the zero-based field number, so 1 picks "b" out of a, b, c joined by tabs; d is the
// separator, which may be several bytes.
struct FieldCase {
  const char* name;
  int k;
  std::string d;
  std::string s;
  std::string expected;
};

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, Field) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(Field(c.k, c.d, c.s), c.expected);
}

// A number past the last field gives an empty string; a multi-byte separator must match whole, so
// "b:c" keeps its lone colon; an empty separator never occurs, so field 1 is empty; a negative
// number reads as the first field.
INSTANTIATE_TEST_SUITE_P(Strings, FieldTest,
                         ::testing::Values(FieldCase{"TabMiddle", 1, "\t", "a\tb\tc", "b"},
                                           FieldCase{"TabLast", 2, "\t", "a\tb\tc", "c"},
                                           FieldCase{"TabBeyondEnd", 5, "\t", "a\tb\tc", ""},
                                           FieldCase{"TenseIdBeforeBar", 0, "|", "7|", "7"},
                                           FieldCase{"AfterLastBar", 1, "|", "7|", ""},
                                           FieldCase{"EmptyText", 0, "\t", "", ""},
                                           FieldCase{"NoSeparatorWholeText", 0, ";", "abc", "abc"},
                                           FieldCase{"LongSeparator", 1, "::", "a::b:c::d", "b:c"},
                                           FieldCase{"EmptyFields", 2, "\t", "\t\tx\t", "x"},
                                           FieldCase{"MultiByteField", 1, "\t", "ñandú\tЖук\t😀",
                                                     "Жук"},
                                           FieldCase{"MultiByteSeparator", 1, "·", "a·ñ·c", "ñ"},
                                           FieldCase{"EmptySeparatorNeverOccurs", 1, "", "abc", ""},
                                           FieldCase{"NegativeIsFirst", -1, "\t", "a\tb", "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

// SlashItem counts from 1 and sees an item only where a slash ends it; index 0 or below gives the
// first item, and the empty item between two slashes comes back empty.
TEST(Strings, SlashItemAndCount) {
  EXPECT_EQ(SlashItem("a/b/c/", 2), "b");
  EXPECT_EQ(SlashItem("a/b/c/", 3), "c");
  EXPECT_EQ(SlashItem("a/b/c/", 4), "");
  EXPECT_EQ(SlashItem("a/b", 2), "");  // unterminated
  EXPECT_EQ(SlashItem("a/b/", 0), "a");
  EXPECT_EQ(SlashItem("a/b/", -3), "a");
  EXPECT_EQ(SlashItem("//x/", 2), "");
  EXPECT_EQ(SlashItem("ich laufe/du läufst/", 2), "du läufst");
  EXPECT_EQ(SlashCount("a/b/c/"), 3);
  EXPECT_EQ(SlashCount(""), 0);
}

// SemicolonCount of empty text is 1, where SlashCount gives 0.
TEST(Strings, SemicolonItemAndCount) {
  EXPECT_EQ(SemicolonItem("sea;fuera", 2), "fuera");
  EXPECT_EQ(SemicolonItem("sea;fuera", 1), "sea");
  EXPECT_EQ(SemicolonItem("sea", 1), "sea");  // the appended "/" ends the last item
  EXPECT_EQ(SemicolonItem("sea", 2), "");
  EXPECT_EQ(SemicolonCount("sea;fuera"), 2);
  EXPECT_EQ(SemicolonCount(""), 1);
}

// LastPos gives the 1-based code-point position of the last occurrence, or 0 when the needle is
// absent or empty: the last hyphen of "x-y-z" sits at zero-based index 3, giving 4.
TEST(Strings, LastPosAndReplaceLast) {
  EXPECT_EQ(LastPos("-", "x-y-z"), 4);
  EXPECT_EQ(LastPos("q", "x-y-z"), 0);
  EXPECT_EQ(LastPos("", "abc"), 0);
  EXPECT_EQ(LastPos("ú", "ñandú"), 5);  // code points, not bytes
  EXPECT_EQ(LastPos("к", "Жук и кот"), 7);
  // Only the last occurrence is replaced; an empty needle appends the replacement at the end.
  EXPECT_EQ(ReplaceLast("x-y-z", "-", "+"), "x-y+z");
  EXPECT_EQ(ReplaceLast("x-y-z", "", "!"), "x-y-z!");
  EXPECT_EQ(ReplaceLast("x-y-z", "#", "+"), "x-y-z");
  EXPECT_EQ(ReplaceLast("äöäö", "ä", "ae"), "äöaeö");
}

// Between uses the first open and the first close mark and succeeds only when that close follows
// that open. A close before the open fails, as does a missing mark or the same character for both
// marks.
TEST(Strings, Between) {
  struct Row {
    const char* name;
    std::string s;
    char32_t open;
    char32_t close;
    bool found;
    std::string inner;
  };
  const Row rows[] = {
      {"Simple", "ab(cd)ef(g)", U'(', U')', true, "cd"},
      {"Empty", "x()", U'(', U')', true, ""},
      {"CloseFirst", "a)b(c)", U'(', U')', false, ""},
      {"NoClose", "a(b", U'(', U')', false, ""},
      {"NoOpen", "ab)", U'(', U')', false, ""},
      {"SameCharacter", "a|b|c", U'|', U'|', false, ""},
      {"MultiByteMarks", "x«ñandú»y", U'«', U'»', true, "ñandú"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Preset so each row proves Between writes the inner text, clearing it on failure.
    std::string inner = "stale";
    EXPECT_EQ(Between(row.s, row.open, row.close, inner), row.found);
    EXPECT_EQ(inner, row.inner);
  }
}

// Removes from the first open mark through the first close mark, marks included, when that close
// follows that open: in "a{{x}b}}" the single brace does not close, so all after "a" goes.
TEST(Strings, RemoveBetween) {
  EXPECT_EQ(RemoveBetween("ab(cd)ef(g)", "(", ")"), "abef(g)");
  EXPECT_EQ(RemoveBetween("a)b(c)", "(", ")"), "a)b(c)");
  EXPECT_EQ(RemoveBetween("a{{x}}b", "{{", "}}"), "ab");
  EXPECT_EQ(RemoveBetween("x«ñ»y", "«", "»"), "xy");
  EXPECT_EQ(RemoveBetween("a{{x}b}}", "{{", "}}"), "a");
  EXPECT_EQ(RemoveBetween("a}}b{{c}}", "{{", "}}"), "a}}b{{c}}");
  EXPECT_EQ(RemoveBetween("abc", "", ")"), "abc");
}

// Only the first character counts: underscore is 0, a to z are 1 to 26, anything else or empty
// text is -1.
TEST(Strings, LetterValueAndCodeIndex) {
  EXPECT_EQ(LetterValue("_"), 0);
  EXPECT_EQ(LetterValue("a"), 1);
  EXPECT_EQ(LetterValue("zulu"), 26);
  EXPECT_EQ(LetterValue("A"), -1);
  EXPECT_EQ(LetterValue("ñ"), -1);
  EXPECT_EQ(LetterValue(""), -1);
  // A code of three to five characters reads as a base-27 number, last character lowest: "deu_" is
  // 4*19683 + 5*729 + 21*27 + 0 = 82944.
  EXPECT_EQ(CodeIndex("abc"), 1 * 729 + 2 * 27 + 3);
  EXPECT_EQ(CodeIndex("deu_"), 4 * 19683 + 5 * 729 + 21 * 27 + 0);
  EXPECT_EQ(CodeIndex("zzzzz"), 26 * 531441 + 26 * 19683 + 26 * 729 + 26 * 27 + 26);
  EXPECT_EQ(CodeIndex("ab"), -1);
  EXPECT_EQ(CodeIndex("abcdef"), -1);
  // A character outside "_a".."z" would give another code's number.
  EXPECT_EQ(CodeIndex("abC"), -1);
  EXPECT_EQ(CodeIndex("añ"), -1);
}

// Counts code points from the end; a count beyond the length gives the whole text, zero or below
// gives nothing.
TEST(Strings, RightStr) {
  EXPECT_EQ(RightStr("hablar", 2), "ar");
  EXPECT_EQ(RightStr("ñandú", 2), "dú");
  EXPECT_EQ(RightStr("ab", 5), "ab");
  EXPECT_EQ(RightStr("ab", 0), "");
  EXPECT_EQ(RightStr("ab", -1), "");
}

TEST(Strings, HexToInt) {
  EXPECT_EQ(HexToInt("FF"), 255);
  EXPECT_EQ(HexToInt("00ff80"), 0xFF80);
  EXPECT_EQ(HexToInt("aB"), 0xAB);
  EXPECT_EQ(HexToInt("ABC"), 0);  // odd length
  EXPECT_EQ(HexToInt(""), 0);
  EXPECT_EQ(HexToInt("G0"), 0);
}

// <, > and quotes become entities, but & is left as it is, unlike MarkupEscape.
TEST(Strings, HtmlEscape) {
  EXPECT_EQ(HtmlEscape("<a href=\"x\">&amp;</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
  EXPECT_EQ(HtmlEscape("ñ & ü"), "ñ & ü");
}

// CR LF, LF and a lone CR each end a line; a final line end adds no empty line.
TEST(Strings, SplitTextLinesByEveryLineEnd) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTextLines("a\r\n\r\nb\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitTextLines(""), Lines{});
  EXPECT_EQ(SplitTextLines("\n"), (Lines{""}));
}

// Escaping & first keeps the new entities from being escaped again, while an & already in the text
// becomes "&amp;amp;".
TEST(Strings, MarkupEscapeEscapesAmpersandFirst) {
  EXPECT_EQ(MarkupEscape("Tom & Jerry <\"&amp;\">"),
            "Tom &amp; Jerry &lt;&quot;&amp;amp;&quot;&gt;");
  EXPECT_EQ(MarkupEscape("ñ ü 学"), "ñ ü 学");
  std::string out = "x";
  AppendMarkupEscaped(out, "<b>");
  EXPECT_EQ(out, "x&lt;b&gt;");
}

struct FindNoCaseCase {
  const char* name;
  std::string text;
  std::string what;
  std::size_t from;
  std::size_t expected;
};

class FindNoCaseTest : public ::testing::TestWithParam<FindNoCaseCase> {};

TEST_P(FindNoCaseTest, FirstPositionFromStart) {
  const FindNoCaseCase& c = GetParam();
  EXPECT_EQ(FindNoCase(c.text, c.what, c.from), c.expected);
  // ContainsNoCase takes no offset, so it gets the text cut at from.
  EXPECT_EQ(ContainsNoCase(c.text.substr(c.from), c.what), c.expected != std::string::npos);
}

constexpr std::size_t kNone = std::string::npos;

// Positions are bytes, and an empty needle counts as not found, unlike std::string::find.
INSTANTIATE_TEST_SUITE_P(
    Strings, FindNoCaseTest,
    ::testing::Values(FindNoCaseCase{"SameCase", "a <IMG SRC=\"x\">", "<IMG", 0, 2},
                      FindNoCaseCase{"LowerText", "a <img src=\"x\">", "<IMG", 0, 2},
                      FindNoCaseCase{"MixedBoth", "<ImG", "<iMg", 0, 0},
                      FindNoCaseCase{"AtTheEnd", "xxSrC=\"", "SRC=\"", 0, 2},
                      FindNoCaseCase{"FirstOfTwo", "<img><IMG>", "<IMG", 0, 0},
                      FindNoCaseCase{"FromSkipsEarlier", "<img><IMG>", "<IMG", 1, 5},
                      FindNoCaseCase{"FromPastLastStart", "<img>", "<IMG", 2, kNone},
                      FindNoCaseCase{"Absent", "<p>text</p>", "<IMG", 0, kNone},
                      FindNoCaseCase{"LongerThanText", "<IM", "<IMG", 0, kNone},
                      FindNoCaseCase{"EmptyWhatIsNotFound", "abc", "", 0, kNone},
                      FindNoCaseCase{"EmptyText", "", "<IMG", 0, kNone},
                      FindNoCaseCase{"FirstCharWithoutCase", "a=b SRC=", "=", 2, 7},
                      // Only ASCII letters fold: "Ñ" (C3 91) and "ñ" (C3 B1) stay apart, as do
                      // bytes that differ by 32 outside a-z.
                      FindNoCaseCase{"Utf8NotFolded", "ñandú", "Ñ", 0, kNone},
                      FindNoCaseCase{"Utf8ItselfFound", "<b>ñ</b>", "ñ", 0, 3},
                      FindNoCaseCase{"NonLetterNotFolded", "[", "{", 0, kNone},
                      FindNoCaseCase{"AtSignNotBacktick", "`", "@", 0, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// A space after "<", or the words without "<", do not count as a tag.
TEST(Strings, HasPictureTagFindsImgAndEmbedInAnyCase) {
  EXPECT_TRUE(HasPictureTag("<IMG SRC=\"flag.png\">"));
  EXPECT_TRUE(HasPictureTag("text <img src=\"a.gif\"> text"));
  EXPECT_TRUE(HasPictureTag("<Embed src=\"a.swf\">"));
  EXPECT_FALSE(HasPictureTag("<p>IMG and EMBED without a tag</p>"));
  EXPECT_FALSE(HasPictureTag("< IMG>"));
  EXPECT_FALSE(HasPictureTag(""));
}

}  // namespace
}  // namespace flexel
