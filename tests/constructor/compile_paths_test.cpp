// Where the compiler looks for pictures and where it writes: relative picture references mean
// the project's folder whatever the current folder is, and the output may be any file but the
// project source, a folder, or a place without a folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/vlx_reader.h"
#include "constructor/compileform_unit.h"
#include "platform/core/error.h"
#include "tests/constructor/test_support.h"

namespace flexel {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing::TempDir;

struct Compiler {
  Lines log;
  TCompileForm form{[this](const std::string& line) { log.push_back(line); }};
};

// Runs the test from another folder and goes back at the end.
class CurrentFolder {
 public:
  explicit CurrentFolder(const fs::path& folder) : m_previous(fs::current_path()) {
    fs::current_path(folder);
  }
  ~CurrentFolder() { fs::current_path(m_previous); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  fs::path m_previous;
};

std::string Read(const std::string& path) { return file::ReadFileWhole(path, 1 << 20); }

// The project lies in project/, the compile runs from elsewhere/, which holds pictures of the
// same names with other bytes: only the project's may be stored.
class CompileElsewhere : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_dir.file("project/pics"));
    fs::create_directories(m_dir.file("elsewhere/pics"));
    fs::create_directories(m_dir.file("shared"));
    file::WriteFileWhole(m_dir.file("project/flag.gif"), "project flag", false);
    file::WriteFileWhole(m_dir.file("project/pics/a.gif"), "project a", false);
    file::WriteFileWhole(m_dir.file("project/data.gif"), "project data", false);
    file::WriteFileWhole(m_dir.file("shared/logo.png"), "shared logo", false);
    file::WriteFileWhole(m_dir.file("elsewhere/flag.gif"), "wrong flag", false);
    file::WriteFileWhole(m_dir.file("elsewhere/pics/a.gif"), "wrong a", false);
    file::WriteFileWhole(m_dir.file("elsewhere/only-here.gif"), "wrong", false);
  }

  TempDir m_dir;
};

TEST_F(CompileElsewhere, RelativeReferencesMeanTheProjectFolder) {
  m_dir.WriteLines("project/p.txt",
                   {"#NAME:P", "#DESCRIPTION:<html><img src=\"flag.gif\"></html>", "#TENSES",
                    "1:One", "#WORDS", "be",
                    "1:<html><img src=\"pics/a.gif\"><img src=\"../shared/logo.png\">"
                    "<img src=\"only-here.gif\"></html>",
                    "#"});
  CurrentFolder here(m_dir.file("elsewhere"));
  Compiler c;
  const CompileVerdict verdict = c.form.CompileProject("../project/p.txt");
  EXPECT_TRUE(verdict.verified);
  EXPECT_EQ(verdict.vlxFileName, "../project/p.vlx");
  EXPECT_EQ(Lines(c.log.begin(), c.log.begin() + 9),
            (Lines{"", "Compiling: ../project/p.txt", "Checking pictures", "\tflag.gif",
                   "\tpics/a.gif", "\t../shared/logo.png", "\tERROR: only-here.gif",
                   "\tFATAL ERROR", "Processing words:"}));
  // Full paths, numbered in their order: project/flag, project/pics/a, shared/logo.
  EXPECT_EQ(c.form.Pictures(),
            (Lines{m_dir.file("project/flag.gif"), m_dir.file("project/pics/a.gif"),
                   m_dir.file("shared/logo.png")}));
  const Tvlx vlx(m_dir.file("project/p.vlx"));
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx0.gif"), "project flag");
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx1.gif"), "project a");
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx2.png"), "shared logo");
  EXPECT_EQ(vlx.HeaderValue("DESCRIPTION"), "<html><img src=\"lexoro5vlx0.gif\"></html>");
  EXPECT_EQ(vlx.PageText("be", 1),
            "<html><img src=\"lexoro5vlx1.gif\"><img src=\"lexoro5vlx2.png\">"
            "<img src=\"only-here.gif\"></html>\r\n");
  EXPECT_FALSE(fs::exists(m_dir.file("elsewhere/p.vlx")));
}

// A reference whose folder leads nowhere is repaired with the project's folder, also when the
// VLX file is written to another folder.
TEST_F(CompileElsewhere, WrongFolderIsCorrectedToTheProjectFolderNotTheOutputFolder) {
  m_dir.WriteLines("project/p.txt", {"#NAME:P", "#TENSES", "1:One", "#WORDS", "be",
                                     "1:<html><IMG SRC=\"C:\\Pictures\\flag.gif\"></html>", "#"});
  CurrentFolder here(m_dir.file("elsewhere"));
  Compiler c;
  c.form.CompileProject(m_dir.file("project/p.txt"), m_dir.file("elsewhere/out.vlx"));
  EXPECT_EQ(Lines(c.log.begin() + 3, c.log.begin() + 6),
            (Lines{"\tERROR: C:\\Pictures\\flag.gif",
                   "\tShould be: " + m_dir.file("project/flag.gif"), "\tCorrected"}));
  const Tvlx vlx(m_dir.file("elsewhere/out.vlx"));
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx0.gif"), "project flag");
  EXPECT_EQ(vlx.PageText("be", 1), "<html><IMG SRC=\"lexoro5vlx0.gif\"></html>\r\n");
  EXPECT_FALSE(fs::exists(m_dir.file("project/p.vlx")));
}

// A short name is mapped only as a whole reference, never inside a longer one.
TEST_F(CompileElsewhere, ShortNameIsNotMappedInsideAnotherReference) {
  file::WriteFileWhole(m_dir.file("project/a.gif"), "short a", false);
  m_dir.WriteLines("project/p.txt",
                   {"#NAME:P", "#TENSES", "1:One", "#WORDS", "be",
                    "1:<html><img src=\"data.gif\"><img src=\"a.gif\" alt=\"a.gif\"></html>", "#"});
  Compiler c;
  c.form.CompileProject(m_dir.file("project/p.txt"));
  const Tvlx vlx(m_dir.file("project/p.vlx"));
  EXPECT_EQ(vlx.PageText("be", 1),
            "<html><img src=\"lexoro5vlx1.gif\"><img src=\"lexoro5vlx0.gif\" alt=\"a.gif\">"
            "</html>\r\n");
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx0.gif"), "short a");
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx1.gif"), "project data");
}

TEST(CompileOutput, WritesTheFileNamedAndLeavesTheProjectFolderAlone) {
  TempDir dir;
  fs::create_directories(dir.file("out"));
  dir.WriteLines("p.txt", {"#NAME:P", "#TENSES", "1:One", "#WORDS", "be", "1:<p>am</p>", "#"});
  file::WriteFileWhole(dir.file("out/p.vlx"), "old junk", false);
  Compiler c;
  const CompileVerdict verdict = c.form.CompileProject(dir.file("p.txt"), dir.file("out/p.vlx"));
  EXPECT_TRUE(verdict.verified);
  EXPECT_EQ(verdict.vlxFileName, dir.file("out/p.vlx"));
  EXPECT_EQ(Tvlx(dir.file("out/p.vlx")).PageText("be", 1), "<p>am</p>\r\n");
  EXPECT_FALSE(fs::exists(dir.file("p.vlx")));
}

struct OutputCase {
  const char* label;
  std::string output;  // "@DIR@" stands for the test's folder
  std::string message;
};

class CompileBadOutput : public ::testing::TestWithParam<OutputCase> {};

// Refused before anything is deleted or written: the project source and the folder survive.
TEST_P(CompileBadOutput, IsRefusedBeforeTheCompile) {
  TempDir dir;
  fs::create_directories(dir.file("folder"));
  dir.WriteLines("p.txt", {"#NAME:P", "#TENSES", "#WORDS"});
  const std::string source = Read(dir.file("p.txt"));
  auto fill = [&](std::string text) {
    for (std::size_t at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@")) {
      text.replace(at, 5, dir.path());
    }
    return text;
  };
  Compiler c;
  EXPECT_THROW_MSG(c.form.CompileProject(dir.file("p.txt"), fill(GetParam().output)), FileError,
                   fill(GetParam().message));
  EXPECT_EQ(c.log, (Lines{"", "Compiling: " + dir.file("p.txt")}));
  EXPECT_EQ(Read(dir.file("p.txt")), source);
  EXPECT_TRUE(fs::is_directory(dir.file("folder")));
  EXPECT_FALSE(fs::exists(dir.file("p.vlx")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompileBadOutput,
    ::testing::Values(
        OutputCase{"Folder", "@DIR@/folder", "Cannot write \"@DIR@/folder\": it is a folder"},
        OutputCase{"ProjectSource", "@DIR@/p.txt",
                   "Cannot write \"@DIR@/p.txt\": it is the project source itself"},
        OutputCase{"SameSourceOtherSpelling", "@DIR@/folder/../p.txt",
                   "Cannot write \"@DIR@/folder/../p.txt\": it is the project source itself"},
        OutputCase{"NoFolder", "@DIR@/none/p.vlx",
                   "Cannot write \"@DIR@/none/p.vlx\": there is no folder \"@DIR@/none\""},
        OutputCase{"FolderIsAFile", "@DIR@/p.txt/p.vlx",
                   "Cannot write \"@DIR@/p.txt/p.vlx\": \"@DIR@/p.txt\" is not a folder"},
        OutputCase{"Empty", "", "Cannot write a VLX file without a name"}),
    [](const auto& info) { return std::string(info.param.label); });

// The old file goes only once the project source has been read.
TEST(CompileOutput, MissingSourceLeavesTheOldFile) {
  TempDir dir;
  file::WriteFileWhole(dir.file("old.vlx"), "old file", false);
  Compiler c;
  EXPECT_THROW_MSG(c.form.CompileProject(dir.file("none.txt"), dir.file("old.vlx")), FileError,
                   "Cannot open \"" + dir.file("none.txt") + "\": No such file or directory");
  EXPECT_EQ(Read(dir.file("old.vlx")), "old file");
}

// A project source named *.vlx would compile onto itself: it is refused, never deleted.
TEST(CompileOutput, SourceNamedLikeItsOutputIsKept) {
  TempDir dir;
  dir.WriteLines("p.vlx", {"#NAME:P", "#TENSES", "#WORDS"});
  Compiler c;
  EXPECT_THROW_MSG(c.form.CompileProject(dir.file("p.vlx")), FileError,
                   "Cannot write \"" + dir.file("p.vlx") + "\": it is the project source itself");
  EXPECT_TRUE(fs::is_regular_file(dir.file("p.vlx")));
}

struct TestPageCase {
  const char* label;
  Lines project;
  std::string line;
};

class CompileTestPageSummary : public ::testing::TestWithParam<TestPageCase> {};

// For a terminal the page read back is one line, not the page.
TEST_P(CompileTestPageSummary, IsOneLine) {
  TempDir dir;
  dir.WriteLines("p.txt", GetParam().project);
  Compiler c;
  c.form.SetTestPageLog(TestPageLog::Summary);
  c.form.CompileProject(dir.file("p.txt"));
  EXPECT_EQ(c.log.back(), GetParam().line);
  EXPECT_EQ(c.log[c.log.size() - 2], "OK.");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompileTestPageSummary,
    ::testing::Values(
        TestPageCase{"Page",
                     {"#NAME:P", "#TENSES", "3:Third", "#WORDS", "be", "3:<p>is</p>", "#"},
                     "Test page \"be\", tense 3: 9 bytes read back"},
        TestPageCase{"NoBe",
                     {"#NAME:P", "#TENSES", "3:Third", "#WORDS", "go", "3:<p>goes</p>", "#"},
                     "Test page \"be\", tense 3: none"},
        TestPageCase{"NoTenses", {"#NAME:P", "#TENSES", "#WORDS"}, "Test page: none"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace flexel
