// flexel wizard, run as a user runs it: answers from tests/data/wizard/, the written file opened
// by the XML engine through `flexel conjugate` with a registry folder of this suite's own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"

namespace flexel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Folder of answer files, ending in a slash so names can be appended.
const std::string kAnswers = std::string(FLEXEL_TEST_DATA) + "/wizard/";

// Makes a new uniquely named folder under the system temporary folder. It throws when mkdtemp
// fails, so a caller never gets a path that was not created.
fs::path MakeFolder(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  return pattern;
}

// Returns the file's bytes unchanged, since binary mode keeps the \r\n line ends that
// WritesTheFile checks. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own folder, removed with its contents afterwards, so an output file from one
// test cannot satisfy another test's checks.
class WizardCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { m_folder = MakeFolder("flexel-wizard"); }
  void TearDown() override { fs::remove_all(m_folder); }

  std::string Out(const char* name) const { return (m_folder / name).string(); }

  // Writes answers (JSON text) to a file and runs the wizard on it.
  CliResult RunOn(const std::string& answers, const std::string& out) const {
    // Every RunOn call in a test writes to the same answers.json, overwriting the last one.
    const std::string path = (m_folder / "answers.json").string();
    // The temporary stream is flushed and closed at the end of this statement, before the wizard
    // reads the file.
    std::ofstream(path, std::ios::binary) << answers;
    // A fixed --date makes the written file independent of the day the tests run.
    return RunCli({"wizard", "--date", "5.3.2026", path, out});
  }

  fs::path m_folder;
};

TEST_F(WizardCommandTest, HelpShowsTheFormat) {
  const CliResult result = RunCli({"help", "wizard"});
  // Help goes to standard output with exit 0 and includes a sample of the answer format.
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("usage: flexel wizard [--date D.M.YYYY] ANSWERS.json OUT.xml"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(R"("tenses": [{"name": "Present",)"), std::string::npos);
  EXPECT_NE(result.out.find("each form is [pronoun, inflected form]"), std::string::npos);
}

TEST_F(WizardCommandTest, WritesTheFile) {
  // The date given as 05.03.2026 is written back as 5.3.2026 in the check below.
  const CliResult result =
      RunCli({"wizard", "--date", "05.03.2026", kAnswers + "spanish.json", Out("es.xml")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // A successful write prints nothing on either stream.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  const std::string text = ReadFile(Out("es.xml"));
  // The file must open with the XML declaration and \r\n line ends, checked byte for byte.
  EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<languages>\r\n"));
  EXPECT_NE(text.find("<created format=\"dd.MM.yyyy\">5.3.2026</created>"), std::string::npos);
  EXPECT_NE(text.find("<lastname>Pérez</lastname>"), std::string::npos);
  EXPECT_NE(text.find("<item id=\"5\" forms=\"6\">Present subjunctive</item>"), std::string::npos);
  // This exact string also fixes the order of the attributes.
  EXPECT_NE(text.find("<item type=\"1\" tense=\"2\" mask=\"000100\" "
                      "command=\"roottransducer\">*{:ábamos}</item>"),
            std::string::npos);
}

// One refused answer text and the exact reason the wizard must give for it.
struct AnswerErrorCase {
  const char* name;
  std::string answers;
  std::string message;
};

void PrintTo(const AnswerErrorCase& c, std::ostream* os) { *os << c.name; }

class WizardAnswerErrorTest : public WizardCommandTest,
                              public ::testing::WithParamInterface<AnswerErrorCase> {};

// The Spanish answers with one field changed by JSON merge patch (null removes a field).
std::string Patched(const std::string& patch) {
  // A missing answers file reads as empty text, which json::parse rejects by throwing.
  json answers = json::parse(ReadFile(kAnswers + "spanish.json"));
  // merge_patch merges objects recursively and lets null delete a key, so {"language": {"code":
  // null}} removes only language.code. A list in the patch replaces the whole list, as the tenses
  // cases rely on.
  answers.merge_patch(json::parse(patch));
  return answers.dump();
}

TEST_P(WizardAnswerErrorTest, NamesTheFieldAndWritesNothing) {
  const AnswerErrorCase& c = GetParam();
  // Exit 2, empty standard output and no out.xml are required for every refused answer set.
  const CliResult result = RunOn(c.answers, Out("out.xml"));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  // The whole error text is compared: the command, the answers path, the reason, and one newline.
  EXPECT_EQ(result.err, "flexel wizard: " + Out("answers.json") + ": " + c.message + "\n");
  EXPECT_FALSE(fs::exists(Out("out.xml")));
}

// Field paths join object keys with dots and give list positions as zero-based [i], so
// tenses[0].forms[1] is the second form of the first tense. The pronoun message counts rows from
// 1, so the first form is row 1.
INSTANTIATE_TEST_SUITE_P(
    Cli, WizardAnswerErrorTest,
    ::testing::Values(
        AnswerErrorCase{"MissingLanguage", Patched(R"({"language": null})"),
                        "the field \"language\" is missing"},
        AnswerErrorCase{"MissingCode", Patched(R"({"language": {"code": null}})"),
                        "the field \"language.code\" is missing"},
        AnswerErrorCase{"EmptyFirstName", Patched(R"({"author": {"firstname": ""}})"),
                        "the field \"author.firstname\" is empty"},
        AnswerErrorCase{"NumberAsEmail", Patched(R"({"author": {"email": 7}})"),
                        "the field \"author.email\" must be text, not a number"},
        AnswerErrorCase{"EmptyRoot", Patched(R"({"root": ""})"), "the field \"root\" is empty"},
        AnswerErrorCase{"MissingRoot", Patched(R"({"root": null})"),
                        "the field \"root\" is missing"},
        AnswerErrorCase{"HeuristicAsText", Patched(R"({"heuristic": "yes"})"),
                        "the field \"heuristic\" must be true or false, not text"},
        AnswerErrorCase{"EmptyTenseList", Patched(R"({"tenses": []})"),
                        "the field \"tenses\" is empty"},
        AnswerErrorCase{"TensesAsObject", Patched(R"({"tenses": {}})"),
                        "the field \"tenses\" must be a list, not an object"},
        AnswerErrorCase{"TenseWithoutForms", Patched(R"({"tenses": [{"name": "Present"}]})"),
                        "the field \"tenses[0].forms\" is missing"},
        AnswerErrorCase{
            "FormOfOneText",
            Patched(R"({"tenses": [{"name": "P", "forms": [["yo", "hablo"], ["tú"]]}]})"),
            "the field \"tenses[0].forms[1]\" must be two texts, [pronoun, "
            "inflected form]"},
        AnswerErrorCase{"MisspelledField", Patched(R"({"heuristc": true})"),
                        "unknown field \"heuristc\""},
        AnswerErrorCase{"NotAnObject", "[1, 2]", "the answers must be one JSON object, not a list"},
        AnswerErrorCase{"SlashInAPronoun",
                        Patched(R"({"tenses": [{"name": "P", "forms": [["er/sie", "macht"]]}]})"),
                        "The pronoun in row 1 of the tense \"P\" holds \"/\", which separates "
                        "the forms of a tense."},
        AnswerErrorCase{"ControlCharacter", Patched(R"({"description": "a\u0007b"})"),
                        "The description holds a character that an XML file cannot hold "
                        "(U+0007)."}));

TEST_F(WizardCommandTest, NotJsonIsAUsageError) {
  // Truncated JSON is also exit 2. Only the prefix is compared, since the parser's own detail
  // follows it.
  const CliResult result = RunOn("{\"root\": ", Out("out.xml"));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(
      result.err.starts_with("flexel wizard: " + Out("answers.json") + ": not a JSON file: "))
      << result.err;
  EXPECT_FALSE(fs::exists(Out("out.xml")));
}

// Exit 2 for a missing argument or an impossible date such as 30 February, and 3 for an answers
// file that cannot be read or an output path in a folder that does not exist. Both file errors
// must name the path.
TEST_F(WizardCommandTest, UsageAndFileErrors) {
  const CliResult missing = RunCli({"wizard", kAnswers + "spanish.json"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err,
            "flexel wizard: missing OUT.xml (usage: flexel wizard [--date D.M.YYYY] "
            "ANSWERS.json OUT.xml)\n");
  const CliResult badDate =
      RunCli({"wizard", "--date", "30.2.2026", kAnswers + "spanish.json", Out("out.xml")});
  EXPECT_EQ(badDate.exitCode, 2);
  EXPECT_EQ(badDate.err,
            "flexel wizard: option '--date' takes a date D.M.YYYY, not '30.2.2026' (usage: "
            "flexel wizard [--date D.M.YYYY] ANSWERS.json OUT.xml)\n");
  const CliResult noAnswers = RunCli({"wizard", Out("none.json"), Out("out.xml")});
  EXPECT_EQ(noAnswers.exitCode, 3);
  EXPECT_NE(noAnswers.err.find(Out("none.json")), std::string::npos) << noAnswers.err;
  const CliResult unwritable =
      RunCli({"wizard", kAnswers + "spanish.json", Out("no/such/folder/out.xml")});
  EXPECT_EQ(unwritable.exitCode, 3);
  EXPECT_NE(unwritable.err.find(Out("no/such/folder/out.xml")), std::string::npos)
      << unwritable.err;
  // None of these runs may leave out.xml behind.
  EXPECT_FALSE(fs::exists(Out("out.xml")));
}

#ifdef FLEXEL_LEXORO5XML_PLUGIN

// The written file, opened by the XML engine: the sample verb comes back as typed, and another
// regular verb of its class is conjugated by the same rules.
struct RoundTripCase {
  const char* name;
  const char* answers;
  std::string sampleVerb;
  std::string otherVerb;
  // The expected forms of the other verb come from replacing the first occurrence of sampleRoot
  // with otherRoot in each typed form.
  std::string sampleRoot;
  std::string otherRoot;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class WizardRoundTripTest : public WizardCommandTest,
                            public ::testing::WithParamInterface<RoundTripCase> {
 protected:
  // A registry of this suite's own, made once and holding only the XML plugin, so conjugate can
  // open the written .xml files.
  static void SetUpTestSuite() {
    s_registry = new std::string(MakeFolder("flexel-wizard-registry").string());
    const CliResult result =
        RunCli({"--registry", *s_registry, "regsvr", FLEXEL_LEXORO5XML_PLUGIN});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*s_registry);
    delete s_registry;
    // Reset to null after the delete so the member never points at freed memory.
    s_registry = nullptr;
  }

  // Tense name -> rows of [pronoun, form] of word in file.
  static json Conjugate(const std::string& file, const std::string& word) {
    const CliResult result =
        RunCli({"--registry", *s_registry, "conjugate", "--format", "json", file, word});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const json conjugation = json::parse(result.out);
    EXPECT_EQ(conjugation["typeid"], 1) << word;
    json tenses = json::object();
    for (const json& inflection : conjugation["inflections"]) {
      tenses[inflection["name"].get<std::string>()] =
          inflection["tenses"].empty() ? json::array() : inflection["tenses"][0]["rows"];
    }
    return tenses;
  }

  static std::string* s_registry;
};

std::string* WizardRoundTripTest::s_registry = nullptr;

// Replaces only the first occurrence and returns the text unchanged when there is none. "habe
// gemacht" with mach to sag becomes "habe gesagt", and "hablábamos" with habl to cant becomes
// "cantábamos".
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The expected tables are built from the answer file itself. The sample verb must come back with
// every typed row, and the other verb with each form's root replaced.
TEST_P(WizardRoundTripTest, ConjugatesTheSampleAndItsClass) {
  const RoundTripCase& c = GetParam();
  const std::string answersPath = kAnswers + c.answers;
  const CliResult written = RunCli({"wizard", answersPath, Out("out.xml")});
  ASSERT_EQ(written.exitCode, 0) << written.err;

  const json answers = json::parse(ReadFile(answersPath));
  json sample = json::object();
  json other = json::object();
  // Tense names in the answers become the keys that Conjugate produces from the inflection names.
  for (const json& tense : answers["tenses"]) {
    json rows = json::array();
    json otherRows = json::array();
    for (const json& form : tense["forms"]) {
      rows.push_back(form);
      // form[0], the pronoun, is kept and only form[1], the inflected form, has its root swapped.
      otherRows.push_back({form[0], ReplaceFirst(form[1], c.sampleRoot, c.otherRoot)});
    }
    sample[tense["name"].get<std::string>()] = rows;
    other[tense["name"].get<std::string>()] = otherRows;
  }
  EXPECT_EQ(Conjugate(Out("out.xml"), c.sampleVerb), sample);
  EXPECT_EQ(Conjugate(Out("out.xml"), c.otherVerb), other);
}

INSTANTIATE_TEST_SUITE_P(Cli, WizardRoundTripTest,
                         ::testing::Values(RoundTripCase{"SpanishSixTenses", "spanish.json",
                                                         "hablar", "cantar", "habl", "cant"},
                                           RoundTripCase{"GermanWithPrefixGroup", "german.json",
                                                         "machen", "sagen", "mach", "sag"},
                                           RoundTripCase{"FrenchWithHeading", "french.json",
                                                         "parler", "chanter", "parl", "chant"}));

// Exact forms written out by hand, so these checks do not rely on ReplaceFirst. Index 3 is the
// fourth row, and the Imperativ keeps its two bracketed pronouns as typed.
TEST_F(WizardRoundTripTest, OtherVerbFormsAsWritten) {
  ASSERT_EQ(RunCli({"wizard", kAnswers + "spanish.json", Out("es.xml")}).exitCode, 0);
  const json cantar = Conjugate(Out("es.xml"), "cantar");
  EXPECT_EQ(cantar["Imperfect"][3], json::parse(R"(["nosotros", "cantábamos"])"));
  EXPECT_EQ(cantar["Conditional"][4], json::parse(R"(["vosotros", "cantaríais"])"));
  ASSERT_EQ(RunCli({"wizard", kAnswers + "german.json", Out("de.xml")}).exitCode, 0);
  const json sagen = Conjugate(Out("de.xml"), "sagen");
  EXPECT_EQ(sagen["Perfekt"][0], json::parse(R"(["ich", "habe gesagt"])"));
  EXPECT_EQ(sagen["Imperativ"], json::parse(R"j([["(du)", "sag"], ["(ihr)", "sagt"]])j"));
}

#endif

}  // namespace
}  // namespace flexel::test
