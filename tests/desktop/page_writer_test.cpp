/*
 * Drives TPageWriter against a fake language to check the HTML it builds for a word: tense group
 * layout, whole verb pages, related-word lists, same-type lists, page layouts and templates with
 * flexel tags. Each case calls SetWord before it selects an entry and asks for text or a file.
 * SelectTense takes the chosen entry and the total number of entries, which is the special entries
 * plus one per tense group. File-writing cases use a fresh temporary folder per test, and every
 * expected line ends in CRLF.
 */
#include "desktop/page_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file/whole_file.h"
#include "tests/desktop/fake_language.h"
#include "tests/expect_message.h"

namespace flexel::desktop {
namespace {

using testing::AsDispatch;
using testing::FakeGroup;
using testing::FakeTense;
using testing::FakeWord;
using testing::MakeFakeLanguage;

class PageWriterTest : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test name, so concurrent runs and separate tests
  // do not share files. Leftovers from an earlier run are removed before the folder is made.
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("flexel_page_writer_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string Path(const std::string& name) const { return (m_dir / name).string(); }
  // Reads the file with a cap of 1 << 20 bytes, well above any page written here.
  static std::string Read(const std::string& path) { return file::ReadFileWhole(path, 1u << 20); }

  std::filesystem::path m_dir;
};

// Makes n tenses whose text is a marked table T0, T1 and so on, each with one form, so none prints
// as an empty cell.
std::vector<FakeTense> Tenses(int n) {
  std::vector<FakeTense> tenses;
  for (int i = 0; i < n; ++i) tenses.push_back({"<table>T" + std::to_string(i) + "</table>", 1});
  return tenses;
}

struct LayoutCase {
  const char* name;
  FakeGroup group;
  std::vector<std::string> body;
};

class TenseGroupLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TenseGroupLayout, BodyLines) {
  const LayoutCase& c = GetParam();
  FakeWord word;
  word.groups = {c.group};
  TPageWriter writer("", "");
  writer.SetWord("hablar", AsDispatch(MakeFakeLanguage(word)));
  writer.SelectTense(2, 3);  // the first group after the two special entries
  EXPECT_EQ(writer.Body(), c.body);
}

// A single tense is written as a bare row with no surrounding table. Several tenses fill a table
// four cells to a row, with empty cells padding the last row. Indent 1 turns the heading into h3,
// and a group without tenses gets only its heading and no rule.
INSTANTIATE_TEST_SUITE_P(
    PageWriter, TenseGroupLayout,
    ::testing::Values(
        LayoutCase{"OneTenseWithoutTable",
                   {"Indicative", 0, Tenses(1)},
                   {"<h2>Indicative</h2>", "<tr><td width=25% valign=top><table>T0</table></td>",
                    "<hr size=1>"}},
        LayoutCase{"TwoTensesOneRow",
                   {"Indicative", 0, Tenses(2)},
                   {"<h2>Indicative</h2>",
                    "<table width=100%><tr><td width=25% valign=top><table>T0</table></td><td "
                    "width=25% valign=top><table>T1</table></td></tr></table>",
                    "<hr size=1>"}},
        LayoutCase{"FiveTensesFourColumns",
                   {"Indicative", 0, Tenses(5)},
                   {"<h2>Indicative</h2>",
                    "<table width=100%><tr><td width=25% valign=top><table>T0</table></td><td "
                    "width=25% valign=top><table>T1</table></td><td width=25% "
                    "valign=top><table>T2</table></td><td width=25% "
                    "valign=top><table>T3</table></td></tr><tr><td width=25% "
                    "valign=top><table>T4</table></td><td></td><td></td><td></td></tr></table>",
                    "<hr size=1>"}},
        LayoutCase{"TenseWithoutFormsIsEmptyCell",
                   {"Indicative", 0, {{"<table>T0</table>", 1}, {"<table>X</table>", 0}}},
                   {"<h2>Indicative</h2>",
                    "<table width=100%><tr><td width=25% valign=top><table>T0</table></td><td "
                    "width=25% valign=top></td></tr></table>",
                    "<hr size=1>"}},
        LayoutCase{"IndentOneIsH3",
                   {"Subjunctive", 1, Tenses(1)},
                   {"<h3>Subjunctive</h3>", "<tr><td width=25% valign=top><table>T0</table></td>",
                    "<hr size=1>"}},
        LayoutCase{"HeadingGroupOnlyHeading", {"Moods", 0, {}}, {"<h2>Moods</h2>"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

FakeWord TwoGroups() {
  FakeWord word;
  word.groups = {{"Indicative", 0, {{"<td>hablo</td>", 1}}},
                 {"Subjunctive", 0, {{"<td>hable</td>", 1}}}};
  return word;
}

// Entry 1 of four selects all inflections, so both groups appear in order, each followed by its
// rule. The title joins language, part of speech and word.
TEST_F(PageWriterTest, AllInflectionsPageExactText) {
  TPageWriter writer("", "");
  writer.SetLanguageName("Spanish");
  writer.SetPartOfSpeechName("Verbs");
  writer.SetWord("hablar", AsDispatch(MakeFakeLanguage(TwoGroups())));
  writer.SelectTense(1, 4);  // "<All inflections>" of two special entries and two groups
  writer.WriteVerbPage(Path("verb.html"));
  EXPECT_EQ(Read(Path("verb.html")),
            "<html>\r\n"
            "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><link "
            "rel=\"stylesheet\" href=\"style.css\"><title>Spanish: Verbs: "
            "hablar</title></head><body>\r\n"
            "<h1>hablar</h1>\r\n"
            "<h2>Indicative</h2>\r\n"
            "<tr><td width=25% valign=top><td>hablo</td></td>\r\n"
            "<hr size=1>\r\n"
            "<h2>Subjunctive</h2>\r\n"
            "<tr><td width=25% valign=top><td>hable</td></td>\r\n"
            "<hr size=1>\r\n"
            "</body></html>\r\n");
  EXPECT_EQ(writer.PageFile(), Path("verb.html"));
}

// The title shows the typed word while the h1 shows the word's own name, and both are HTML-escaped
// so no raw tag reaches the page. Right-to-left adds dir=rtl to the html tag, and entry -1 still
// yields a page.
TEST_F(PageWriterTest, TypedWordIsEscapedAndRightToLeftOpensPage) {
  FakeWord word = TwoGroups();
  word.nameW = "<b>x";
  TPageWriter writer("", "");
  writer.RightToLeft = true;
  writer.SetLanguageName("Arabic");
  writer.SetPartOfSpeechName("Verbs");
  writer.SetWord("<script>&", AsDispatch(MakeFakeLanguage(word)));
  writer.SelectTense(-1, 4);
  const std::string page = writer.VerbPageText();
  EXPECT_TRUE(page.starts_with("<html  dir=rtl>\r\n")) << page;
  EXPECT_NE(page.find("<title>Arabic: Verbs: &lt;script&gt;&amp;</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>&lt;b&gt;x</h1>"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
}

// The first field picks the list (1 for synonyms, -1 for antonyms, as the expectations show) and
// the second is the meaning. Entries with the same meaning are gathered under one bold caption in
// first-seen order, even when they are not adjacent. Links within a caption are joined by commas.
// A caption followed by another ends with a period, and the last one does not.
TEST_F(PageWriterTest, RelatedWordsGroupedByMeaning) {
  FakeWord word = TwoGroups();
  word.related = {{1, "A", "uno", "Uno"},
                  {-1, "Z", "malo", "Malo"},
                  {1, "A", "dos", "Dos"},
                  {1, "B", "tres", "Tres"}};
  TPageWriter writer("", "");
  writer.SetWord("hablar", AsDispatch(MakeFakeLanguage(word)));
  EXPECT_EQ(writer.GetExtraText(kSynonyms),
            " <b>A</b>: \r\n<a href=\"uno\">Uno</a>,\r\n<a href=\"dos\">Dos</a>.\r\n <b>B</b>: "
            "\r\n<a href=\"tres\">Tres</a>\r\n");
  EXPECT_EQ(writer.GetExtraText(kAntonyms), " <b>Z</b>: \r\n<a href=\"malo\">Malo</a>\r\n");
  EXPECT_EQ(writer.GetExtraText(kTranslations), "");
  // An index with no list, such as 9, gives an empty string rather than failing.
  EXPECT_EQ(writer.GetExtraText(9), "");
}

// With a same count of 2, only the first two of five words are linked, followed by a bold note
// naming the count. A writer without SetSameCount lists all five and closes the list with a
// period.
TEST_F(PageWriterTest, SameTypesStopAtSameCount) {
  FakeWord word = TwoGroups();
  word.sameTypes = {"amar", "bailar", "cantar", "dejar", "echar"};
  TPageWriter writer("", "");
  writer.SetSameCount(2);
  writer.SetWord("hablar", AsDispatch(MakeFakeLanguage(word)));
  writer.SelectTense(0, 4);  // "<Complete info>"
  const std::string page = writer.VerbPageText();
  EXPECT_NE(page.find("<h2>Words inflected in the same way</h2>\r\n<p>\r\n<a "
                      "href=\"amar\">amar</a>, \r\n<a href=\"bailar\">bailar</a>, \r\n<b>2 first "
                      "words shown as defined in Flexel options.</b>\r\n</p>\r\n<hr size=1>\r\n"),
            std::string::npos)
      << page;

  TPageWriter all("", "");
  all.SetWord("hablar", AsDispatch(MakeFakeLanguage(word)));
  all.SelectTense(0, 4);
  EXPECT_NE(all.VerbPageText().find("<a href=\"echar\">echar</a>.\r\n</p>"), std::string::npos);
}

// Info and related words appear on entry 0 only when there are two special entries, and on entries
// 0 and 1 when there are three; entry 2 carries none in either case.
TEST_F(PageWriterTest, ExtrasOnlyOnCompleteInfoAndPageLayout) {
  FakeWord word = TwoGroups();
  word.extraInfo = "<i>regular</i>";
  word.related = {{1, "talk", "charlar", "charlar"}};
  const auto language = AsDispatch(MakeFakeLanguage(word));
  struct Case {
    int special;
    int entry;
    bool extras;
  };
  for (const Case c : {Case{2, 0, true}, Case{2, 1, false}, Case{2, 2, false}, Case{3, 0, true},
                       Case{3, 1, true}, Case{3, 2, false}}) {
    TPageWriter writer("", "");
    writer.SpecialEntryCount = c.special;
    writer.SetWord("hablar", language);
    writer.SelectTense(c.entry, c.special + 2);
    const std::string page = writer.VerbPageText();
    EXPECT_EQ(
        page.find("<h2>Info</h2>\r\n<i>regular</i>\r\n<h2>Synonyms</h2>") != std::string::npos,
        c.extras)
        << c.special << " " << c.entry << "\n"
        << page;
  }
}

// The layout text is split at CRLF into body lines. The form is found regardless of case, here
// HABLÓ against habló, and is replaced by the highlighted span holding the HighlightForm spelling.
TEST_F(PageWriterTest, PageLayoutHighlightsTheForm) {
  TPageWriter writer("", "");
  writer.SpecialEntryCount = 3;
  writer.HighlightForm = "habló";
  writer.SetWord("hablar", AsDispatch(MakeFakeLanguage(TwoGroups())));
  writer.SetPageLayout("<p>él <b>HABLÓ</b></p>\r\n<p>x</p>");
  EXPECT_EQ(writer.Body(),
            (std::vector<std::string>{"<p>él <b><span style=\"background-color: Lime; font-weight: "
                                      "bolder;\">habló</span></b></p>",
                                      "<p>x</p>"}));
}

// Only the lower-case flexel: prefix is a tag, so the upper-case one stays untouched.
// {group-tense} indices start at 0, so {1-0} is the first Subjunctive tense. Every occurrence of a
// tag is replaced, and {synonyms} inserts the same text as the synonyms extra.
TEST_F(PageWriterTest, TemplateTagsAreCaseSensitiveToFindAndReplacedEverywhere) {
  FakeWord word = TwoGroups();
  word.related = {{1, "talk", "charlar", "Charlar"}};
  TPageWriter writer("", "");
  writer.SetWord("hablar", AsDispatch(MakeFakeLanguage(word)));
  EXPECT_EQ(
      writer.TemplatePageText("<FLEXEL:{0-0}>|<flexel:{1-0}>|<flexel:{1-0}>|<flexel:{synonyms}>"),
      "<FLEXEL:{0-0}>|<td>hable</td>|<td>hable</td>| <b>talk</b>: \r\n<a "
      "href=\"charlar\">Charlar</a>\r\n");

  // WriteTemplatePage reads the template file and writes the substituted text to the second path.
  file::WriteFileWhole(Path("t.html"), "<html><body><flexel:{0-0}></body></html>");
  writer.WriteTemplatePage(Path("t.html"), Path("out.html"));
  EXPECT_EQ(Read(Path("out.html")), "<html><body><td>hablo</td></body></html>");
}

// A word with no tense groups produces no output file at all, not even an empty one.
TEST_F(PageWriterTest, TemplateWithoutTensesWritesNothing) {
  TPageWriter writer("", "");
  writer.SetWord("xyz", AsDispatch(MakeFakeLanguage(FakeWord{})));
  file::WriteFileWhole(Path("t.html"), "<flexel:{0-0}>");
  writer.WriteTemplatePage(Path("t.html"), Path("out.html"));
  EXPECT_FALSE(std::filesystem::exists(Path("out.html")));
}

// Each group name is followed by one tag per tense, then by the fixed Other tags block. A word
// without groups gives an empty string and drops that block too.
TEST_F(PageWriterTest, TenseListTags) {
  FakeWord word = TwoGroups();
  word.groups[1].tenses.push_back({"<td>y</td>", 1});
  TPageWriter writer("", "");
  writer.SetWord("hablar", AsDispatch(MakeFakeLanguage(word)));
  EXPECT_EQ(writer.GetTenseListTags(),
            "Indicative\r\n<flexel:{0-0}>\r\nSubjunctive\r\n<flexel:{1-0}>\r\n<flexel:{1-1}>\r\n"
            "Other tags\r\n<flexel:{synonyms}>\r\n<flexel:{antonyms}>\r\n<flexel:{translations}>"
            "\r\n<flexel:{sametypes}>\r\n");
  TPageWriter empty("", "");
  empty.SetWord("x", AsDispatch(MakeFakeLanguage(FakeWord{})));
  EXPECT_EQ(empty.GetTenseListTags(), "");
}

// A writer that never received SetWord still writes the two fixed pages, and WriteVerbPage then
// truncates an existing file to empty.
TEST_F(PageWriterTest, FixedPagesAndUnboundLanguage) {
  TPageWriter writer("", "");
  writer.WriteSelectWordPage(Path("select.html"));
  EXPECT_EQ(Read(Path("select.html")),
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=UTF-8\"><link rel=\"stylesheet\" href=\"style.css\"><title>Select "
            "word</title></head>\r\n<body><p>Select the word to conjugate from the list, or write "
            "it in the box above the list.</p></body></html>\r\n");
  writer.WriteNoInflectionsPage(Path("none.html"));
  EXPECT_EQ(Read(Path("none.html")),
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=UTF-8\"><link rel=\"stylesheet\" href=\"style.css\"><title>Select "
            "word</title></head>\r\n<body><h1>This language doesn't support "
            "inflections.</h1><p><b>Related help topic:</b> <a href=\"help:2001\">How to filter "
            "language list</a></p></body></html>\r\n");
  file::WriteFileWhole(Path("verb.html"), "old");
  writer.WriteVerbPage(Path("verb.html"));
  EXPECT_EQ(Read(Path("verb.html")), "");
}

// A missing parent folder makes the write throw FileError, and its message ends with the full
// path.
TEST_F(PageWriterTest, UnwritablePageNamesTheFile) {
  TPageWriter writer("", "");
  const std::string file = Path("missing/verb.html");
  EXPECT_THROW_MSG(writer.WriteSelectWordPage(file), FileError, "Can't write file " + file);
}

// The lower-case es line in wordinfo.txt serves the language made with ES. It points at the gloss
// index and data files in the folder given as the writer's second constructor argument. The
// entries stored after the word become list items under the caption taken from that line.
TEST_F(PageWriterTest, ExtraDataBecomesListsUnderCaptions) {
  file::WriteFileWhole(Path("wordinfo.txt"), "# test\nes\tgloss;16;2\t\tGlossary\n");
  const WordDatabase db = BuildWordDatabase("hablar\tto speak\tto talk\n", 16);
  file::WriteFileWhole(Path("gloss.index"), db.index);
  file::WriteFileWhole(Path("gloss.data"), db.data);
  TPageWriter writer("", m_dir.string() + "/");
  writer.SetWord("hablar", AsDispatch(MakeFakeLanguage(TwoGroups(), "ES")));
  EXPECT_EQ(writer.GetExtraText(kExtraDataList),
            "<span class=\"my\">Glossary</span>\r\n<ul>\r\n<li>to speak</li>\r\n<li>to "
            "talk</li>\r\n</ul>\r\n");
  EXPECT_EQ(writer.GetWordChildren("ES", "hablar"), "");  // the database serves pages only
}

}  // namespace
}  // namespace flexel::desktop
