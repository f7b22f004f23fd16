// The commands that drive an engine, run as a user runs them: a registry folder of their own
// with the plug-ins registered by `flexel regsvr`, fixtures under tests/data/cli/.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "run_cli.h"

namespace flexel::test {
namespace {

namespace fs = std::filesystem;

#ifdef FLEXEL_LEXORO5XML_PLUGIN

// Runs the engine-driven commands (languages, words, conjugate, eval and engines) through a
// registry folder made per suite, and checks standard output, standard error and the exit code.
// EngineCommandsTest makes the folder and registers the XML plug-in, plus the VLX one when it is
// built. Its Run places `--registry FOLDER` right after the command name and can feed text to
// standard input. VlxCommandsTest adds a project compiled once per suite, and CompileCommandTest
// compiles without any engine. The exit codes seen are 0, 1 for something not found, 2 for a
// malformed command line, and 3 for a file, engine or output failure.
const std::string kData = std::string(FLEXEL_TEST_DATA) + "/cli/";
const std::string kTiny = kData + "tiny.xml";

// The table of tense 1 of "hablar" in tiny.xml, as the engine renders a tense.
const std::string kPresentTable =
    "<table cellspacing=0 cellpadding=0>"
    "<tr><td><p><span class=pronoun>I</span>&nbsp;</p></td>"
    "<td><p><span class=normal>hablo</span>&nbsp;</p></td><tr>\r\n"
    "<tr><td><p><span class=pronoun>you all</span>&nbsp;</p></td>"
    "<td><p><span class=normal>habláis</span>&nbsp;</p></td><tr>\r\n"
    "</table>";

// mkdtemp fills the six X's with a unique name in place. On failure this throws, because gtest's
// ASSERT macros only work in functions returning void; gtest reports the exception as a failure of
// the calling test or suite setup.
fs::path MakeTempFolder(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  return pattern;
}

class EngineCommandsTest : public ::testing::Test {
 protected:
  // Runs once for all tests of this suite, and also for VlxCommandsTest, which calls it first.
  static void SetUpTestSuite() {
    s_registry = new std::string(MakeTempFolder("flexel-cli-registry").string());
    Register(FLEXEL_LEXORO5XML_PLUGIN);
#ifdef FLEXEL_LEXORO5VLX_PLUGIN
    Register(FLEXEL_LEXORO5VLX_PLUGIN);
#endif
  }

  static void TearDownTestSuite() {
    fs::remove_all(*s_registry);
    delete s_registry;
    s_registry = nullptr;
  }

  // An ASSERT here returns from Register alone, so a failed first registration still lets the
  // second plug-in be tried.
  static void Register(const std::string& plugin) {
    const CliResult result = RunCli({"--registry", *s_registry, "regsvr", plugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }

  // The command with this suite's registry folder given among its options.
  static CliResult Run(std::vector<std::string> args, const std::string& input = {}) {
    // The option is inserted after the command name, so args must hold at least the command.
    // RegistryAsGlobalOptionBeforeTheCommand covers the registry given as a global option before
    // the command.
    args.insert(args.begin() + 1, {"--registry", *s_registry});
    return RunCliWithInput(args, input);
  }

  // Heap string made in SetUpTestSuite and deleted in TearDownTestSuite; it is null outside the
  // suite's run.
  static std::string* s_registry;
};

std::string* EngineCommandsTest::s_registry = nullptr;

TEST_F(EngineCommandsTest, LanguagesListsIndexCodeAndName) {
  const CliResult result = Run({"languages", kTiny});
  EXPECT_EQ(result.err, "");
  // One line per language, with index, code and name separated by tabs; tiny.xml holds two
  // languages.
  EXPECT_EQ(result.out, "0\ttny\tTinyish\n1\twde\tWideish\n");
  EXPECT_EQ(result.exitCode, 0);
}

// The same listing comes out when the registry is given before the command instead of after it.
TEST_F(EngineCommandsTest, RegistryAsGlobalOptionBeforeTheCommand) {
  const CliResult result = RunCli({"--registry", *s_registry, "languages", kTiny});
  EXPECT_EQ(result.out, "0\ttny\tTinyish\n1\twde\tWideish\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(EngineCommandsTest, ExtensionInAnyLetterCase) {
  const fs::path folder = MakeTempFolder("flexel-cli-case");
  // Copying the file to a mixed-case name shows that the extension is matched in any letter case.
  fs::copy_file(kTiny, folder / "Tiny.XmL");
  const CliResult result = Run({"languages", (folder / "Tiny.XmL").string()});
  // The folder is removed before the checks, so a failed expectation still leaves nothing behind.
  fs::remove_all(folder);
  EXPECT_EQ(result.out, "0\ttny\tTinyish\n1\twde\tWideish\n");
  EXPECT_EQ(result.exitCode, 0);
}

struct OutputCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  std::string out;
  std::string err;
};

// gtest prints a parameter through a PrintTo found by argument-dependent lookup, so a failing row
// is shown by its name rather than dumped as bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class EngineOutputTest : public EngineCommandsTest,
                         public ::testing::WithParamInterface<OutputCase> {};

TEST_P(EngineOutputTest, Runs) {
  const OutputCase& c = GetParam();
  // Compares standard output, standard error and the exit code exactly for each row of the table
  // below.
  const CliResult result = Run(c.args);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.exitCode, c.exitCode);
}

// The words command takes language 0 and part of speech 0 unless told otherwise, and matches a
// language code in any case: "WDE" finds wde. Text conjugation pads each pronoun to the widest one
// plus two spaces. "you all" is 7 wide, so "I" gets 8 spaces; 私 counts 2 wide and あなたたち 10, so 私
// gets 10. A word without a conjugation is reported after a blank line and makes the exit 1. Eval
// prints nothing for an assignment, so five statements give four lines. It carries on past a
// failing statement with exit 1, and runs nothing if any statement fails to parse.
INSTANTIATE_TEST_SUITE_P(
    Cli, EngineOutputTest,
    ::testing::Values(
        OutputCase{"WordsOfFirstLanguage", {"words", kTiny}, 0, "cantar\nhablar\n", ""},
        OutputCase{"WordsOfSecondPartOfSpeech", {"words", kTiny, "--pos", "1"}, 0, "casa\n", ""},
        OutputCase{"WordsByLanguageCode", {"words", "--language", "WDE", kTiny}, 0, "食べる\n", ""},
        OutputCase{"WordsOfMissingPartOfSpeech",
                   {"words", kTiny, "--pos", "2"},
                   1,
                   "",
                   "flexel words: the language Tinyish has no part of speech 2 (it has 2)\n"},
        OutputCase{"WordsOfUnknownLanguage",
                   {"words", kTiny, "--language", "xx"},
                   1,
                   "",
                   "flexel words: no language with the code 'xx' in " + kTiny + "\n"},
        OutputCase{"FileWithoutLanguages",
                   {"languages", kData + "nameless.xml"},
                   1,
                   "",
                   "flexel languages: no languages in " + kData + "nameless.xml\n"},
        OutputCase{"ConjugateInFileWithoutLanguages",
                   {"conjugate", kData + "nameless.xml", "x"},
                   1,
                   "",
                   "flexel conjugate: no languages in " + kData + "nameless.xml\n"},
        OutputCase{"ConjugateText",
                   {"conjugate", kTiny, "hablar"},
                   0,
                   "hablar  (Tinyish, verbs)\n"
                   "Indicative\n"
                   "  Present\n"
                   "    I        hablo\n"
                   "    you all  habláis\n"
                   "  Past\n"
                   "    I        hablé; hablava†\n"
                   "    you all  fu\"*\n"
                   "marks: * irregular, † archaic\n",
                   ""},
        OutputCase{"ConjugateTextAlignsWideLetters",
                   {"conjugate", "--language", "wde", kTiny, "食べる"},
                   0,
                   "食べる  (Wideish, verbs)\n"
                   "Polite\n"
                   "  私          食べます\n"
                   "  あなたたち  食べました\n",
                   ""},
        OutputCase{"ConjugateSecondPartOfSpeechAndBlankBetweenWords",
                   {"conjugate", kTiny, "--pos=1", "casa", "mesa"},
                   0,
                   "casa  (Tinyish, nouns)\nPlural\n  casas\n\n"
                   "mesa  (Tinyish, nouns)\nPlural\n  mesas\n",
                   ""},
        OutputCase{"ConjugateWordWithoutConjugation",
                   {"conjugate", kTiny, "hablar", "xyz"},
                   1,
                   "hablar  (Tinyish, verbs)\n"
                   "Indicative\n"
                   "  Present\n"
                   "    I        hablo\n"
                   "    you all  habláis\n"
                   "  Past\n"
                   "    I        hablé; hablava†\n"
                   "    you all  fu\"*\n"
                   "marks: * irregular, † archaic\n"
                   "\n"
                   "xyz  (Tinyish, verbs): no conjugation\n",
                   ""},
        OutputCase{"ConjugateBadFormat",
                   {"conjugate", kTiny, "hablar", "--format", "xml"},
                   2,
                   "",
                   "flexel conjugate: option '--format' takes text, json or html, not 'xml' "
                   "(usage: flexel conjugate [--language CODE] [--pos N] [--format "
                   "text|json|html] [--color WHEN] [--html] [--htmldir DIR] [--words-from "
                   "FILE|-] FILE WORD...)\n"},
        OutputCase{"ConjugateWithoutWord",
                   {"conjugate", kTiny},
                   2,
                   "",
                   "flexel conjugate: missing WORD (or --words-from FILE) (usage: flexel "
                   "conjugate [--language CODE] [--pos N] [--format text|json|html] [--color "
                   "WHEN] [--html] [--htmldir DIR] [--words-from FILE|-] FILE WORD...)\n"},
        OutputCase{"NotALanguageExtension",
                   {"languages", kData + "groups.tsv"},
                   2,
                   "",
                   "flexel languages: '" + kData +
                       "groups.tsv' is not a language extension (*.xml or *.vlx) (usage: "
                       "flexel languages [--htmldir DIR] FILE)\n"},
        OutputCase{"MissingFile",
                   {"languages", kData + "missing.xml"},
                   3,
                   "",
                   "flexel languages: " + kData + "missing.xml: No such file or directory\n"},
        OutputCase{"EvalPlainLines",
                   {"eval", kTiny, "Item(1).silcode", "Item(0)", "Item(0).issorted",
                    "Item(0).ActiveWord.Name=\"cantar\"", "Item(0).ActiveWord.typeid"},
                   0,
                   "wde\nobject ILanguage\ntrue\n1\n",
                   ""},
        OutputCase{"EvalFailureGoesOn",
                   {"eval", kTiny, "Item(7).Name", "Count"},
                   1,
                   "2\n",
                   "flexel eval: Item(7).Name: List index out of bounds (7) (0x8000FFFF)\n"},
        OutputCase{"EvalBadStatementRunsNothing",
                   {"eval", kTiny, "Count", "Item(0.Name"},
                   2,
                   "",
                   "flexel eval: statement 'Item(0.Name' does not parse at position 7: "
                   "expected ',' or ')' (usage: flexel eval [--json] [--htmldir DIR] FILE "
                   "STATEMENT...)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine's own message follows the file name, so only the prefix is fixed.
TEST_F(EngineCommandsTest, FileTheEngineRejectsNamesTheFile) {
  const std::string file = std::string(FLEXEL_TEST_DATA) + "/xml/dom_malformed.xml";
  const CliResult result = Run({"languages", file});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_TRUE(result.err.starts_with("flexel languages: " + file)) << result.err;
}

TEST_F(EngineCommandsTest, ConjugateJsonHasTheEngineAnswers) {
  // Two words give two JSON lines. xyz has no conjugation, which makes the exit 1 while standard
  // error stays empty.
  const CliResult result =
      Run({"conjugate", kTiny, "--format", "json", "--html", "hablar", "xyz"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "");
  std::istringstream lines(result.out);
  std::string line;
  std::vector<nlohmann::json> words;
  while (std::getline(lines, line)) {
    words.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(words.size(), 2u);
  const nlohmann::json& hablar = words[0];
  EXPECT_EQ(hablar["language"], "Tinyish");
  EXPECT_EQ(hablar["silcode"], "tny");
  EXPECT_EQ(hablar["partOfSpeech"], "verbs");
  EXPECT_EQ(hablar["word"], "hablar");
  EXPECT_EQ(hablar["nameW"], "hablar");
  EXPECT_EQ(hablar["typeid"], 1);
  EXPECT_EQ(hablar["verbExists"], true);
  const nlohmann::json& inflections = hablar["inflections"];
  ASSERT_EQ(inflections.size(), 3u);
  // A heading of the tense tree becomes an entry with no tenses; the tenses under it follow with
  // indent 1.
  EXPECT_EQ(inflections[0],
            nlohmann::json::parse(R"({"name":"Indicative","indent":0,"tenses":[]})"));
  EXPECT_EQ(inflections[1]["name"], "Present");
  EXPECT_EQ(inflections[1]["indent"], 1);
  ASSERT_EQ(inflections[1]["tenses"].size(), 1u);
  EXPECT_EQ(inflections[1]["tenses"][0]["rows"],
            nlohmann::json::parse(R"([["I","hablo"],["you all","habláis"]])"));
  // kPresentTable is also matched in the HTML page test and the eval JSON test. A change in how
  // the engine renders a tense must be reflected in that one constant.
  EXPECT_EQ(inflections[1]["tenses"][0]["html"], kPresentTable);
  // The rows hold the forms without the † and * signs that the text output adds.
  EXPECT_EQ(inflections[2]["tenses"][0]["rows"],
            nlohmann::json::parse(R"([["I","hablé; hablava"],["you all","fu\""]])"));

  const nlohmann::json& xyz = words[1];
  EXPECT_EQ(xyz["word"], "xyz");
  EXPECT_EQ(xyz["typeid"], 0);
  EXPECT_EQ(xyz["verbExists"], false);
  EXPECT_EQ(xyz["inflections"], nlohmann::json::array());
}

// Without --html a line holds the rows alone, the same rows as with it.
TEST_F(EngineCommandsTest, ConjugateJsonGivesRowsOnlyUnlessAskedForHtml) {
  const CliResult rows = Run({"conjugate", kTiny, "--format", "json", "hablar", "xyz"});
  const CliResult both = Run({"conjugate", kTiny, "--format", "json", "--html", "hablar", "xyz"});
  ASSERT_EQ(rows.exitCode, 1);
  ASSERT_EQ(both.exitCode, 1);
  std::istringstream rowLines(rows.out);
  std::istringstream bothLines(both.out);
  std::string rowLine;
  std::string bothLine;
  int words = 0;
  // Reading stops at the shorter output, so words == 2 afterwards shows that both outputs had two
  // lines.
  while (std::getline(rowLines, rowLine) && std::getline(bothLines, bothLine)) {
    ++words;
    const nlohmann::json lean = nlohmann::json::parse(rowLine);
    nlohmann::json full = nlohmann::json::parse(bothLine);
    // Removing every tense's html from the --html line must leave exactly the line written without
    // --html.
    for (nlohmann::json& inflection : full["inflections"]) {
      for (nlohmann::json& tense : inflection["tenses"]) {
        EXPECT_FALSE(tense["html"].get<std::string>().empty());
        tense.erase("html");
      }
    }
    EXPECT_EQ(lean, full);
  }
  EXPECT_EQ(words, 2);
  EXPECT_EQ(rows.out.find("\"html\""), std::string::npos) << rows.out;

  // --html without --format json is a usage error, exit 2.
  const CliResult text = Run({"conjugate", kTiny, "--html", "hablar"});
  EXPECT_EQ(text.exitCode, 2);
  EXPECT_TRUE(text.err.starts_with("flexel conjugate: option '--html' goes with '--format json' "
                                   "(usage:"))
      << text.err;
}

TEST_F(EngineCommandsTest, ConjugateWordsFromStandardInputAndFile) {
  // This input exercises the word-list rules. A carriage return before the line break is dropped,
  // the empty line is skipped, and the spaces around cantar are trimmed. The last line needs no
  // line break, and a repeated word is conjugated again.
  const CliResult fromInput = Run({"conjugate", "--format=json", "--words-from", "-", kTiny},
                                  "hablar\r\n\n  cantar \nhablar");
  EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
  std::istringstream lines(fromInput.out);
  std::vector<std::string> words;
  for (std::string line; std::getline(lines, line);) {
    words.push_back(nlohmann::json::parse(line)["word"]);
  }
  EXPECT_EQ(words, (std::vector<std::string>{"hablar", "cantar", "hablar"}));

  // Input of blank lines only means there are no words: exit 1, with nothing on standard output.
  const CliResult empty = Run({"conjugate", "--words-from", "-", kTiny}, "\n  \r\n");
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "flexel conjugate: no words to conjugate\n");
  // A folder given as the word file is a file error, exit 3, and the message is the system's own.
  const CliResult directory = Run({"conjugate", "--words-from", kData, kTiny});
  EXPECT_EQ(directory.exitCode, 3);
  EXPECT_EQ(directory.err, "flexel conjugate: " + kData + ": Is a directory\n");

  // Words of the arguments come first; a file in the old code page is read as such.
  const fs::path folder = MakeTempFolder("flexel-cli-words");
  std::ofstream(folder / "words.txt", std::ios::binary) << "cantar\n";
  // The literal is split so the "a" after the escape is not read as one more hex digit of it. With
  // --pos 1 every word is taken as a noun, so cantar from the file gets the noun ending. A word
  // that is not listed is still conjugated, after a hint naming a listed word.
  const CliResult fromFile = Run({"conjugate", kTiny, "--pos", "1",
                                  "ca\xf1"
                                  "a",
                                  "--words-from", (folder / "words.txt").string()});
  fs::remove_all(folder);
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out,
            "caña  (Tinyish, nouns)\n  not listed; did you mean casa?\nPlural\n  cañas\n\n"
            "cantar  (Tinyish, nouns)\nPlural\n  cantars\n");
}

TEST_F(EngineCommandsTest, ConjugateHtmlIsOneStandalonePage) {
  const CliResult result = Run({"conjugate", kTiny, "--format", "html", "hablar", "xyz"});
  // Both words go into one page. xyz gets its heading, its language and part of speech, and a
  // "nothing" paragraph where the tables would be.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.out.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">"))
      << result.out;
  EXPECT_TRUE(result.out.ends_with("</body>\n</html>\n"));
  EXPECT_NE(result.out.find("<h1>hablar</h1>"), std::string::npos);
  EXPECT_NE(result.out.find(kPresentTable), std::string::npos);
  EXPECT_NE(result.out.find("<h1>xyz</h1>\n<p>Tinyish, verbs</p>\n<p class=\"nothing\">No "
                            "conjugation.</p>"),
            std::string::npos);
}

TEST_F(EngineCommandsTest, TemporaryHtmlFolderIsRemovedAndAGivenOneKept) {
  const fs::path temp = MakeTempFolder("flexel-cli-tmp");
  // TMPDIR is restored, or unset if it was not set, before any check and before the folder is
  // removed. A failed expectation therefore cannot leave it pointing at a deleted folder.
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", temp.c_str(), 1);
  // The first run makes its own HTML folder under TMPDIR. The second is given a folder inside temp
  // through --htmldir.
  const CliResult result = Run({"conjugate", kTiny, "hablar"});
  const CliResult kept = Run({"languages", kTiny, "--htmldir", (temp / "pages").string()});
  if (old) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(kept.exitCode, 0);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp)) {
    left.push_back(entry.path().filename().string());
  }
  fs::remove_all(temp);
  // Only the given folder may remain; the one conjugate made for itself must be gone.
  EXPECT_EQ(left, (std::vector<std::string>{"pages"}));
}

TEST_F(EngineCommandsTest, ReaderThatGoesAwayEndsTheBatchAndCleansUp) {
  const fs::path temp = MakeTempFolder("flexel-cli-pipe");
  {
    std::ofstream words(temp / "words.txt");
    // 20000 lines give far more output than head's 10 bytes, so flexel is still writing when its
    // reader has gone.
    for (int i = 0; i < 20000; ++i) words << "hablar\n";
  }
  // PIPESTATUS holds the exit status of each command of the last pipeline and is a bash feature,
  // so the script is run by bash. PIPESTATUS[0] is flexel's status, not head's.
  const std::string script =
      "TMPDIR='" + temp.string() + "/html' '" + FLEXEL_CLI + "' conjugate --registry '" +
      *s_registry + "' '" + kTiny + "' --words-from - < '" + (temp / "words.txt").string() +
      "' 2>'" + (temp / "err").string() + "' | head -c 10 > /dev/null; echo ${PIPESTATUS[0]} > '" +
      (temp / "status").string() + "'";
  // The HTML folder that conjugate makes lands under temp/html, so the test can see whether it was
  // removed.
  fs::create_directory(temp / "html");
  std::ofstream(temp / "run.sh") << script << '\n';
  // system returns 0 once the script has run through; flexel's own status is read back from the
  // status file.
  ASSERT_EQ(std::system(("bash '" + (temp / "run.sh").string() + "'").c_str()), 0);
  std::ifstream status(temp / "status");
  int code = -1;
  status >> code;
  std::ifstream errFile(temp / "err");
  const std::string err((std::istreambuf_iterator<char>(errFile)), {});
  const bool htmlFolderEmpty = fs::is_empty(temp / "html");
  fs::remove_all(temp);
  // The expected result is exit 3 and one line naming the output. The temporary HTML folder must
  // also be removed on this path.
  EXPECT_EQ(code, 3);
  EXPECT_EQ(err, "flexel conjugate: cannot write the output\n");
  EXPECT_TRUE(htmlFolderEmpty);
}

TEST_F(EngineCommandsTest, EvalJsonGivesTheEngineAnswers) {
  // The nine statements are two reads, two assignments, an HTML read, an unknown member reached
  // through a lower-case item, an object, a Boolean, and a member of a number.
  const CliResult result =
      Run({"eval", kTiny, "--json", "Count", "Item(0).Name", "Item(0).ActiveWord.partofspeechid=0",
           "Item(0).ActiveWord.Name=\"hablar\"",
           "Item(0).ActiveWord.TenseNames.Item(1).Tenses.Item(0).HTML", "item(0).BOGUS",
           "Item(0).ActiveWord", "Item(0).ActiveWord.VerbExists", "Count.Name"});
  // With --json every answer, errors included, goes into one array on standard output, and
  // standard error stays empty. A failing statement makes the exit 1 without stopping the rest.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "");
  const nlohmann::json values = nlohmann::json::parse(result.out);
  ASSERT_EQ(values.size(), 9u);
  EXPECT_EQ(values[0], 2);
  EXPECT_EQ(values[1], "Tinyish");
  // Assignments answer null.
  EXPECT_EQ(values[2], nullptr);
  EXPECT_EQ(values[3], nullptr);
  EXPECT_EQ(values[4], kPresentTable);
  EXPECT_EQ(values[5],
            nlohmann::json::parse(R"({"error":"Unknown name: BOGUS","hresult":-2147352570})"));
  // An object answers with its interface name only.
  EXPECT_EQ(values[6], nlohmann::json::parse(R"({"object":"IActiveWord"})"));
  EXPECT_EQ(values[7], true);
  EXPECT_EQ(values[8]["error"], "Object required: Name");
}

TEST_F(EngineCommandsTest, EnginesReportsEachRegisteredEngine) {
  const CliResult result = Run({"engines"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
  // lexically_normal makes the expected path match the form in which the engines listing prints
  // it.
  const std::string xml = fs::path(FLEXEL_LEXORO5XML_PLUGIN).lexically_normal().string();
  EXPECT_NE(result.out.find("\tLexoro5xml.Languages; OK.\n\t\t" + xml + "\n"), std::string::npos)
      << result.out;
}

TEST(EnginesRegistryTest, NoEnginesAndABrokenOne) {
  const fs::path folder = MakeTempFolder("flexel-cli-broken");
  // With an empty registry folder the exit is 1, and the message names the folder with a trailing
  // slash.
  const CliResult none = RunCli({"engines", "--registry", folder.string()});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "flexel engines: no engines are registered in " + folder.string() + "/\n");

  // A class whose plug-in is gone, and a ProgID without a class (not listed).
  registry::SetRegistryFolder(folder.string());
  // The first ProgID points through its Clsid at an InprocServer32 path that does not exist. The
  // second ProgID has no Clsid key.
  registry::UpdateHive(registry::Hive::kClassesRoot, [](registry::Key& root) {
    const std::string clsid = "{11111111-2222-3333-4444-555555555555}";
    root.Create("Lexoro9gone.Languages/Clsid").SetDefault(clsid);
    root.Create("CLSID/" + clsid + "/InprocServer32").SetDefault("/nonexistent/lexoro9gone.so");
    root.Create("LexoroNoClass.Languages");
  });
  registry::SetRegistryFolder({});
  // --registry stands before the command here and after it in the run above; both reach the same
  // folder.
  const CliResult broken = RunCli({"--registry", folder.string(), "engines"});
  fs::remove_all(folder);
  // The broken engine is listed on standard output with Failure and its path, and the load error
  // goes to standard error; exit 3.
  EXPECT_EQ(broken.exitCode, 3);
  EXPECT_EQ(broken.out, "\tLexoro9gone.Languages; Failure.\n\t\t/nonexistent/lexoro9gone.so\n");
  EXPECT_TRUE(
      broken.err.starts_with("flexel engines: Lexoro9gone.Languages: Cannot load "
                             "/nonexistent/lexoro9gone.so: "))
      << broken.err;
}

TEST(UnregisteredEngineTest, SaysHowToRegister) {
  const fs::path folder = MakeTempFolder("flexel-cli-empty");
  // With no engine in the folder the exit is 3. The message spells out the regsvr command, with
  // the plug-in path normalised.
  const CliResult result = RunCli({"languages", kTiny, "--registry", folder.string()});
  fs::remove_all(folder);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out, "");
  const std::string plugin = fs::path(FLEXEL_LEXORO5XML_PLUGIN).lexically_normal().string();
  EXPECT_EQ(result.err, "flexel languages: the engine Lexoro5xml.Languages is not registered in " +
                            folder.string() + "/; register it with: flexel --registry " +
                            folder.string() + " regsvr " + plugin + "\n");
}

const std::string kMarks = kData + "marks.xml";

// Off a terminal each marked form gets its sign, and a line under the word's tables names the
// marks that occur in it, no others.
TEST_F(EngineCommandsTest, ConjugateTextSignsMarkedFormsWithALegend) {
  // The legend follows a fixed order, not the order in which signs appear in the rows: hablar's
  // rows give ° before *, yet the legend puts * first. comer's legend has only irregular, the one
  // mark its forms carry.
  const std::string expected =
      "hablar  (Markish, verbs)\n"
      "Present\n"
      "  I    hablo\n"
      "  you  hablás°\n"
      "  he   fue*; habla†\n"
      "  we   hablamos~\n"
      "marks: * irregular, ° orthographic change, † archaic, ~ not in use\n"
      "\n"
      "comer  (Markish, verbs)\n"
      "Present\n"
      "  I    como\n"
      "  you  comes\n"
      "  he   comi*\n"
      "  we   comemos\n"
      "marks: * irregular\n";
  // All three variants must give the same bytes. A failure is labelled by the variant's last
  // argument, or by nothing for the bare run.
  for (const std::vector<std::string>& color :
       {std::vector<std::string>{}, {"--color", "never"}, {"--color=auto"}}) {
    std::vector<std::string> args{"conjugate", kMarks, "hablar", "comer"};
    args.insert(args.end(), color.begin(), color.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expected) << (color.empty() ? "" : color.back());
    EXPECT_EQ(result.exitCode, 0);
  }
}

// Colours take no room: the columns line up as without them, and no sign is written.
TEST_F(EngineCommandsTest, ConjugateTextColoursMarkedFormsWhenAskedTo) {
  const CliResult result = Run({"conjugate", kMarks, "--color", "always", "hablar"});
  EXPECT_EQ(result.err, "");
  // Padding is counted on the form alone: "you" is the widest pronoun, 3 wide plus two spaces, and
  // the escapes around hablás add nothing. Each mark kind has its own ANSI colour sequence, closed
  // by \x1b[0m, and the names in the legend are coloured the same way.
  EXPECT_EQ(result.out,
            "hablar  (Markish, verbs)\n"
            "Present\n"
            "  I    hablo\n"
            "  you  \x1b[34mhablás\x1b[0m\n"
            "  he   \x1b[1;31mfue\x1b[0m; \x1b[35mhabla\x1b[0m\n"
            "  we   \x1b[90mhablamos\x1b[0m\n"
            "marks: \x1b[1;31mirregular\x1b[0m, \x1b[34morthographic change\x1b[0m, "
            "\x1b[35marchaic\x1b[0m, \x1b[90mnot in use\x1b[0m\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(EngineCommandsTest, ConjugateColorOptionIsChecked) {
  // A value other than auto, always or never is a usage error with exit 2, and so is --color with
  // JSON output.
  const CliResult bad = Run({"conjugate", kMarks, "--color", "yes", "hablar"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.err.starts_with(
      "flexel conjugate: option '--color' takes auto, always or never, not 'yes' (usage:"))
      << bad.err;
  const CliResult json = Run({"conjugate", kMarks, "--format", "json", "--color", "never", "x"});
  EXPECT_EQ(json.exitCode, 2);
  EXPECT_TRUE(
      json.err.starts_with("flexel conjugate: option '--color' goes with '--format text' (usage:"))
      << json.err;
}

// Each tense's marks have the shape of its rows, alternatives' marks joined as the cell joins
// the alternatives.
TEST_F(EngineCommandsTest, ConjugateJsonCarriesEachCellsMarks) {
  const CliResult result = Run({"conjugate", kMarks, "--format", "json", "hablar"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json word = nlohmann::json::parse(result.out);
  const nlohmann::json& tense = word["inflections"][0]["tenses"][0];
  // The rows lose the signs. The marks array holds a class name cell for cell: pronoun for the
  // first column, and for "fue; habla" the two marks joined by "; " as the forms are.
  EXPECT_EQ(tense["rows"],
            nlohmann::json::parse(R"([["I","hablo"],["you","hablás"],["he","fue; habla"],)"
                                  R"(["we","hablamos"]])"));
  EXPECT_EQ(tense["marks"],
            nlohmann::json::parse(R"([["pronoun","normal"],["pronoun","orto"],)"
                                  R"(["pronoun","irregular; archaic"],["pronoun","notused"]])"));
}

#ifdef FLEXEL_LEXORO5VLX_PLUGIN

// The sample project compiled by `flexel compile`, then read through the VLX engine.
class VlxCommandsTest : public EngineCommandsTest {
 protected:
  // The base setup runs first, so the registry with both plug-ins exists before the compile.
  static void SetUpTestSuite() {
    EngineCommandsTest::SetUpTestSuite();
    s_folder = new fs::path(MakeTempFolder("flexel-cli-vlx"));
    const std::string project = std::string(FLEXEL_SOURCE_DIR) + "/data/projects/english";
    for (const auto& entry : fs::directory_iterator(project)) {
      // A file compiled in the checkout is no part of the project.
      if (entry.path().extension() == ".vlx") continue;
      fs::copy_file(entry.path(), *s_folder / entry.path().filename());
    }
    // Without -o the compiled english.vlx lands beside english.txt in s_folder, which is the path
    // Vlx returns.
    const CliResult compiled = RunCli({"compile", (*s_folder / "english.txt").string()});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.err;
  }

  // Teardown runs in reverse order of setup: the project folder first, then the registry.
  static void TearDownTestSuite() {
    fs::remove_all(*s_folder);
    delete s_folder;
    s_folder = nullptr;
    EngineCommandsTest::TearDownTestSuite();
  }

  static std::string Vlx() { return (*s_folder / "english.vlx").string(); }

  // The page the project source holds for a word and tense: the form line without "N:".
  static std::string SourcePage(const std::string& word, int tense) {
    std::ifstream in(*s_folder / "english.txt", std::ios::binary);
    bool inWord = false;
    const std::string prefix = std::to_string(tense) + ":";
    // A word's block starts at a line equal to the word and ends at a "#" line. The first line in
    // it that starts with "N:" is returned without that prefix, or an empty string when there is
    // none.
    for (std::string line; std::getline(in, line);) {
      // Dropping the '\r' lets a source with CRLF line ends compare equal.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == word) inWord = true;
      if (line == "#") inWord = false;
      if (inWord && line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return {};
  }

  // Heap path made in SetUpTestSuite after the base setup and deleted in TearDownTestSuite.
  static fs::path* s_folder;
};

fs::path* VlxCommandsTest::s_folder = nullptr;

TEST_F(VlxCommandsTest, LanguagesAndSortedWords) {
  const CliResult languages = Run({"languages", Vlx()});
  EXPECT_EQ(languages.out, "0\teng\tEnglish (sample)\n");
  EXPECT_EQ(languages.exitCode, 0) << languages.err;
  const CliResult words = Run({"words", Vlx()});
  // The words are sorted without regard to letter case: Have comes between go and see.
  EXPECT_EQ(words.out, "be\ngo\nHave\nsee\nwalk\n");
  EXPECT_EQ(words.exitCode, 0) << words.err;
}

TEST_F(VlxCommandsTest, ConjugateTextReadsTheStoredPages) {
  const CliResult result = Run({"conjugate", Vlx(), "be"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(
      result.out.starts_with("be  (English (sample), Verbs)\n"
                             "Present\n"
                             "  I          am\n"
                             "  you        are\n"
                             "  he/she/it  is\n"))
      << result.out;
  // The stored page's own text, here its note, appears among the rows.
  EXPECT_NE(result.out.find("Past\n  Irregular verb.\n  I          was\n"), std::string::npos)
      << result.out;
}

TEST_F(VlxCommandsTest, ConjugateJsonGivesEachStoredPage) {
  const CliResult result = Run({"conjugate", Vlx(), "--format", "json", "be", "fly"});
  // fly is not in the project, so the exit is 1 even though be succeeds.
  EXPECT_EQ(result.exitCode, 1);
  std::istringstream lines(result.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  const nlohmann::json be = nlohmann::json::parse(line);
  EXPECT_EQ(be["partOfSpeech"], "Verbs");
  EXPECT_EQ(be["typeid"], 1);
  EXPECT_EQ(be["verbExists"], true);
  ASSERT_EQ(be["inflections"].size(), 4u);
  // be has four inflections, one per tense, and each has a single stored page and no rows.
  for (int tense = 1; tense <= 4; ++tense) {
    const nlohmann::json& inflection = be["inflections"][tense - 1];
    EXPECT_EQ(inflection["indent"], 0);
    ASSERT_EQ(inflection["tenses"].size(), 1u);
    EXPECT_EQ(inflection["tenses"][0]["rows"], nlohmann::json::array());
    // The page as stored; the container keeps it as a text of lines, ended by a line break.
    std::string html = inflection["tenses"][0]["html"];
    while (html.ends_with('\n') || html.ends_with('\r')) html.pop_back();
    EXPECT_EQ(html, SourcePage("be", tense)) << tense;
  }
  ASSERT_TRUE(std::getline(lines, line));
  const nlohmann::json fly = nlohmann::json::parse(line);
  EXPECT_EQ(fly["word"], "fly");
  EXPECT_EQ(fly["verbExists"], false);
}

TEST_F(VlxCommandsTest, EvalOfVlxMembersAndPicturesInTheHtmlFolder) {
  const fs::path pages = MakeTempFolder("flexel-cli-pages");
  const CliResult result = Run({"eval", Vlx(), "Item(0).Name", "Item(0).date"});
  // date is not a member the VLX engine knows. Its error goes to standard error and the exit is 1,
  // while Item(0).Name is still printed.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "English (sample)\n");
  EXPECT_EQ(result.err, "flexel eval: Item(0).date: Unknown name: date (0x80020006)\n");
  // With --htmldir, the HTML read writes its picture into the given folder, where the test finds
  // it.
  const CliResult html = Run({"eval", Vlx(), "--htmldir", pages.string(), "Item(0).HTML"});
  EXPECT_EQ(html.exitCode, 0) << html.err;
  EXPECT_TRUE(fs::is_regular_file(pages / "lexoro5vlx0.png"));
  fs::remove_all(pages);
}

#endif  // FLEXEL_LEXORO5VLX_PLUGIN

#endif  // FLEXEL_LEXORO5XML_PLUGIN

// Compiling needs no engine.
class CompileCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named by process id only, so every test of this suite reuses it; SetUp clears
    // and refills it each time.
    m_folder = fs::temp_directory_path() / ("flexel-cli-compile-" + std::to_string(::getpid()));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    for (const auto& entry :
         fs::directory_iterator(std::string(FLEXEL_SOURCE_DIR) + "/data/projects/english")) {
      if (entry.path().extension() == ".vlx") continue;
      fs::copy_file(entry.path(), m_folder / entry.path().filename());
    }
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // Only the first occurrence is replaced. The ASSERT returns from this helper alone, so on a miss
  // the test goes on to compile the unchanged source.
  void ReplaceInSource(const std::string& from, const std::string& to) const {
    std::ifstream in(m_folder / "english.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), to);
    std::ofstream(m_folder / "english.txt", std::ios::binary | std::ios::trunc) << text;
  }

  // The page of the project source for a word and tense as the compiled file holds it.
  std::string VlxPage(const std::string& word, int tense) const {
    std::ifstream in(m_folder / "english.txt", std::ios::binary);
    bool inWord = false;
    const std::string prefix = std::to_string(tense) + ":";
    // The same scan as SourcePage in VlxCommandsTest, run on this fixture's copy of the source.
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == word) inWord = true;
      if (line == "#") inWord = false;
      if (inWord && line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return {};
  }

  fs::path m_folder;
};

TEST_F(CompileCommandTest, CompilesAndPrintsTheLogOnStandardError) {
  const std::string source = (m_folder / "english.txt").string();
  const CliResult result = RunCli({"compile", source});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exitCode, 0);
  // Standard error starts with a blank line and names the source as given. It ends with the size
  // in bytes of be's tense 1, as VlxPage reads it from the source.
  EXPECT_TRUE(result.err.starts_with("\nCompiling: " + source + "\nChecking pictures\n"))
      << result.err;
  // The page read back is named in one line, not printed.
  EXPECT_TRUE(result.err.ends_with("\nREADY\nFile verified:\nOK.\nTest page \"be\", tense 1: " +
                                   std::to_string(VlxPage("be", 1).size()) +
                                   " bytes read back\n"))
      << result.err;
  // No page's HTML reaches the log.
  EXPECT_EQ(result.err.find("<html"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(m_folder / "english.vlx"));
}

TEST_F(CompileCommandTest, NoAutocorrectLeavesOutCorrected) {
  // A reference into a folder that is not there; the picture lies beside the project.
  ReplaceInSource("src=\"banner.png\"", "src=\"img/banner.png\"");
  const CliResult result =
      RunCli({"compile", "--no-autocorrect", (m_folder / "english.txt").string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Without autocorrect the bad reference is reported as ERROR, with the place where the picture
  // was found, and the compile still succeeds.
  EXPECT_NE(result.err.find("\tERROR: img/banner.png\n\tShould be: " +
                            (m_folder / "banner.png").string() + "\nProcessing words:"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find("\tCorrected\n"), std::string::npos);
  // The same source compiled with autocorrect reports the place and then Corrected.
  const CliResult corrected = RunCli({"compile", (m_folder / "english.txt").string()});
  EXPECT_NE(corrected.err.find("\tShould be: " + (m_folder / "banner.png").string() +
                               "\n\tCorrected\n"),
            std::string::npos)
      << corrected.err;
}

TEST_F(CompileCommandTest, ErrorStopsTheBatch) {
  // The source ends after the form line of w, without the closing "#" line.
  std::ofstream(m_folder / "broken.txt")
      << "#NAME:x\n#SIL:x\n#TENSES\n1:A\n#WORDS\nw\n1:<p>x</p>\n";
  const std::string broken = (m_folder / "broken.txt").string();
  const std::string english = (m_folder / "english.txt").string();
  const CliResult result = RunCli({"compile", broken, english});
  EXPECT_EQ(result.exitCode, 3);
  // The batch stops at the first failed source. The error names the partly written broken.vlx, and
  // english.txt is never started, so no english.vlx exists.
  EXPECT_TRUE(result.err.ends_with("\tw\nflexel compile: " + broken +
                                   ": the project source ends inside a word block (its end "
                                   "line \"#\" is missing); " +
                                   (m_folder / "broken.vlx").string() +
                                   " holds what was read before\n"))
      << result.err;
  EXPECT_EQ(result.err.find("Compiling: " + english), std::string::npos);
  EXPECT_FALSE(fs::exists(m_folder / "english.vlx"));

  const CliResult missing = RunCli({"compile", (m_folder / "none.txt").string()});
  EXPECT_EQ(missing.exitCode, 3);
  // A missing source is reported only after the picture check has begun.
  EXPECT_TRUE(missing.err.ends_with("\nChecking pictures\nflexel compile: Cannot open \"" +
                                    (m_folder / "none.txt").string() +
                                    "\": No such file or directory\n"))
      << missing.err;
}

TEST_F(CompileCommandTest, FileThatFailsItsVerificationIsAFailure) {
  // Without header tags the written file has an empty header, which the check reads as failed.
  std::ofstream(m_folder / "nohead.txt") << "#TENSES\n1:A\n#WORDS\n";
  const std::string source = (m_folder / "nohead.txt").string();
  const CliResult result = RunCli({"compile", source});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out, "");
  // The log shows the failed verification, and be's test page reported as none, before the error
  // line.
  EXPECT_TRUE(result.err.ends_with("READY\nFile verified:\nFailed!\nTest page \"be\", tense 1: "
                                   "none\nflexel compile: " +
                                   source + ": the written file " +
                                   (m_folder / "nohead.vlx").string() +
                                   " failed its verification (its header is empty)\n"))
      << result.err;
}

TEST(CompileUsageTest, NeedsAProject) {
  const CliResult result = RunCli({"compile"});
  // With no project given the command is a usage error: exit 2, with the usage line.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err,
            "flexel compile: missing PROJECT.txt (usage: flexel compile [-o FILE] "
            "[--no-autocorrect] [--quiet] PROJECT.txt...)\n");
}

}  // namespace
}  // namespace flexel::test
