/*
 * Tests the word databases. BuildWordDatabase turns TAB-separated lines into an index of
 * fixed-width keys with offset and length, plus a data blob. TDataBaseReader searches that index.
 * TExtraDataGetter reads the wordinfo.txt catalogue, which maps language codes to databases, and
 * joins the matching answers into blocks headed by #SEPARATOR#. PrepareWordInfoFolder seeds a user
 * folder from the shipped one. Each test works in a folder of its own for its process and test
 * name.
 */
#include "desktop/extra_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"
#include "tests/expect_message.h"

namespace flexel::desktop {
namespace {

class ExtraDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("flexel_extra_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string Folder() const { return m_dir.string() + "/"; }
  // Builds from source and writes name.index and name.data, the pair Reader opens.
  void Database(const std::string& name, const std::string& source, int width) {
    const WordDatabase db = BuildWordDatabase(source, width);
    file::WriteFileWhole(Folder() + name + ".index", db.index);
    file::WriteFileWhole(Folder() + name + ".data", db.data);
  }
  TDataBaseReader Reader(const std::string& name, int width) const {
    return TDataBaseReader(Folder() + name + ".index", width, Folder() + name + ".data");
  }

  std::filesystem::path m_dir;
};

TEST_F(ExtraDataTest, ThreeRecordsFindFirstMiddleLastAndAccents) {
  // Lines out of alphabetical order and a multi-byte UTF-8 key are all found, while absent,
  // past-the-end and empty keys give an empty string.
  Database("db", "comer\teat\nabrir\topen\nöffnen\tto open\n", 10);
  const TDataBaseReader reader = Reader("db", 10);
  EXPECT_EQ(reader.Count(), 3);
  EXPECT_EQ(reader.Find("abrir"), "open");
  EXPECT_EQ(reader.Find("comer"), "eat");
  EXPECT_EQ(reader.Find("öffnen"), "to open");
  EXPECT_EQ(reader.Find("beber"), "");
  EXPECT_EQ(reader.Find("zzz"), "");
  EXPECT_EQ(reader.Find(""), "");
}

TEST_F(ExtraDataTest, EveryKeyOfALargerIndexIsFound) {
  std::string source;
  // Index 257 records, one past 256, with every key four digits long inside the 8-byte width.
  for (int i = 0; i < 257; ++i)
    source += "w" + std::to_string(1000 + i) + "\tv" + std::to_string(i) + "\n";
  Database("db", source, 8);
  const TDataBaseReader reader = Reader("db", 8);
  for (int i = 0; i < 257; ++i) {
    EXPECT_EQ(reader.Find("w" + std::to_string(1000 + i)), "v" + std::to_string(i)) << i;
  }
}

TEST_F(ExtraDataTest, TrailingPartialRecordIgnoredAndBlankPaddingTrimmed) {
  // Keys padded with blanks, as other tools write them; then three stray bytes.
  std::string index = "abc  ";
  // A record is the 5-byte key, then a 4-byte little-endian offset and length: offset 0 and length
  // 2 select "AB" from the data.
  index += std::string("\0\0\0\0\2\0\0\0", 8);
  // Leading blanks are trimmed as well as trailing ones.
  index += " xyz ";
  // Offset 2 and length 3 select "XYZ".
  index += std::string("\2\0\0\0\3\0\0\0", 8);
  // Three bytes are fewer than one 13-byte record (5 + 4 + 4), so they are ignored and Count stays
  // 2.
  index += "xyz";
  file::WriteFileWhole(Folder() + "p.index", index);
  file::WriteFileWhole(Folder() + "p.data", "ABXYZ");
  const TDataBaseReader reader = Reader("p", 5);
  EXPECT_EQ(reader.Count(), 2);
  EXPECT_EQ(reader.Find("abc"), "AB");
  EXPECT_EQ(reader.Find("xyz"), "XYZ");
}

TEST_F(ExtraDataTest, MissingFilesOrBadWidthHoldNothing) {
  Database("db", "a\tb\n", 4);
  // A missing index, a zero width or a width above kMaxKeyWidth all give an empty reader.
  EXPECT_EQ(Reader("absent", 4).Count(), 0);
  EXPECT_EQ(Reader("db", 0).Count(), 0);
  EXPECT_EQ(Reader("db", kMaxKeyWidth + 1).Count(), 0);
  std::filesystem::remove(Folder() + "db.data");
  // With the data file gone, Find gives an empty string even though the index still names the key.
  EXPECT_EQ(Reader("db", 4).Find("a"), "");
}

TEST_F(ExtraDataTest, BuildRejectsWhatCannotBeIndexed) {
  EXPECT_THROW_MSG((void)BuildWordDatabase("ok\tfine\nno tab here\n", 8), Error,
                   "line 2: no TAB between the word and its value");
  // A word of blanks only counts as empty.
  EXPECT_THROW_MSG((void)BuildWordDatabase("  \tvalue\n", 8), Error, "line 1: the word is empty");
  EXPECT_THROW_MSG((void)BuildWordDatabase("# c\nlonger\tx\n", 4), Error,
                   "line 2: the word 'longer' is longer than 4 bytes");
  EXPECT_THROW_MSG((void)BuildWordDatabase("a\tb\n", 0), Error,
                   "the key width must be 1 to 4096, not 0");
  // A repeated word merges its values, joined by a TAB, and the blank line is skipped.
  const WordDatabase twice = BuildWordDatabase("a\tone\na\ttwo\n\n", 2);
  EXPECT_EQ(twice.words, 1u);
  EXPECT_EQ(twice.data, "one\ttwo");
  // Key "a" padded to width 2, offset 0 and length 7, the length of "one\ttwo": 10 bytes in all.
  EXPECT_EQ(twice.index, std::string("a\0\0\0\0\0\7\0\0\0", 10));
}

TEST_F(ExtraDataTest, CatalogueKindsCodesAndBlocks) {
  Database("gloss", "hablar\tto speak\tto talk\n", 16);
  Database("notes", "hablar\tregular -ar verb\n", 16);
  Database("rows", "hablar\thablar (v.)\n", 16);
  // Columns are code, database;width;kinds, an unused column and caption; kinds 2 serve pages, 1
  // word lists and 3 both, as the lookups below show.
  file::WriteFileWhole(Folder() + "wordinfo.txt",
                       "# language, database;width;kinds, unused, caption\n"
                       "es\tgloss;16;2\t\tGlossary\n"
                       "ES\tnotes;16;3\t\tNotes\n"
                       "Es\trows;16;1\t\tRows\n"
                       "ES\tabsent;16;3\t\tNothing\n");
  const TExtraDataGetter getter(Folder());
  // The comment line is not counted, but the line naming a missing database is.
  EXPECT_EQ(getter.LineCount(), 4u);
  // Catalogue codes match without regard to case, so the "es" line serves an "ES" request.
  EXPECT_TRUE(getter.Serves("es", kExtraDataWordList));
  EXPECT_FALSE(getter.Serves("PT", kExtraDataPage));
  // Each block is #SEPARATOR# plus the caption, then the value split at TABs into lines, with CRLF
  // between lines; the missing database adds no block.
  EXPECT_EQ(getter.Lookup("ES", "hablar", kExtraDataPage),
            "#SEPARATOR#Glossary\r\nto speak\r\nto talk\r\n#SEPARATOR#Notes\r\nregular -ar verb");
  EXPECT_EQ(getter.Lookup("ES", "hablar", kExtraDataWordList),
            "#SEPARATOR#Notes\r\nregular -ar verb\r\n#SEPARATOR#Rows\r\nhablar (v.)");
  // A lower-case code asked for matches too: bundled languages have codes like "spa".
  EXPECT_EQ(getter.Lookup("es", "hablar", kExtraDataPage),
            getter.Lookup("ES", "hablar", kExtraDataPage));
  EXPECT_EQ(getter.Lookup("PT", "hablar", kExtraDataPage), "");
  EXPECT_EQ(getter.Lookup("ES", "comer", kExtraDataPage), "");
}

TEST_F(ExtraDataTest, CatalogueInUtf16AndMissingCatalogue) {
  Database("gloss", "año\tyear\n", 8);
  // Writes the catalogue as UTF-16 with an FF FE mark, low byte first, to show that encoding is
  // read too.
  std::string text = "\xFF\xFE";
  for (char16_t c : nls::ToUtf16("ES\tgloss;8;2\t\tY\n")) {
    text.push_back(static_cast<char>(c & 0xFF));
    text.push_back(static_cast<char>(c >> 8));
  }
  file::WriteFileWhole(Folder() + "wordinfo.txt", text);
  EXPECT_EQ(TExtraDataGetter(Folder()).Lookup("ES", "año", kExtraDataPage), "#SEPARATOR#Y\r\nyear");
  // A missing catalogue gives an empty answer rather than an error.
  EXPECT_EQ(TExtraDataGetter(Folder() + "nowhere/").Lookup("ES", "año", kExtraDataPage), "");
}

TEST(ShippedWordDatabase, SpanishGlossaryIsFoundAndRebuildsTheSame) {
  // FLEXEL_SOURCE_DIR points at the source tree, so this reads the databases that ship with it.
  const std::string folder = std::string(FLEXEL_SOURCE_DIR) + "/data/wordinfo/";
  const TExtraDataGetter getter(folder);
  const std::string hablar = getter.Lookup("spa", "hablar", kExtraDataPage);
  EXPECT_TRUE(hablar.starts_with("#SEPARATOR#Spanish-English glossary\r\nto speak")) << hablar;
  EXPECT_NE(getter.Lookup("spa", "tener", kExtraDataWordList), "");
  const WordDatabase rebuilt =
      BuildWordDatabase(file::ReadFileWhole(folder + "spanish_glossary.tsv", 1u << 20), 24);
  EXPECT_EQ(rebuilt.index, file::ReadFileWhole(folder + "spanish_glossary.index", 1u << 20));
  EXPECT_EQ(rebuilt.data, file::ReadFileWhole(folder + "spanish_glossary.data", 1u << 20));
}

}  // namespace
}  // namespace flexel::desktop

namespace flexel::desktop {
namespace {

TEST_F(ExtraDataTest, ShippedDatabasesAreCopiedOnceAndTheUsersFolderIsKept) {
  const std::string shipped = Folder() + "shipped/";
  std::filesystem::create_directories(shipped);
  file::WriteFileWhole(shipped + "wordinfo.txt", "SPA\tg;8;3\t\tG\n");
  const std::string user = Folder() + "user/wordinfo/";
  std::filesystem::create_directories(Folder() + "user");
  // Only the parent exists, so the call creates the wordinfo folder and copies the shipped
  // catalogue into it.
  EXPECT_TRUE(PrepareWordInfoFolder(user, shipped));
  EXPECT_EQ(file::ReadFileWhole(user + "wordinfo.txt", 100), "SPA\tg;8;3\t\tG\n");
  file::WriteFileWhole(user + "wordinfo.txt", "# mine\n");
  // A second call keeps the user's edited catalogue instead of copying again.
  EXPECT_TRUE(PrepareWordInfoFolder(user, shipped));
  EXPECT_EQ(file::ReadFileWhole(user + "wordinfo.txt", 100), "# mine\n");
  // Returns false when the shipped folder is missing.
  EXPECT_FALSE(PrepareWordInfoFolder(Folder() + "other/wordinfo/", Folder() + "absent/"));
}

}  // namespace
}  // namespace flexel::desktop
