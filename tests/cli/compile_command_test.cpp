// `flexel compile` as a user runs it: from any current folder, with or without -o, the log on
// standard error and nothing on standard output.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_cli.h"

namespace flexel::test {
namespace {

namespace fs = std::filesystem;

// A checkout in miniature: root/data/projects/english/ with the sample project, root/out/ an
// empty folder.
class CompileCase : public ::testing::Test {
 protected:
  // Runs `flexel compile` from different current folders of a small copy of the checkout. It
  // checks where the compiled file lands, what the log on standard error says, and that standard
  // output stays empty. CompileCase builds that copy fresh in SetUp for each test and deletes it
  // in TearDown. CompileCommandCase takes one Case row, fills "@ROOT@" in its arguments with Fill,
  // runs the command in the row's folder, and checks the exit code, the log and the files written
  // or not written. Two further tests cover a place the system refuses and an empty source.
  void SetUp() override {
    // The process id keeps concurrent runs of the test binary apart, and the test name keeps the
    // tests of one run apart. remove_all then clears a folder left by an earlier run that had the
    // same id.
    m_root = fs::temp_directory_path() /
             ("flexel-cli-compile-case-" + std::to_string(::getpid()) + "-" + CurrentTestName());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "data/projects/english");
    fs::create_directories(m_root / "out");
    for (const auto& entry :
         fs::directory_iterator(std::string(FLEXEL_SOURCE_DIR) + "/data/projects/english")) {
      // A file compiled in the checkout is no part of the project.
      if (entry.path().extension() == ".vlx") continue;
      fs::copy_file(entry.path(), m_root / "data/projects/english" / entry.path().filename());
    }
  }
  void TearDown() override { fs::remove_all(m_root); }

  // Parameterised tests are named like "Runs/Label". Each '/' becomes '_' so the name makes one
  // folder level, not two.
  static std::string CurrentTestName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return name;
  }

  // "@ROOT@" in a text stands for the miniature checkout.
  [[nodiscard]] std::string Fill(std::string text) const {
    // The search starts again from the beginning after each replacement, so every "@ROOT@" is
    // replaced; 6 is the length of "@ROOT@".
    for (std::size_t at = text.find("@ROOT@"); at != std::string::npos; at = text.find("@ROOT@")) {
      text.replace(at, 6, m_root.string());
    }
    return text;
  }

  fs::path m_root;
};

// One row of the table. The command is run in m_root/folder as `flexel compile` followed by args,
// and every path in written and notWritten is taken below m_root.
struct Case {
  const char* label;
  std::string folder;             // current folder, below the checkout
  std::vector<std::string> args;  // after "compile"
  int exitCode;
  // The whole of standard error when exact, else text it must hold.
  std::string err;
  // When true, err must equal standard error exactly. When false, err need only occur in it, since
  // the log also holds lines the row does not spell out.
  bool exact;
  std::vector<std::string> written;     // files that must exist afterwards
  std::vector<std::string> notWritten;  // files that must not
};

class CompileCommandCase : public CompileCase, public ::testing::WithParamInterface<Case> {};

TEST_P(CompileCommandCase, Runs) {
  const Case& c = GetParam();
  std::vector<std::string> args{"compile"};
  // Each argument is filled, so a row can name a full path below the temporary root, which differs
  // from run to run.
  for (const std::string& arg : c.args) args.push_back(Fill(arg));
  const CliResult result = RunCliIn((m_root / c.folder).string(), args);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  // Standard output stays empty in every row, whether the compile succeeds or fails.
  EXPECT_EQ(result.out, "");
  if (c.exact) {
    EXPECT_EQ(result.err, Fill(c.err));
  } else {
    EXPECT_NE(result.err.find(Fill(c.err)), std::string::npos) << result.err;
    // Progress lines, never a whole page nor a picture reported missing.
    EXPECT_EQ(result.err.find("<html"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("ERROR"), std::string::npos) << result.err;
  }
  // Paths are resolved against m_root, not against the row's folder, so "out/e.vlx" always means
  // root/out/e.vlx.
  for (const std::string& file : c.written) {
    EXPECT_TRUE(fs::is_regular_file(m_root / file)) << file;
  }
  for (const std::string& file : c.notWritten) {
    EXPECT_FALSE(fs::exists(m_root / file)) << file;
  }
  // The project source is never changed or lost.
  EXPECT_EQ(fs::file_size(m_root / "data/projects/english/english.txt"),
            fs::file_size(fs::path(FLEXEL_SOURCE_DIR) / "data/projects/english/english.txt"));
}

const std::string kProject = "data/projects/english/english.txt";
const std::string kBesideProject = "data/projects/english/english.vlx";
// The log lines a successful run prints after checking banner.png and working through the words
// walk and be.
const std::string kPictureFound =
    "Checking pictures\n\tbanner.png\nProcessing words:\n\twalk\n\tbe\n";

// Without -o, the output goes beside the project source whatever the current folder; the full-path
// row checks that nothing lands in out/. With -o, the path is relative to the current folder: from
// data, ../out/e.vlx is root/out/e.vlx. Rows where -o fails expect exit 3 and no file in the
// default place either. -o with two projects, and -o without a name, are usage errors with exit 2.
// The label lambda names each instantiation.
INSTANTIATE_TEST_SUITE_P(
    Table, CompileCommandCase,
    ::testing::Values(
        Case{"FromTheCheckoutRoot",
             "",
             {kProject},
             0,
             "\nCompiling: " + kProject + "\n" + kPictureFound,
             false,
             {kBesideProject},
             {}},
        Case{"FromTheProjectFolder",
             "data/projects/english",
             {"english.txt"},
             0,
             "\nCompiling: english.txt\n" + kPictureFound,
             false,
             {kBesideProject},
             {}},
        Case{"FromAnotherFolderWithAFullPath",
             "out",
             {"@ROOT@/" + kProject},
             0,
             kPictureFound,
             false,
             {kBesideProject},
             {"out/english.vlx"}},
        Case{"OutputNamed",
             "",
             {kProject, "-o", "out/e.vlx"},
             0,
             "READY\nFile verified:\nOK.\nTest page \"be\", tense 1: ",
             false,
             {"out/e.vlx"},
             {kBesideProject}},
        Case{"OutputNamedWithEquals",
             "data",
             {"-o=../out/e.vlx", "projects/english/english.txt"},
             0,
             kPictureFound,
             false,
             {"out/e.vlx"},
             {kBesideProject}},
        Case{"QuietPrintsNothing", "", {"--quiet", kProject}, 0, "", true, {kBesideProject}, {}},
        Case{"OutputIsAFolder",
             "",
             {"--quiet", kProject, "-o", "out"},
             3,
             "flexel compile: Cannot write \"out\": it is a folder\n",
             true,
             {},
             {kBesideProject}},
        Case{"OutputInNoFolder",
             "",
             {"--quiet", kProject, "-o", "none/e.vlx"},
             3,
             "flexel compile: Cannot write \"none/e.vlx\": there is no folder \"none\"\n",
             true,
             {},
             {kBesideProject, "none"}},
        Case{"OutputUnderAFile",
             "",
             {"--quiet", kProject, "-o", kProject + "/e.vlx"},
             3,
             "flexel compile: Cannot write \"" + kProject + "/e.vlx\": \"" + kProject +
                 "\" is not a folder\n",
             true,
             {},
             {kBesideProject}},
        Case{"OutputIsTheProject",
             "",
             {"--quiet", kProject, "-o", kProject},
             3,
             "flexel compile: Cannot write \"" + kProject + "\": it is the project source itself\n",
             true,
             {},
             {kBesideProject}},
        Case{"OutputForTwoProjects",
             "",
             {kProject, kProject, "-o", "out/e.vlx"},
             2,
             "flexel compile: -o names the file of one PROJECT.txt, not of 2 (usage: flexel "
             "compile [-o FILE] [--no-autocorrect] [--quiet] PROJECT.txt...)\n",
             true,
             {},
             {kBesideProject, "out/e.vlx"}},
        Case{"OutputWithoutAName",
             "",
             {kProject, "-o="},
             2,
             "flexel compile: option '-o' needs a file name (usage: flexel compile [-o FILE] "
             "[--no-autocorrect] [--quiet] PROJECT.txt...)\n",
             true,
             {},
             {kBesideProject}},
        Case{"OutputOptionWithoutValue",
             "",
             {kProject, "-o"},
             2,
             "flexel compile: option '-o' needs a value FILE (usage: flexel compile [-o FILE] "
             "[--no-autocorrect] [--quiet] PROJECT.txt...)\n",
             true,
             {},
             {kBesideProject}},
        Case{"MissingProject",
             "",
             {"--quiet", "none.txt"},
             3,
             "flexel compile: Cannot open \"none.txt\": No such file or directory\n",
             true,
             {},
             {"none.vlx"}}),
    [](const auto& info) { return std::string(info.param.label); });

// A place the system refuses: the message comes from the system and names the file.
TEST_F(CompileCase, UnwritablePlaceIsAFileError) {
  // /sys refuses new files, so the write fails in the system. Only the start of the message is
  // fixed, because the rest is the system's own text.
  const CliResult result =
      RunCliIn(m_root.string(), {"compile", "--quiet", "data/projects/english/english.txt", "-o",
                                 "/sys/flexel-compile-test.vlx"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(
      result.err.starts_with("flexel compile: Cannot write \"/sys/flexel-compile-test.vlx\": "))
      << result.err;
  // No file of that name is left behind by the failed run.
  EXPECT_FALSE(fs::exists("/sys/flexel-compile-test.vlx"));
}

// A source the reader runs out of is named, in the project's terms.
TEST_F(CompileCase, EmptySourceIsNamed) {
  { std::ofstream(m_root / "empty.txt"); }
  // The stream in the braces above is closed before this run, so the file exists with zero bytes.
  const CliResult result = RunCliIn(m_root.string(), {"compile", "--quiet", "empty.txt"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out, "");
  // The message names the source as it was given on the command line, relative to the current
  // folder.
  EXPECT_EQ(result.err, "flexel compile: empty.txt: the project source is empty\n");
}

TEST(CompileHelp, NamesTheOptionsAndTheLog) {
  const CliResult result = RunCli({"help", "compile"});
  EXPECT_EQ(result.exitCode, 0);
  // starts_with pins the usage line as the first line of the help.
  EXPECT_TRUE(result.out.starts_with(
      "usage: flexel compile [-o FILE] [--no-autocorrect] [--quiet] PROJECT.txt...\n"))
      << result.out;
  // Each of these texts need only occur somewhere in the help: the -o entry, where the log goes,
  // the default output place, and an example command.
  for (const char* text :
       {"  -o FILE ", "The log goes to standard error", "project source's folder",
        "flexel compile data/projects/english/english.txt -o "}) {
    EXPECT_NE(result.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace flexel::test
