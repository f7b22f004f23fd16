// `flexel analyze` run as a user runs it, over tests/data/xml/morphology.xml.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"

namespace flexel::test {
namespace {

#ifdef FLEXEL_LEXORO5XML_PLUGIN

namespace fs = std::filesystem;

// The data folder comes from the FLEXEL_TEST_DATA macro given at build time.
const std::string kMorphish = std::string(FLEXEL_TEST_DATA) + "/xml/morphology.xml";

class AnalyzeCommandTest : public ::testing::Test {
 protected:
  // Makes one fresh registry folder for the whole suite and registers the plugin in it once; each
  // test reaches it through Run.
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "flexel-analyze-registry-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the buffer, so pattern then holds the name of the created
    // folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Freed, together with the folder on disk, in TearDownTestSuite.
    s_registry = new std::string(pattern);
    const CliResult result =
        RunCli({"--registry", *s_registry, "regsvr", FLEXEL_LEXORO5XML_PLUGIN});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }

  static void TearDownTestSuite() {
    fs::remove_all(*s_registry);
    delete s_registry;
    s_registry = nullptr;
  }

  static CliResult Run(std::vector<std::string> args, const std::string& input = {}) {
    // Puts the registry options right after the command, e.g. {"analyze", F, "fui"} becomes
    // {"analyze", "--registry", R, F, "fui"}; args must not be empty.
    args.insert(args.begin() + 1, {"--registry", *s_registry});
    return RunCliWithInput(args, input);
  }

  static std::string* s_registry;
};

std::string* AnalyzeCommandTest::s_registry = nullptr;

TEST_F(AnalyzeCommandTest, TextNamesEachGuessAndAFormWithoutOne) {
  const CliResult result = Run({"analyze", kMorphish, "fui", "xyzzy"});
  // A form without guesses makes the exit code 1, although every form is still printed and nothing
  // goes to standard error.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "fui  (Morphish, verbs)\n"
            "  ir   50%  Past, 1\n"
            "  ser  50%  Past, 1\n"
            "\n"
            "xyzzy  (Morphish, verbs): no guesses\n");
}

TEST_F(AnalyzeCommandTest, JsonOneObjectPerFormFromStandardInput) {
  const CliResult result =
      Run({"analyze", kMorphish, "--format", "json", "--words-from", "-", "hable"}, "trabajó\n\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  std::vector<nlohmann::json> objects;
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["form"], "hable");
  ASSERT_EQ(objects[0]["guesses"].size(), 2u);
  EXPECT_EQ(
      objects[0]["guesses"][1],
      nlohmann::json::parse(R"j({"word":"hablar","percentage":50,)j"
                            R"j("tense":"Present (Subjunctive)","slot":3,"partOfSpeech":0})j"));
  EXPECT_EQ(objects[1]["form"], "trabajó");
  EXPECT_EQ(objects[1]["guesses"],
            nlohmann::json::parse(R"j([{"word":"trabajar","percentage":100,"tense":"Past",)j"
                                  R"j("slot":3,"partOfSpeech":0}])j"));
}

TEST_F(AnalyzeCommandTest, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"analyze"}, "missing FILE and FORM"},
      {{"analyze", kMorphish}, "missing FORM (or --words-from FILE)"},
      {{"analyze", kMorphish, "fui", "--format", "html"},
       "option '--format' takes text or json, not 'html'"},
  };
  for (const auto& c : cases) {
    const CliResult result = Run(c.args);
    // Each usage error exits with 2 and names its reason on standard error.
    EXPECT_EQ(result.exitCode, 2) << c.reason;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
}

TEST_F(AnalyzeCommandTest, NoSuchPartOfSpeech) {
  // No part of speech 3 exists in this file: exit code 1 and nothing on standard output.
  const CliResult result = Run({"analyze", kMorphish, "fui", "--pos", "3"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
}

TEST_F(AnalyzeCommandTest, HelpExplainsTheCommand) {
  // Called without a registry, so help must work without one.
  const CliResult result = RunCli({"help", "analyze"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("flexel analyze [--language CODE] [--pos N] [--format text|json] "
                            "[--words-from FILE|-] FILE FORM..."),
            std::string::npos)
      << result.out;
  // The help text also shows the shape of the JSON objects.
  EXPECT_NE(result.out.find(R"j({"form","guesses":[{"word","percentage","tense","slot",)j"),
            std::string::npos);
}

#endif

}  // namespace
}  // namespace flexel::test
