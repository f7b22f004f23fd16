// Language files that try to make the reader expand entities: the engine opens them through
// the same reader as every language file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine_xml/flexel_conjugator.h"
#include "platform/core/error.h"
#include "tests/expect_message.h"

namespace flexel::xml {
namespace {

namespace fs = std::filesystem;

// Each test writes a small language file into a temporary directory unique to the process and the
// test, then opens it with the fixture's conjugator. Language builds a one-language, one-verb
// document and splices in the given DOCTYPE and name text, so the entity under test lands inside
// the language name. SetUp must run before Write, and TearDown removes the directory with
// everything written into it.
class XmlEngineHostileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and different tests from sharing files.
    m_dir = fs::temp_directory_path() /
            ("flexel_xml_hostile_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (m_dir / name).string();
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned and opened.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Language(const std::string& doctype, const std::string& name) {
    return "<?xml version=\"1.0\"?>\n" + doctype +
           "<languages><language><info><name>" + name +
           "</name><code>hx</code></info><words><verbs published=\"yes\"><tenses>"
           "<item id=\"1\" forms=\"1\" indent=\"1\">Now</item></tenses><code/><items>"
           "<item type=\"1\">go</item></items></verbs></words></language></languages>\n";
  }

  fs::path m_dir;
  TConjugator m_conjugator{"/nowhere/Lexoro5xml/"};
};

TEST_F(XmlEngineHostileFile, BillionLaughsIsRefusedAtOpen) {
  // Each of l1 to l9 holds ten references to the level below, so &l9; would expand to 10^9 copies
  // of l0's text.
  std::string doctype = "<!DOCTYPE languages [\n<!ENTITY l0 \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    doctype += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) doctype += "&l" + std::to_string(i - 1) + ";";
    doctype += "\">\n";
  }
  doctype += "]>\n";
  const std::string path = Write("laughs.xml", Language(doctype, "&l9;"));
  EXPECT_THROW_MSG(m_conjugator.OpenLanguageFile(path), FileError,
                   path + ":14: Detected an entity reference loop");
  EXPECT_EQ(m_conjugator.LanguageCount(), 0);
}

TEST_F(XmlEngineHostileFile, ExternalEntityIsNeverRead) {
  Write("secret.txt", "TOP-SECRET");
  const std::string path = Write(
      "external.xml",
      Language("<!DOCTYPE languages [\n<!ENTITY s SYSTEM \"secret.txt\">\n]>\n", "A&s;B"));
  // The file opens normally; the external entity is not substituted, so neither the name nor the
  // info page contains the written file's text.
  m_conjugator.OpenLanguageFile(path);
  ASSERT_EQ(m_conjugator.LanguageCount(), 1);
  m_conjugator.SelectLanguage(0);
  EXPECT_EQ(m_conjugator.LanguageName().find("TOP-SECRET"), std::string::npos);
  EXPECT_EQ(m_conjugator.LanguageInfoHTML().find("TOP-SECRET"), std::string::npos);
}

}  // namespace
}  // namespace flexel::xml
