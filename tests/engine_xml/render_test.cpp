/*
 * Exercises the rendering of a tense's forms text, where each row ends in "/", cells are split by
 * tabs and alternatives by ";", into HTML cells, plain cells, whole tables and pages, and also the
 * language information page with the picture files it writes. A CellRendering carries two
 * callbacks, display and native, and each test picks them: the empty default, the tagging pair
 * that shows which path a text took, or transliterators wrapped by TransliteratedRendering. Single
 * cells are checked table-driven through CellTest. The other tests pin down counts, exact table
 * markup, size limits with their messages, tag replacement in pages and picture file names.
 * LanguageInfoTest gives each run a fresh temporary folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_xml/flexel_render.h"
#include "engine_xml/flexel_transliterator.h"
#include "platform/core/error.h"

namespace flexel::xml {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Shows which path a text took without needing a table.
CellRendering Tagging() {
  CellRendering r;
  // Wrapping the text as D(...) or N(...) lets an expected string show which callback produced
  // each alternative: "ka" through display becomes "D(ka)".
  r.display = [](std::string_view t) { return "D(" + std::string(t) + ")"; };
  r.native = [](std::string_view t) { return "N(" + std::string(t) + ")"; };
  return r;
}

// One parameter row. The row is counted from 1, and the RowZeroIsRowOne case shows that row 0 is
// read as row 1.
struct CellCase {
  const char* name;
  const char* forms;
  int row;
  int column;
  const char* html;   // TenseCellHTML with the plain rendering
  const char* plain;  // TenseCell with the plain rendering
};

// gtest prints a parameter through this overload, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTest, HtmlAndPlain) {
  const CellCase& c = GetParam();
  // Both calls get the same coordinates, so each case also checks that the HTML and plain outputs
  // pick the same cell.
  EXPECT_EQ(TenseCellHTML(c.forms, c.row, c.column, CellRendering{}), c.html);
  EXPECT_EQ(TenseCell(c.forms, c.row, c.column, CellRendering{}), c.plain);
}

// Column 0 is always a pronoun span with its markers dropped. In other cells the cases fix marker
// precedence, for instance "_x*" gives notused and "+x*" gives irregular. A number before "@" is
// removed only when digits precede it. Rows or columns out of range, an unterminated last row and
// an empty cell all give "" in both outputs.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellTest,
    ::testing::Values(
        CellCase{"PronounColumn", "ich\tging*/", 1, 0, "<span class=pronoun>ich</span>", "ich"},
        CellCase{"PronounIgnoresMarkers", "ich*_\tx/", 1, 0, "<span class=pronoun>ich</span>",
                 "ich"},
        CellCase{"Irregular", "ich\tging*/", 1, 1, "<span class=irregular>ging</span>", "ging"},
        CellCase{"NotUsedOverIrregular", "p\t_x*/", 1, 1, "<span class=notused>x</span>", "x"},
        CellCase{"ArchaicOverIrregular", "p\t*x\xC2\xBD/", 1, 1, "<span class=archaic>x</span>",
                 "x"},
        CellCase{"OrtoUnderIrregular", "p\t+x*/", 1, 1, "<span class=irregular>x</span>", "x"},
        CellCase{"Orto", "p\tx+/", 1, 1, "<span class=orto>x</span>", "x"},
        CellCase{"Alternatives", "p\ta;b+/", 1, 1,
                 "<span class=normal>a</span>; <span class=orto>b</span>", "a; b"},
        CellCase{"EmptyLastAlternative", "p\ta;/", 1, 1,
                 "<span class=normal>a</span>; <span class=normal></span>", "a; "},
        CellCase{"HomonymNumberRemoved", "p\t2@haben*/", 1, 1, "<span class=irregular>haben</span>",
                 "haben"},
        CellCase{"AtWithoutNumberKept", "p\tx@y/", 1, 1, "<span class=normal>x@y</span>", "x@y"},
        CellCase{"SecondRow", "a\tb/c\td/", 2, 1, "<span class=normal>d</span>", "d"},
        CellCase{"RowZeroIsRowOne", "a\tb/c\td/", 0, 0, "<span class=pronoun>a</span>", "a"},
        CellCase{"RowPastLast", "a\tb/c\td/", 3, 0, "", ""},
        CellCase{"UnterminatedRowIsNoRow", "a/b", 2, 0, "", ""},
        CellCase{"ColumnPastLast", "a\tb/c/", 2, 1, "", ""},
        CellCase{"NegativeColumn", "a\tb/", 1, -1, "", ""},
        CellCase{"EmptyCell", "\tb/", 1, 0, "", ""},
        CellCase{"MultiByteText",
                 "p\t\xC3\xBC"
                 "ber*/",
                 1, 1,
                 "<span class=irregular>\xC3\xBC"
                 "ber</span>",
                 "\xC3\xBC"
                 "ber"}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(RenderTest, NativeCellsTakeTheNativePath) {
  // In the literal, "\\\\" is two backslash characters. A cell starting with them sends both of
  // its alternatives through native, and only that leading pair is removed, so the second keeps
  // its single backslash.
  const std::string forms = "\\\\ich\t\\\\ka*;\\kb\tkc/";
  EXPECT_EQ(TenseCellHTML(forms, 1, 0, Tagging()), "<span class=pronoun>N(ich)</span>");
  EXPECT_EQ(TenseCellHTML(forms, 1, 1, Tagging()),
            "<span class=irregular>N(ka)</span>; <span class=normal>N(\\kb)</span>");
  EXPECT_EQ(TenseCellHTML(forms, 1, 2, Tagging()), "<span class=normal>D(kc)</span>");
  // The plain cell is the display text; "\\" only asks for native rendering.
  EXPECT_EQ(TenseCell(forms, 1, 1, Tagging()), "D(ka); D(\\kb)");
}

// The column count is that of the widest complete row. In "a/b\tc\td/e\tf\tg\th" the text after
// the last "/" is no row, so there are 2 rows and 3 columns even though "e f g h" holds four
// cells.
TEST(RenderTest, RowAndColumnCounts) {
  EXPECT_EQ(TenseRowCount("a\tb/c\td/"), 2);
  EXPECT_EQ(TenseColCount("a\tb/c\td/"), 2);
  EXPECT_EQ(TenseRowCount("a/b\tc\td/e\tf\tg\th"), 2);
  EXPECT_EQ(TenseColCount("a/b\tc\td/e\tf\tg\th"), 3);
  EXPECT_EQ(TenseRowCount(""), 0);
  EXPECT_EQ(TenseColCount(""), 0);
  // "//" holds two empty rows, and an empty row still counts as one column.
  EXPECT_EQ(TenseColCount("//"), 1);
}

TEST(RenderTest, TableHtmlExact) {
  // Each row is wrapped as "<tr>...<tr>" plus CRLF, and each cell ends in "&nbsp;". The one-cell
  // row "er" is padded with an empty cell up to the two columns of the other rows.
  EXPECT_EQ(TenseTableHTML("ich\tbin/du\tbist*/er/", CellRendering{}),
            "<table cellspacing=0 cellpadding=0>"
            "<tr><td><p><span class=pronoun>ich</span>&nbsp;</p></td>"
            "<td><p><span class=normal>bin</span>&nbsp;</p></td><tr>\r\n"
            "<tr><td><p><span class=pronoun>du</span>&nbsp;</p></td>"
            "<td><p><span class=irregular>bist</span>&nbsp;</p></td><tr>\r\n"
            "<tr><td><p><span class=pronoun>er</span>&nbsp;</p></td>"
            "<td><p>&nbsp;</p></td><tr>\r\n"
            "</table>");
  // Input without a complete row gives an empty string, not an empty table.
  EXPECT_EQ(TenseTableHTML("", CellRendering{}), "");
  EXPECT_EQ(TenseTableHTML("no row", CellRendering{}), "");
}

TEST(RenderTest, TableThroughTransliterators) {
  // The display table turns "ka" into the consonant followed by the vowel sign, and "a" alone into
  // the full vowel.
  const TTransliterator display(
      {"k\t\\u0915\t1", "a\t\\u0905\t1", "{e}a\t\\u093E\t0", "k{e}\t\\u0915\t0"}, "");
  const TTransliterator native({"x\t\\u0058\t0"}, "");
  // "(q:x)" is the imetransducer that native rendering uses for backslashed alternatives.
  const CellRendering rendering = TransliteratedRendering(display, native, "(q:x)");
  // The second cell does not start with a backslash pair, so "\\\\a" takes the display path and
  // its backslashes pass through while "a" is transliterated.
  EXPECT_EQ(TenseTableHTML("ka\tka*;\\\\a/", rendering),
            "<table cellspacing=0 cellpadding=0><tr>"
            "<td><p><span class=pronoun>\u0915\u093E</span>&nbsp;</p></td>"
            "<td><p><span class=irregular>\u0915\u093E</span>; "
            "<span class=normal>\\\\\u0905</span>&nbsp;</p></td><tr>\r\n</table>");
  // The cell's leading pair selects native. The remaining "\q" goes through the transducer, which
  // writes "x", and the native table maps "x" to "X". The plain "x" maps to "X" directly.
  EXPECT_EQ(TenseCellHTML("p\t\\\\\\q;x/", 1, 1, rendering),
            "<span class=normal>X</span>; <span class=normal>X</span>");
  // The native table has no entry for "k" or "a", so the native side stays "ka" and the display
  // text follows in brackets.
  EXPECT_EQ(WordDisplayText("ka", rendering), "ka (\u0915\u093E)");
}

// Three shapes: equal native and display texts appear once, different ones appear as "native
// (display)", and an empty native text leaves the display text alone.
TEST(RenderTest, WordDisplay) {
  CellRendering same;
  same.display = [](std::string_view t) { return std::string(t); };
  same.native = [](std::string_view t) { return std::string(t); };
  EXPECT_EQ(WordDisplayText("sein", same), "sein");
  EXPECT_EQ(WordDisplayText("sein", Tagging()), "N(sein) (D(sein))");
  CellRendering noNative = Tagging();
  noNative.native = [](std::string_view) { return std::string(); };
  EXPECT_EQ(WordDisplayText("sein", noNative), "D(sein)");
}

TEST(RenderTest, OversizedCellsFailInsteadOfCutting) {
  // Limits count characters, so 255 two-byte characters (510 bytes) still pass, while a 256th
  // character raises an error instead of being cut off.
  const std::string longest(255, 'a');
  EXPECT_EQ(TenseCell("p\t" + longest + "/", 1, 1, CellRendering{}), longest);
  std::string wide;
  for (int i = 0; i < 255; ++i) wide += "\xC3\xA4";  // characters, not bytes, are counted
  EXPECT_EQ(TenseCell("p\t" + wide + "/", 1, 1, CellRendering{}), wide);

  EXPECT_THAT(
      [&] { (void)TenseCellHTML("p\tx;" + longest + "a/", 1, 1, CellRendering{}); },
      ThrowsMessage<Error>(StrEq("Alternative longer than 255 characters (row 1, column 1)")));
  // Row 0 is read as row 1, and the message reports it that way.
  EXPECT_THAT(
      [&] { (void)TenseCell("p\t" + longest + "a/", 0, 1, CellRendering{}); },
      ThrowsMessage<Error>(StrEq("Alternative longer than 255 characters (row 1, column 1)")));

  // "a" plus 254 ";a" is exactly 255 alternatives, which pass. The table case adds one more in row
  // 2.
  std::string many = "a";
  for (int i = 0; i < 254; ++i) many += ";a";
  EXPECT_NO_THROW((void)TenseCellHTML("p\t" + many + "/", 1, 1, CellRendering{}));
  EXPECT_THAT(
      [&] { (void)TenseTableHTML("p/q\t" + many + ";a/", CellRendering{}); },
      ThrowsMessage<Error>(StrEq("Cell with more than 255 alternatives (row 2, column 1)")));
}

TEST(RenderTest, TableTooLargeFails) {
  // kMaxTableCells tabs make one row of kMaxTableCells + 1 cells, which the message reports as
  // 65537.
  const std::string forms = std::string(kMaxTableCells, '\t') + "/";
  EXPECT_THAT([&] { (void)TenseTableHTML(forms, CellRendering{}); },
              ThrowsMessage<Error>(StrEq("Tense table with 65537 cells is too large")));
}

TEST(RenderTest, PageReplacesTagsOfTenses0To99) {
  std::vector<int> asked;
  const auto table = [&asked](int tense) {
    asked.push_back(tense);
    // A table that happens to hold a tag must not be expanded again.
    return tense == 1 ? std::string("<flexel:{2}>") : "[T" + std::to_string(tense) + "]";
  };
  // Only tags with 0 to 99 and no leading zero are replaced: "{150}", "{03}", "{x}" and the
  // unclosed "{7}" stay as text. The table for tense 1 returns a tag, and that tag is not expanded
  // again.
  EXPECT_EQ(PageHTML("<p><flexel:{3}></p><flexel:{0}><flexel:{3}><flexel:{99}><flexel:{150}>"
                     "<flexel:{03}><flexel:{1}><flexel:{x}><flexel:{7}",
                     table),
            "<p>[T3]</p>[T0][T3][T99]<flexel:{150}><flexel:{03}><flexel:{2}><flexel:{x}>"
            "<flexel:{7}");
  // The second "{3}" is not asked for again, so each tense's table is requested once, in the order
  // its tags first appear.
  EXPECT_THAT(asked, ::testing::ElementsAre(3, 0, 99, 1));
  EXPECT_EQ(PageHTML("no tags", table), "no tags");
}

TEST(RenderTest, PageThatExplodesFails) {
  // 100 tags of 1 MiB each would make 100 MiB, so building the page fails once it passes the 64 MB
  // limit.
  const std::string big(std::size_t{1} << 20, 'x');
  std::string tmpl;
  for (int i = 0; i < 100; ++i) tmpl += "<flexel:{5}>";
  EXPECT_THAT([&] { (void)PageHTML(tmpl, [&big](int) { return big; }); },
              ThrowsMessage<Error>(StrEq("Verb page larger than 64 MB")));
}

class LanguageInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the folder after the process id keeps parallel test processes apart, and remove_all
    // first clears anything left by an earlier run with the same id.
    m_dir = std::filesystem::temp_directory_path() /
            ("flexel_render_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  // The trailing slash matters because LanguageInfoHTML's file paths are this string followed
  // directly by the file name, as the FileError message shows.
  [[nodiscard]] std::string Dir() const { return m_dir.string() + "/"; }
  [[nodiscard]] std::string Read(const std::string& name) const {
    // Binary mode and rdbuf return the exact bytes, including the embedded NUL of the GIF data.
    std::ifstream in(m_dir / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path m_dir;
};

TEST_F(LanguageInfoTest, ExtraInformationAndImages) {
  {
    // This older file is longer than the new picture, so comparing the file's content later shows
    // that it was truncated when overwritten.
    std::ofstream old(m_dir / "xmlverb0.gif", std::ios::binary);
    old << "an older, longer picture";
  }
  // The "Summary" entry gets no section. For "History" everything after the first tab, including
  // the second tab, becomes the paragraph text.
  const std::vector<std::string> extra = {"Summary\tS", "Comments\tC", "History\tH\tmore"};
  // The length argument keeps the NUL inside the data, and the caption's markup is expected in the
  // page as given.
  const std::vector<InfoPicture> pictures = {{"A map", "GIF", std::string("GIF89a\0\1", 8)},
                                             {"A <b>face</b>", "jpeg", "\xFF\xD8"}};
  EXPECT_EQ(LanguageInfoHTML(extra, pictures, Dir()),
            "<h2>Additional information</h2>"
            "<h3>Comments</h3><p>C</p>\r\n"
            "<h3>History</h3><p>H\tmore</p>\r\n"
            "<hr>"
            "<h2>Images</h2>"
            "<p><img src=\"xmlverb0.gif\"><br>A map</p>"
            "<p><img src=\"xmlverb1.jpeg\"><br>A <b>face</b></p>"
            "<hr>");
  EXPECT_EQ(Read("xmlverb0.gif"), std::string("GIF89a\0\1", 8));
  EXPECT_EQ(Read("xmlverb1.jpeg"), "\xFF\xD8");
  // Nothing but the two pictures is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(LanguageInfoTest, NothingToShow) {
  EXPECT_EQ(LanguageInfoHTML({}, {}, Dir()), "");
  // "Summary" alone still produces the heading and rule with no section, while no input at all
  // produces nothing.
  EXPECT_EQ(LanguageInfoHTML({"Summary\tS"}, {}, Dir()), "<h2>Additional information</h2><hr>");
}

TEST_F(LanguageInfoTest, UnwritableFolderNamesTheFile) {
  const std::string missing = Dir() + "missing/";
  EXPECT_THAT(
      [&] {
        (void)LanguageInfoHTML({}, {{"d", "gif", "x"}}, missing);
      },
      ThrowsMessage<FileError>(
          StrEq("Cannot write \"" + missing + "xmlverb0.gif\": No such file or directory")));
}

TEST(RenderTest, PictureFileNamesStayInTheFolder) {
  // The extension is lowercased and reduced to its letters, so path separators, dots and quotes
  // vanish. An empty one becomes "bmp", and a long one is cut to 16 characters.
  EXPECT_EQ(PictureFileName(0, "GIF"), "xmlverb0.gif");
  EXPECT_EQ(PictureFileName(3, "Jpeg"), "xmlverb3.jpeg");
  EXPECT_EQ(PictureFileName(1, "../../etc/x\"y"), "xmlverb1.etcxy");
  EXPECT_EQ(PictureFileName(2, ""), "xmlverb2.bmp");
  EXPECT_EQ(PictureFileName(4, std::string(100, 'p')), "xmlverb4." + std::string(16, 'p'));
}

}  // namespace
}  // namespace flexel::xml
