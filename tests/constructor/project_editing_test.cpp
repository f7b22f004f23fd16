/*
 * Checks the helpers the project editor uses on tenses, words, pages and image references, and the
 * XML helpers that turn pictures and text into item elements. Each test calls the helpers directly
 * on small values; only the image tests touch files in a TempDir.
 */
#include "constructor/project_editing.h"

#include <gtest/gtest.h>

#include "constructor/xmlaid.h"
#include "tests/constructor/test_support.h"

namespace flexel {
namespace {

using testing::TempDir;

TEST(ProjectEditing, NewTenseIdTakesTheSmallestFreeId) {
  std::vector<ProjectTense> tenses;
  EXPECT_EQ(NewTenseId(tenses), 1);
  tenses = {{1, "a"}, {2, "b"}};
  EXPECT_EQ(NewTenseId(tenses), 3);
  tenses = {{2, "b"}};
  EXPECT_EQ(NewTenseId(tenses), 1);
  // The smallest positive id not in use is returned, and 0 is never handed out, so a project
  // holding only tense 0 gets 1.
  tenses = {{0, "All tenses"}};
  EXPECT_EQ(NewTenseId(tenses), 1);
  // The id goes between # signs, followed by -- and the name.
  EXPECT_EQ(TenseListText({7, "Past"}), "#7# -- Past");
}

TEST(ProjectEditing, WordsSortWithoutRegardToCaseAndKeepTwins) {
  std::vector<ProjectWord> words{{"at", {}}, {"Be", {}}, {"go", {}}};
  // be equals Be without regard to case and goes after it at 2, so twins keep their insertion
  // order.
  EXPECT_EQ(SortedWordPosition(words, "be"), 2u);
  EXPECT_EQ(SortedWordPosition(words, "A"), 0u);
  EXPECT_EQ(SortedWordPosition(words, "zz"), 3u);
}

TEST(ProjectEditing, PagesPerTense) {
  // x:junk has no tense number, so lookups pass it by and StorePage leaves it in place.
  ProjectWord word{"go", {"2:<p>went</p>", "x:junk", "1:<p>goes</p>"}};
  EXPECT_EQ(PageOfTense(word, 1), "<p>goes</p>");
  // A tense without a line gives kEmptyPage.
  EXPECT_EQ(PageOfTense(word, 3), std::string(kEmptyPage));
  // An existing tense's line is replaced where it stands, and a new tense is appended at the end.
  StorePage(word, 2, "<p>gone</p>");
  StorePage(word, 3, "<p>will go</p>");
  EXPECT_EQ(word.formLines, (std::vector<std::string>{"2:<p>gone</p>", "x:junk", "1:<p>goes</p>",
                                                      "3:<p>will go</p>"}));
}

TEST(ProjectEditing, ResolveImageReference) {
  TempDir dir;
  dir.WriteLines("pic.png", {"x"});
  const std::string project = dir.file("p.txt");
  const std::string full = dir.file("pic.png");
  struct Case {
    std::string line;
    std::string expected;
  };
  const Case cases[] = {
      {"<img src=\"pic.png\">", "<img src=\"" + full + "\">"},
      {"<IMG SRC=\"" + full + "\">", "<IMG SRC=\"" + full + "\">"},
      {"<img src=\"file://" + full + "\">", "<img src=\"" + full + "\">"},
      {"<img src=\"/elsewhere/pic.png\">", "<img src=\"" + full + "\">"},
      {"<img src=\"missing.png\">", "<img src=\"missing.png\">"},
      {"<img alt=\"x\">", "<img alt=\"x\">"},
      {"<img src=\"pic.png", "<img src=\"pic.png"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveImageReference(c.line, project), c.expected) << c.line;
  // The text is also broken after each closing >, with every piece ended by CRLF.
  EXPECT_EQ(ResolveImagePaths("<p>a</p><img src=\"pic.png\">", project),
            "<p>\r\na</p>\r\n<img src=\"" + full + "\">\r\n");
}

TEST(Xmlaid, FileToHexAndItems) {
  TempDir dir;
  file::WriteFileWhole(dir.file("p.gif"), std::string("\x01\xAB\xFF", 3), false);
  // Upper-case hex of the file's bytes; an absent file gives an empty string.
  EXPECT_EQ(FileToHex(dir.file("p.gif")), "01ABFF");
  EXPECT_EQ(FileToHex(dir.file("none.gif")), "");
  // The format comes from the extension and the description is XML-escaped. With the last argument
  // true, both give way to type="flag".
  EXPECT_EQ(ImageItemXml(dir.file("p.gif"), "01ABFF", "a\"b", false),
            "<item format=\"gif\" description=\"a&quot;b\">01ABFF</item>");
  EXPECT_EQ(ImageItemXml(dir.file("f.bmp"), "42", "ignored", true),
            "<item type=\"flag\">42</item>");
  // The name is escaped. In the value CRLF becomes a blank and the four blanks are halved to two.
  EXPECT_EQ(TextItemXml("<h&>", "one\r\ntwo    three"),
            "<item name=\"&lt;h&amp;&gt;\">one two  three</item>");
  // A flag picture is 20 by 14 and named flag.bmp in any case, in any folder.
  EXPECT_TRUE(IsFlagPicture(20, 14, "x/flag.bmp"));
  EXPECT_TRUE(IsFlagPicture(20, 14, "FLAG.BMP"));
  EXPECT_FALSE(IsFlagPicture(20, 14, "flag.png"));
  EXPECT_FALSE(IsFlagPicture(21, 14, "flag.bmp"));
}

}  // namespace
}  // namespace flexel
