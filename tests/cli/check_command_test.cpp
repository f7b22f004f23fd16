// `flexel check` run as a language author runs it: a registry folder of its own with the XML
// engine registered, fixtures under tests/data/cli/.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"

namespace flexel::test {
namespace {

namespace fs = std::filesystem;

#ifdef FLEXEL_LEXORO5XML_PLUGIN

// Runs `flexel check` on XML fixtures through a registry folder made once per suite.
// SetUpTestSuite makes a temporary folder with mkdtemp and registers the XML plug-in into it with
// `regsvr`; TearDownTestSuite deletes it. Run puts `--registry FOLDER` ahead of every command, so
// each test reads only that folder. The tests pin the exit codes the command uses: 0 with no
// findings, 1 with findings or an unknown part of speech, 2 for a malformed command line, and 3
// when the engine fails on a word. Only the help test runs when the plug-in is not built.
const std::string kData = std::string(FLEXEL_TEST_DATA) + "/cli/";

class CheckCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "flexel-check-registry-XXXXXX").string();
    // mkdtemp rewrites the trailing six X's of the buffer in place, so the string behind data()
    // becomes the folder's real name before it is copied into s_registry.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    s_registry = new std::string(pattern);
    const CliResult result = RunCli({"--registry", *s_registry, "regsvr", FLEXEL_LEXORO5XML_PLUGIN});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }

  static void TearDownTestSuite() {
    fs::remove_all(*s_registry);
    delete s_registry;
    s_registry = nullptr;
  }

  // Args is taken by value so the prefix can be inserted without touching the caller's list. Call
  // it only between SetUpTestSuite and TearDownTestSuite, while s_registry is set.
  static CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--registry", *s_registry});
    return RunCli(args);
  }

  // Heap string made in SetUpTestSuite and deleted in TearDownTestSuite; it is null outside the
  // suite's run.
  static std::string* s_registry;
};

std::string* CheckCommandTest::s_registry = nullptr;

TEST_F(CheckCommandTest, ReportsEachKindOfFaultOnceAndExitsOne) {
  const CliResult result = Run({"check", kData + "check_faults.xml"});
  EXPECT_EQ(result.exitCode, 1);
  // The summary goes to standard error and the findings go to standard output, one per line.
  EXPECT_EQ(result.err, "flexel check: 8 word(s), 10 finding(s)\n");
  // The whole text is compared, so the order of the lines is pinned as well as their wording. Here
  // the word lines come for beber, haber, vivir and zumbir, then the two unused rules, then
  // same-pattern.
  EXPECT_EQ(result.out,
            "Faultish/verbs: beber: Indicative / Present row 1 col 1: foreign-letter: a letter of "
            "the Cyrillic script, which the language does not use: beb\xD0\xBE\n"
            "Faultish/verbs: haber: Indicative / Present row 1 col 1: repeated-ending: \"hoo\" "
            "repeats a letter of its ending: hoo\n"
            "Faultish/verbs: vivir: Indicative / Present row 1 col 1: repeated-alternative: the "
            "alternative \"vivo\" is given twice: vivo; vivo\n"
            "Faultish/verbs: vivir: Indicative / Present row 2 col 1: leftover: a piece of the "
            "rules is left in the form: viv{\xC3\xADs\n"
            "Faultish/verbs: zumbir: Indicative / Present row 1 col 1: bare-infinitive: the form "
            "keeps the whole word before its ending, which most words of pattern 1 do not: "
            "zumbiro\n"
            "Faultish/verbs: zumbir: Indicative / Present row 2 col 1: bare-infinitive: the form "
            "is the bare infinitive, which most words of pattern 1 do not have here: zumbir\n"
            "Faultish/verbs: zumbir: Indicative / Past row 1 col 1: empty: empty, while 3 other "
            "word(s) of pattern 1 have a form here\n"
            "Faultish/verbs: unused-rule: check rule 3 gives pattern 9, which no listed word "
            "has: *{xx:}\n"
            "Faultish/verbs: unused-rule: pattern 8 has code, but no listed word and no check "
            "rule uses it\n"
            "Faultish/verbs: tomar: same-pattern: conjugates exactly as \"bailar\" of pattern 1, "
            "not as pattern 6 of its own\n");
}

TEST_F(CheckCommandTest, JsonGivesOneObjectPerFinding) {
  const CliResult result = Run({"check", "--format", "json", kData + "check_faults.xml"});
  EXPECT_EQ(result.exitCode, 1);
  std::istringstream lines(result.out);
  std::string line;
  std::set<std::string> kinds;
  int count = 0;
  // Each output line is parsed as one JSON object. A finding split across lines, or two findings
  // on one line, makes parse throw and the test fail.
  while (std::getline(lines, line)) {
    const nlohmann::json finding = nlohmann::json::parse(line);
    EXPECT_EQ(finding.at("language"), "Faultish");
    EXPECT_EQ(finding.at("partOfSpeech"), "verbs");
    kinds.insert(finding.at("kind").get<std::string>());
    if (finding.at("kind") == "empty") {
      EXPECT_EQ(finding.at("word"), "zumbir");
      EXPECT_EQ(finding.at("tense"), "Indicative / Past");
      EXPECT_EQ(finding.at("row"), 1);
      EXPECT_EQ(finding.at("column"), 1);
      EXPECT_EQ(finding.at("form"), "");
    }
    ++count;
  }
  // There are 10 findings but only 8 kinds, because bare-infinitive and unused-rule each occur
  // twice in the text output of the test above.
  EXPECT_EQ(count, 10);
  EXPECT_EQ(kinds, (std::set<std::string>{"bare-infinitive", "empty", "foreign-letter",
                                          "leftover", "repeated-alternative", "repeated-ending",
                                          "same-pattern", "unused-rule"}));
}

TEST_F(CheckCommandTest, CleanFileExitsZeroForEveryLanguageAndPartOfSpeech) {
  // The 4 words are the four that the words tests in engine_commands_test list for tiny.xml:
  // cantar, hablar and casa of Tinyish, and 食べる of Wideish.
  const CliResult result = Run({"check", kData + "tiny.xml"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "flexel check: 4 word(s), 0 finding(s)\n");
  const CliResult one = Run({"check", "--language", "wde", kData + "tiny.xml"});
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(one.err, "flexel check: 1 word(s), 0 finding(s)\n");
  const CliResult nouns = Run({"check", "--pos", "1", kData + "tiny.xml"});
  EXPECT_EQ(nouns.exitCode, 0);
  EXPECT_EQ(nouns.err, "flexel check: 1 word(s), 0 finding(s)\n");
}

TEST_F(CheckCommandTest, WordTheEngineFailsOnIsNamedAndTheOthersAreChecked) {
  const CliResult result = Run({"check", kData + "check_failure.xml"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "flexel check: Failish/verbs: comer: Invalid expression '1+': unexpected end\n"
            "flexel check: 2 word(s), 0 finding(s), 1 word(s) the engine failed on\n");
}

TEST_F(CheckCommandTest, WrongUseIsAUsageError) {
  const CliResult format = Run({"check", "--format", "html", kData + "tiny.xml"});
  EXPECT_EQ(format.exitCode, 2);
  EXPECT_NE(format.err.find("option '--format' takes text or json, not 'html'"),
            std::string::npos)
      << format.err;
  const CliResult missing = Run({"check"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("missing FILE"), std::string::npos) << missing.err;
  // A part-of-speech value the file lacks is not a usage error. It exits 1, unlike the bad
  // --format and the missing FILE above, which exit 2.
  const CliResult pos = Run({"check", "--pos", "2", kData + "tiny.xml"});
  EXPECT_EQ(pos.exitCode, 1);
  EXPECT_EQ(pos.err, "flexel check: the language Wideish has no part of speech 2 (it has 1)\n");
}

#endif

// This test sits outside the plug-in guard, so help is tested even where the XML engine is not
// built.
TEST(CheckHelp, ExplainsEveryFinding) {
  const CliResult result = RunCli({"help", "check"});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* kind : {"leftover", "empty", "repeated-ending", "bare-infinitive",
                           "foreign-letter", "repeated-alternative", "unused-rule",
                           "same-pattern"}) {
    // Two spaces before the kind and one after match it as an indented entry of the help's list,
    // not as a passing mention in its prose.
    EXPECT_NE(result.out.find(std::string("  ") + kind + " "), std::string::npos) << kind;
  }
}

}  // namespace
}  // namespace flexel::test
