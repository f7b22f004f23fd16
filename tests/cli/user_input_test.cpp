// The command line as a user meets it: hostile or careless input gets a short message in the
// user's terms and the right exit code, and typed text never becomes markup.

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

namespace fs = std::filesystem;

#ifdef FLEXEL_LEXORO5XML_PLUGIN

// The trailing slash lets file names be appended directly, as in kData + "empty.vlx".
const std::string kData = std::string(FLEXEL_TEST_DATA) + "/cli/";
const std::string kTiny = kData + "tiny.xml";

class UserInputTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. It makes one temporary registry folder and registers both
  // plugins into it, and every Run call below passes it with --registry.
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "flexel-cli-input-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX of pattern in place, so the buffer must be writable and
    // afterwards holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Allocated here and freed in TearDownTestSuite after the folder and everything in it are
    // removed.
    s_registry = new std::string(pattern);
    for (const char* plugin : {FLEXEL_LEXORO5XML_PLUGIN, FLEXEL_LEXORO5VLX_PLUGIN}) {
      const CliResult result = RunCli({"--registry", *s_registry, "regsvr", plugin});
      ASSERT_EQ(result.exitCode, 0) << result.err;
    }
  }
  static void TearDownTestSuite() {
    fs::remove_all(*s_registry);
    delete s_registry;
  }
  // args is taken by value so the caller's vector is left unchanged. The --registry pair is put in
  // front of the command, and input defaults to an empty standard input.
  static CliResult Run(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), {"--registry", *s_registry});
    return RunCliWithInput(args, input);
  }
  static std::string* s_registry;
};

std::string* UserInputTest::s_registry = nullptr;

struct InputCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  std::string errStart;  // standard error starts with this
  std::string outStart;  // standard output starts with this
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class UserInputCaseTest : public UserInputTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(UserInputCaseTest, Runs) {
  const InputCase& c = GetParam();
  const CliResult result = Run(c.args);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  // Comparing a prefix of errStart's length means an empty errStart always matches, so a case with
  // "" sets no rule for that stream. A shorter actual output yields a shorter substring and fails.
  EXPECT_EQ(result.err.substr(0, c.errStart.size()), c.errStart);
  EXPECT_EQ(result.out.substr(0, c.outStart.size()), c.outStart);
  // Nothing a user typed is echoed at length.
  EXPECT_LT(result.err.size(), 600u);
}

// 2002 and 100002 letters, both over the limit of 200 that the messages quote. The expected
// message shows only the first 80 letters and then an ellipsis.
const std::string kLongWord = std::string(2000, 'a') + "ar";
const std::string kHugeWord = std::string(100000, 'a') + "ar";

// Across these cases, exit 2 comes with a usage error, 3 with a file that is not a VLX file and 1
// with a word that is refused. A word holding a blank only draws a warning and still exits 0 with
// its conjugation.
INSTANTIATE_TEST_SUITE_P(
    Cli, UserInputCaseTest,
    ::testing::Values(
        InputCase{"HelpOfHelp", {"help", "help"}, 0, "", "usage: flexel help [COMMAND]\n"},
        InputCase{"NegativePartOfSpeech",
                  {"conjugate", kTiny, "--pos", "-1", "hablar"},
                  2,
                  "flexel conjugate: option '--pos' needs a whole number from 0, not '-1' (usage:",
                  ""},
        InputCase{"EmptyVlxFile",
                  {"languages", kData + "empty.vlx"},
                  3,
                  "flexel languages: " + kData + "empty.vlx is not a VLX file\n",
                  ""},
        InputCase{"TextFileNamedVlx",
                  {"conjugate", kData + "garbage.vlx", "walk"},
                  3,
                  "flexel conjugate: " + kData + "garbage.vlx is not a VLX file\n",
                  ""},
        InputCase{"LongWord",
                  {"conjugate", kTiny, kLongWord},
                  1,
                  "flexel conjugate: " + std::string(80, 'a') +
                      "…: a word of 2002 letters is too long to conjugate (at most 200)\n",
                  ""},
        InputCase{"HugeWord",
                  {"conjugate", kTiny, kHugeWord},
                  1,
                  "flexel conjugate: " + std::string(80, 'a') +
                      "…: a word of 100002 letters is too long to conjugate (at most 200)\n",
                  ""},
        InputCase{"WordWithTableSeparator",
                  {"conjugate", kTiny, "habl/ar"},
                  1,
                  "flexel conjugate: habl/ar: not a word: it holds \"/\"\n",
                  ""},
        InputCase{"WordWithBlankIsWarnedOf",
                  {"conjugate", kTiny, "hablar cantar"},
                  0,
                  "flexel conjugate: warning: 'hablar cantar' holds a blank",
                  "hablar cantar  (Tinyish, verbs)\n"},
        InputCase{"UnknownCommandShownShort",
                  {std::string(500, 'x')},
                  2,
                  "flexel: unknown command '" + std::string(80, 'x') + "…' (usage:",
                  ""}));

TEST_F(UserInputTest, OnlyRealBlanksAreWarnedOf) {
  // 学习 and बैठना end letters in the byte the no-break space ends with; they hold no blank.
  for (const std::string word : {"\u5b66\u4e60", "\u092c\u0948\u0920\u0928\u093e"}) {
    const CliResult result = Run({"conjugate", kTiny, word});
    EXPECT_EQ(result.err.find("holds a blank"), std::string::npos) << result.err;
  }
  // U+00A0 between two words must still be reported as a blank.
  const CliResult spaced = Run({"conjugate", kTiny, "hablar\u00a0cantar"});
  EXPECT_NE(spaced.err.find("holds a blank"), std::string::npos) << spaced.err;
}

TEST_F(UserInputTest, ByteOrderMarkIsNoPartOfTheFirstWord) {
  const CliResult listed =
      Run({"conjugate", kTiny, "--format", "json", "--words-from", kData + "words_bom.txt"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  std::istringstream lines(listed.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  const auto first = nlohmann::json::parse(line);
  EXPECT_EQ(first["word"], "hablar");
  EXPECT_TRUE(first["verbExists"].get<bool>());
}

// Typed text reaches every format as text: no tag of it survives in HTML, and JSON rows keep
// their shape.
TEST_F(UserInputTest, HostileWordsStayTextInEveryFormat) {
  // Each word ends in "ar", and the checks below expect its stem to be conjugated into every
  // output format.
  for (const std::string& word : {std::string("<img src=x onerror=alert(1)>ar"),
                                 std::string("<script>alert(1)<\\script>ar"),
                                 std::string("a&b\"<ar")}) {
    SCOPED_TRACE(word);
    const CliResult html = Run({"conjugate", kTiny, "--format", "html", word});
    ASSERT_EQ(html.exitCode, 0) << html.err;
    EXPECT_EQ(html.out.find("<img"), std::string::npos);
    EXPECT_EQ(html.out.find("<script"), std::string::npos);
    // A quote directly before '<' would come from the third word's text left raw in the HTML.
    EXPECT_EQ(html.out.find("\"<"), std::string::npos);

    const CliResult json = Run({"conjugate", kTiny, "--format", "json", "--html", word});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto object = nlohmann::json::parse(json.out);
    // inflections[1] holds the present rows, which must stay two rows however odd the stem is.
    const auto& present = object["inflections"][1]["tenses"][0];
    ASSERT_EQ(present["rows"].size(), 2u);
    // Dropping the last two bytes gives the stem, so "a&b\"<ar" becomes "a&b\"<" and row 0 must
    // hold "a&b\"<o" as plain text.
    const std::string stem = word.substr(0, word.size() - 2);
    EXPECT_EQ(present["rows"][0][1], stem + "o");
    // For "<img src=x onerror=alert(1)>ar" this looks for "<img src=x onerror=alert(1)>" in the
    // row's HTML. It must not be there, so the stem's '<' was escaped.
    EXPECT_EQ(present["html"].get<std::string>().find("<" + stem.substr(1)), std::string::npos);

    const CliResult text = Run({"conjugate", kTiny, word});
    // Plain text output carries the stem unescaped, for example "<script>alert(1)<\\script>áis".
    EXPECT_NE(text.out.find(stem + "áis"), std::string::npos);
  }
}

TEST_F(UserInputTest, WordsByPrefixAndLimitAndTheTenseList) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
  };
  // "HA" finding "hablar" shows that the prefix ignores case. --limit 1 gives "cantar", and a
  // prefix with no match exits 1 with empty output.
  const Case cases[] = {
      {{"words", kTiny, "--prefix", "HA"}, 0, "hablar\n"},
      {{"words", kTiny, "--limit", "1"}, 0, "cantar\n"},
      {{"words", kTiny, "--prefix", "x"}, 1, ""},
      {{"tenses", kTiny}, 0, "Indicative\n  Present\n  Past\n2 tenses under 1 heading\n"},
      {{"tenses", kTiny, "hablar", "--format", "json"},
       0,
       R"({"word":"hablar","inflections":[{"name":"Indicative","indent":0,"tenses":0},)"
       R"({"name":"Present","indent":1,"tenses":1},{"name":"Past","indent":1,"tenses":1}],)"
       R"("headings":1,"tenses":2})"
       "\n"},
  };
  for (const Case& c : cases) {
    const CliResult result = Run(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << ": " << result.err;
    // The whole of standard output is compared, not a prefix.
    EXPECT_EQ(result.out, c.out) << c.args[0];
  }
}

TEST_F(UserInputTest, UnlistedWordGetsTheNearestListedOnes) {
  const CliResult text = Run({"conjugate", kTiny, "hablr"});
  EXPECT_NE(text.out.find("\n  not listed; did you mean hablar?\n"), std::string::npos)
      << text.out;
  // In JSON the suggestions come as an array under "didYouMean".
  const CliResult json = Run({"conjugate", kTiny, "--format", "json", "hablr"});
  EXPECT_EQ(nlohmann::json::parse(json.out)["didYouMean"],
            nlohmann::json::array({"hablar"}));
  const CliResult listed = Run({"conjugate", kTiny, "--format", "json", "hablar"});
  // For a listed word the key is left out entirely, not sent as an empty array.
  EXPECT_FALSE(nlohmann::json::parse(listed.out).contains("didYouMean"));
}

#endif

}  // namespace
}  // namespace flexel::test
