/*
 * Tests TCustomTemplates, which copies HTML templates into one folder under names built from
 * engine id, language file name, code, position and description. Count, FileName and Caption show
 * only the entries matching the last Load, sorted by caption without regard to case. Each test
 * works in a folder of its own holding two source files.
 */
#include "desktop/custom_templates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "tests/expect_message.h"

namespace flexel::desktop {
namespace {

// The engine id passed to every Load; it starts each stored file name.
constexpr const char* kProgId = "lexoro5xml.languages";

class CustomTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep folders of parallel runs and tests apart.
    m_dir = std::filesystem::temp_directory_path() /
            ("flexel_templates_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    file::WriteFileWhole(Source("verbs.html"), "<p>first</p>");
    file::WriteFileWhole(Source("other.html"), "<p>second</p>");
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string Source(const std::string& name) const { return (m_dir / name).string(); }
  std::string Folder() const { return (m_dir / "templates").string() + "/"; }

  std::filesystem::path m_dir;
};

TEST_F(CustomTemplatesTest, AddWithoutDescriptionNamesAfterTheFile) {
  TCustomTemplates templates(Folder());
  // The constructor does not create the folder; only a successful Add does.
  EXPECT_FALSE(std::filesystem::exists(Folder()));
  templates.Load(kProgId, "/usr/share/flexel/languages/spanish.xml", "ES", 0);
  EXPECT_EQ(templates.Count(), 0);
  templates.Add(Source("verbs.html"), "verbs.html");
  // The Add followed a Load given a full path, yet the stored name holds only spanish.xml, so a
  // bare file name finds it.
  templates.Load(kProgId, "spanish.xml", "ES", 0);
  ASSERT_EQ(templates.Count(), 1);
  // The name is prog id, [file], code, [position] and description plus .html; a description of
  // verbs.html gives verbs.html.html.
  EXPECT_EQ(templates.FileName(0),
            Folder() + "lexoro5xml.languages[spanish.xml]ES[0]verbs.html.html");
  EXPECT_EQ(templates.Caption(0), "verbs.html");
  // Out-of-range indexes give empty strings rather than throwing.
  EXPECT_EQ(templates.Caption(1), "");
  EXPECT_EQ(templates.FileName(-1), "");
}

TEST_F(CustomTemplatesTest, SameDescriptionKeepsTheSecondCopy) {
  TCustomTemplates templates(Folder());
  templates.Load(kProgId, "spanish.xml", "ES", 0);
  templates.Add(Source("verbs.html"), "Mine");
  // The same description maps to the same file name, so the second Add overwrites the first and
  // its content wins.
  templates.Add(Source("other.html"), "Mine");
  templates.Load(kProgId, "spanish.xml", "ES", 0);
  ASSERT_EQ(templates.Count(), 1);
  EXPECT_EQ(file::ReadFileWhole(templates.FileName(0), 100), "<p>second</p>");
}

TEST_F(CustomTemplatesTest, OnlyTheCombinationIsListedSortedWithoutCase) {
  TCustomTemplates templates(Folder());
  struct Combination {
    const char* file;
    const char* code;
    int pos;
    const char* description;
  };
  // Of the six Adds, only those for spanish.xml, ES and position 0 match: "b", "A" and "", sorted
  // as "", "A", "b".
  for (const Combination c :
       {Combination{"spanish.xml", "ES", 0, "b"}, Combination{"spanish.xml", "ES", 0, "A"},
        Combination{"spanish.xml", "ES", 1, "other pos"},
        Combination{"spanish.xml", "PT", 0, "other code"},
        Combination{"french.xml", "ES", 0, "other file"},
        Combination{"spanish.xml", "ES", 0, ""}}) {
    templates.Load(kProgId, c.file, c.code, c.pos);
    templates.Add(Source("verbs.html"), c.description);
  }
  templates.Load(kProgId, "spanish.xml", "ES", 0);
  ASSERT_EQ(templates.Count(), 3);
  EXPECT_EQ(templates.Caption(0), "");
  EXPECT_EQ(templates.Caption(1), "A");
  EXPECT_EQ(templates.Caption(2), "b");
  // Delete(1) removes "A"; Load runs again before the list is checked.
  templates.Delete(1);
  templates.Load(kProgId, "spanish.xml", "ES", 0);
  ASSERT_EQ(templates.Count(), 2);
  EXPECT_EQ(templates.Caption(1), "b");
}

TEST_F(CustomTemplatesTest, MissingSourceAddsNothingAndDescriptionStaysInFolder) {
  TCustomTemplates templates(Folder());
  templates.Load(kProgId, "spanish.xml", "ES", 0);
  // A missing source adds nothing and does not even create the folder.
  templates.Add(Source("absent.html"), "x");
  EXPECT_FALSE(std::filesystem::exists(Folder()));
  // A description holding a slash is refused with FileError, so no template can be written outside
  // the folder.
  EXPECT_THROW_MSG(templates.Add(Source("verbs.html"), "../../escape"), FileError,
                   "A template description cannot hold \"/\": ../../escape");
}

}  // namespace
}  // namespace flexel::desktop
