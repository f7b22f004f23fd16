/*
 * Checks TLanguageExtensionWriter, which turns WizardAnswers into an XML language file. The
 * answers are language details, the author and a sample verb given as root plus ending, with its
 * tenses of pronoun and inflected-form pairs. Text renders the whole file for a WizardDate, Write
 * stores the same bytes at a path, and RulesXml returns the rule line alone. Each form is compared
 * with the root and its change written in braces. Answers that break a rule make Text and Write
 * throw Error, and Write then leaves no file.
 */
#include "desktop/language_extension_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/core/error.h"
#include "platform/xml/xml_document.h"
#include "tests/expect_message.h"

namespace flexel::desktop {
namespace {

namespace fs = std::filesystem;

// A fixed day, month and year so expected text does not depend on the clock.
constexpr WizardDate kDate{5, 3, 2026};

// Two tenses of 3 and 2 forms, with the ending "ar".
WizardAnswers Spanish() {
  WizardAnswers a;
  a.languageName = "Spanish";
  a.silCode = "SPN";
  a.family = "Romance";
  a.firstName = "Ana";
  a.lastName = "Pérez";
  a.email = "ana@example.org";
  a.description = "First rules.\nMore to come.";
  // The sample verb is root plus ending; each form is compared with the root, so hablo gives *{:o}
  // while the rule *{ar:} strips the ending.
  a.root = "habl";
  a.ending = "ar";
  a.heuristic = true;
  // Each tense is a name and an ordered list of pronoun and form pairs; error messages count rows
  // from 1 in this order.
  a.tenses = {{"Present", {{"yo", "hablo"}, {"tú", "hablas"}, {"él", "habla"}}},
              {"Past", {{"yo", "hablé"}, {"tú", "hablaste"}}}};
  return a;
}

TEST(LanguageExtensionWriter, WholeFileOfTwoTensesWithAnEnding) {
  // Every line ends in CRLF, including the one replacing the newline in the description. Tense ids
  // count from 0 and forms is the tense's row count. Each form yields an add item holding the
  // pronoun and %tab%, then a roottransducer item with its change from the root.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<languages>\r\n"
      "\t<file>\r\n"
      "\t\t<created format=\"dd.MM.yyyy\">5.3.2026</created>\r\n"
      "\t\t<modified format=\"dd.MM.yyyy\">5.3.2026</modified>\r\n"
      "\t\t<creator>\r\n"
      "\t\t\t<firstname>Ana</firstname>\r\n"
      "\t\t\t<lastname>Pérez</lastname>\r\n"
      "\t\t\t<email>ana@example.org</email>\r\n"
      "\t\t</creator>\r\n"
      "\t</file>\r\n"
      "\t<language>\r\n"
      "\t\t<info>\r\n"
      "\t\t\t<name>Spanish</name>\r\n"
      "\t\t\t<code>SPN</code>\r\n"
      "\t\t\t<family>Romance</family>\r\n"
      "\t\t\t<created format=\"dd.MM.yyyy\">5.3.2026</created>\r\n"
      "\t\t\t<modified format=\"dd.MM.yyyy\">5.3.2026</modified>\r\n"
      "\t\t\t<status percentage=\"1\">Under construction</status>\r\n"
      "\t\t\t<parser>\r\n"
      "\t\t\t\t<name>FlexelXML</name>\r\n"
      "\t\t\t\t<version>\r\n"
      "\t\t\t\t\t<major>1</major>\r\n"
      "\t\t\t\t\t<minor>0</minor>\r\n"
      "\t\t\t\t\t<sub>1</sub>\r\n"
      "\t\t\t\t</version>\r\n"
      "\t\t\t</parser>\r\n"
      "\t\t\t<extrainfo>\r\n"
      "\t\t\t\t<item name=\"Comments\">First rules.\r\nMore to come.</item>\r\n"
      "\t\t\t</extrainfo>\r\n"
      "\t\t</info>\r\n"
      "\t\t<words>\r\n"
      "\t\t\t<verbs  published=\"yes\" id=\"0\" sign=\"V\">\r\n"
      "\t\t\t\t<tenses>\r\n"
      "\t\t\t\t\t<item id=\"0\" forms=\"3\">Present</item>\r\n"
      "\t\t\t\t\t<item id=\"1\" forms=\"2\">Past</item>\r\n"
      "\r\n"
      "\t\t\t\t</tenses>\r\n"
      "\t\t\t\t<rules>\r\n"
      "\t\t\t\t\t<check><rule id=\"1\" resulttype=\"1\" replace=\"1\">*{ar:}</rule></check>\r\n"
      "\t\t\t\t</rules>\r\n"
      "\t\t\t\t<code>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"0\" mask=\"100\" command=\"add\">yo%tab%</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"0\" mask=\"100\" "
      "command=\"roottransducer\">*{:o}</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"0\" mask=\"010\" command=\"add\">tú%tab%</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"0\" mask=\"010\" "
      "command=\"roottransducer\">*{:as}</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"0\" mask=\"001\" command=\"add\">él%tab%</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"0\" mask=\"001\" "
      "command=\"roottransducer\">*{:a}</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"1\" mask=\"10\" command=\"add\">yo%tab%</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"1\" mask=\"10\" "
      "command=\"roottransducer\">*{:é}</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"1\" mask=\"01\" command=\"add\">tú%tab%</item>\r\n"
      "\t\t\t\t\t<item type=\"1\" tense=\"1\" mask=\"01\" "
      "command=\"roottransducer\">*{:aste}</item>\r\n"
      "\r\n"
      "\t\t\t\t</code>\r\n"
      "\t\t\t\t<items>\r\n"
      "\t\t\t\t\t<item type=\"1\">hablar</item>\r\n"
      "\t\t\t\t</items>\r\n"
      "\t\t\t</verbs>\r\n"
      "\t\t</words>\r\n"
      "\t</language>\r\n"
      "</languages>\r\n";
  // Mask has one digit per row of its tense with a 1 at that row, so the second of three rows is
  // 010. The double space after verbs is where heuristic="no" goes when the heuristic is off.
  EXPECT_EQ(TLanguageExtensionWriter(Spanish()).Text(kDate), expected);
}

// rules must equal RulesXml exactly; contains must be found in Text, and lacks, when not empty,
// must not be.
struct PartCase {
  const char* name;
  WizardAnswers answers;
  std::string rules;
  std::string contains;
  std::string lacks;
};

void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

// Starts from the Spanish answers and applies one change, so each case differs from the full-file
// case in one point.
WizardAnswers With(auto change) {
  WizardAnswers a = Spanish();
  change(a);
  return a;
}

class WriterPartTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(WriterPartTest, Text) {
  const PartCase& c = GetParam();
  const TLanguageExtensionWriter writer(c.answers);
  const std::string text = writer.Text(kDate);
  EXPECT_EQ(writer.RulesXml(), c.rules);
  EXPECT_NE(text.find(c.contains), std::string::npos) << text;
  if (!c.lacks.empty()) {
    EXPECT_EQ(text.find(c.lacks), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WriterPartTest,
    ::testing::Values(
        PartCase{"EndingWithHeuristic", Spanish(),
                 R"(<rule id="1" resulttype="1" replace="1">*{ar:}</rule>)",
                 "<verbs  published=\"yes\"", "heuristic"},
        PartCase{"EndingWithoutHeuristic", With([](WizardAnswers& a) { a.heuristic = false; }),
                 R"(<rule id="1" resulttype="1" replace="1">*{ar:}</rule>)",
                 "<verbs heuristic=\"no\" published=\"yes\" id=\"0\" sign=\"V\">", ""},
        // Without an ending the sample verb is the only verb of its class.
        PartCase{"NoEndingAlwaysNotHeuristic", With([](WizardAnswers& a) {
                   // Without an ending the rule is {hablar:hablar} with replace 0, verbs is marked
                   // heuristic="no" though heuristic is still true, and no roottransducer item is
                   // written.
                   a.root = "hablar";
                   a.ending = "";
                 }),
                 R"(<rule id="1" resulttype="1" replace="0">{hablar:hablar}</rule>)",
                 "<verbs heuristic=\"no\" published=\"yes\"", "roottransducer"},
        PartCase{"NoEndingRewritesTheWholeWord", With([](WizardAnswers& a) {
                   // Forms are then compared with the whole word: hablar to hablo keeps habl and
                   // gives the transducer item *{ar:o}.
                   a.root = "hablar";
                   a.ending = "";
                 }),
                 R"(<rule id="1" resulttype="1" replace="0">{hablar:hablar}</rule>)",
                 "mask=\"100\" command=\"transducer\">*{ar:o}</item>", ""},
        PartCase{"NameWithLessThan",
                 With([](WizardAnswers& a) { a.languageName = "Old <Spanish>"; }),
                 R"(<rule id="1" resulttype="1" replace="1">*{ar:}</rule>)",
                 "<name>Old &lt;Spanish&gt;</name>", "<Spanish>"},
        PartCase{"NameWithAmpersand",
                 With([](WizardAnswers& a) { a.languageName = "Tom & Jerry"; }),
                 R"(<rule id="1" resulttype="1" replace="1">*{ar:}</rule>)",
                 "<name>Tom &amp; Jerry</name>", "Tom & Jerry"},
        PartCase{"EndingWithQuoteAndAmpersand", With([](WizardAnswers& a) { a.ending = "a\"&"; }),
                 R"(<rule id="1" resulttype="1" replace="1">*{a&quot;&amp;:}</rule>)",
                 "<item type=\"1\">habla&quot;&amp;</item>", ""},
        // The rewrite is found between the letters as typed, then escaped for the file.
        PartCase{"FormWithAmpersand",
                 With([](WizardAnswers& a) { a.tenses[0].forms[0].second = "habl&o"; }),
                 R"(<rule id="1" resulttype="1" replace="1">*{ar:}</rule>)",
                 "mask=\"100\" command=\"roottransducer\">*{:&amp;o}</item>", ""},
        PartCase{"ValueThatReadsLikeAPlaceholder",
                 With([](WizardAnswers& a) { a.description = "#CODE# and #DATE#"; }),
                 R"(<rule id="1" resulttype="1" replace="1">*{ar:}</rule>)",
                 "<item name=\"Comments\">#CODE# and #DATE#</item>", ""},
        PartCase{"ZeroFormsTenseIsAHeading", With([](WizardAnswers& a) {
                   // A tense with no forms still gets id 0 and forms="0" and pushes the others to
                   // ids 1 and 2, but it writes no code items, so no item carries tense="0".
                   a.tenses.insert(a.tenses.begin(), {"Indicative", {}});
                 }),
                 R"(<rule id="1" resulttype="1" replace="1">*{ar:}</rule>)",
                 "<item id=\"0\" forms=\"0\">Indicative</item>\r\n"
                 "\t\t\t\t\t<item id=\"1\" forms=\"3\">Present</item>",
                 "tense=\"0\""}));

// Ampersand is escaped before the rest, so an existing &lt; becomes &amp;lt;; the apostrophe and
// non-ASCII letters pass through unchanged.
TEST(LanguageExtensionWriter, EscapeXmlEscapesAmpersandFirst) {
  EXPECT_EQ(TLanguageExtensionWriter::EscapeXml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c'");
  EXPECT_EQ(TLanguageExtensionWriter::EscapeXml("&lt;"), "&amp;lt;");
  EXPECT_EQ(TLanguageExtensionWriter::EscapeXml("hablé"), "hablé");
}

// DateText writes day.month.year with no padding; Today reads the clock, so only plausible ranges
// are checked.
TEST(LanguageExtensionWriter, DateWithoutLeadingZeros) {
  EXPECT_EQ(TLanguageExtensionWriter::DateText({5, 3, 2026}), "5.3.2026");
  EXPECT_EQ(TLanguageExtensionWriter::DateText({25, 12, 2026}), "25.12.2026");
  const WizardDate today = TLanguageExtensionWriter::Today();
  EXPECT_GE(today.day, 1);
  EXPECT_LE(today.month, 12);
  EXPECT_GE(today.year, 2024);
}

struct ErrorCase {
  const char* name;
  WizardAnswers answers;
  std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class WriterErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(WriterErrorTest, Refuses) {
  const ErrorCase& c = GetParam();
  // Text checks the answers before rendering and throws Error with the quoted message; the cast
  // discards the unused result.
  EXPECT_THROW_MSG((void)TLanguageExtensionWriter(c.answers).Text(kDate), Error, c.message);
}

// Messages name the field, and for forms the one-based row and the tense. A bad character is shown
// as U+ with four hex digits, a slash or tab is refused because it separates forms or columns, and
// bytes that are not UTF-8 are refused.
INSTANTIATE_TEST_SUITE_P(
    Answers, WriterErrorTest,
    ::testing::Values(
        ErrorCase{"EmptyRoot", With([](WizardAnswers& a) { a.root = ""; }),
                  "The verb root is empty."},
        ErrorCase{"NoTense", With([](WizardAnswers& a) { a.tenses.clear(); }),
                  "There is no tense."},
        ErrorCase{"EmptyLanguageName", With([](WizardAnswers& a) { a.languageName = ""; }),
                  "The language name is empty."},
        ErrorCase{"ControlCharacter", With([](WizardAnswers& a) { a.family = "Ro\x01mance"; }),
                  "The language family holds a character that an XML file cannot hold (U+0001)."},
        ErrorCase{"ControlCharacterInAForm",
                  With([](WizardAnswers& a) { a.tenses[1].forms[1].second = "x\x1b"; }),
                  "The inflected form in row 2 of the tense \"Past\" holds a character that an "
                  "XML file cannot hold (U+001B)."},
        ErrorCase{"SlashInAPronoun",
                  With([](WizardAnswers& a) { a.tenses[0].forms[2].first = "él/ella"; }),
                  "The pronoun in row 3 of the tense \"Present\" holds \"/\", which separates "
                  "the forms of a tense."},
        ErrorCase{"TabInAForm",
                  With([](WizardAnswers& a) { a.tenses[1].forms[0].second = "habl\té"; }),
                  "The inflected form in row 1 of the tense \"Past\" holds a tab, which "
                  "separates the columns of a tense."},
        ErrorCase{"InvalidUtf8", With([](WizardAnswers& a) { a.email = "\xff"; }),
                  "The e-mail address is not valid UTF-8 text."},
        ErrorCase{"FormTooLong", With([](WizardAnswers& a) {
                    // The third pair of Present gets 201 characters, one over the limit of 200.
                    a.tenses[0].forms[2].second = std::string(201, 'a');
                  }),
                  "The inflected form in row 3 of the tense \"Present\" is longer than 200 "
                  "letters."},
        ErrorCase{"RootTooLong", With([](WizardAnswers& a) { a.root = std::string(201, 'a'); }),
                  "The verb root is longer than 200 letters."}));

// mkdtemp replaces XXXXXX in place with a unique suffix and creates the folder, returning null on
// failure; the changed pattern is then the folder's path.
fs::path MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "flexel-wizard-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

// The written bytes must equal Text for the same date, and XmlDocument must read back the
// unescaped name and the description, whose CRLF an XML reader turns into LF.
TEST(LanguageExtensionWriter, WritesAFileTheXmlReaderAccepts) {
  const fs::path folder = MakeTempFolder();
  const std::string path = (folder / "tom.xml").string();
  const TLanguageExtensionWriter writer(
      With([](WizardAnswers& a) { a.languageName = "Tom & <Jerry>"; }));
  writer.Write(path, kDate);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), writer.Text(kDate));
  const xml::XmlDocument document = xml::XmlDocument::OpenFile(path);
  EXPECT_EQ(document.Root().Child("language").Child("info").Child("name").Text(), "Tom & <Jerry>");
  // Child(0) is the Comments item, the only child of extrainfo.
  EXPECT_EQ(document.Root().Child("language").Child("info").Child("extrainfo").Child(0).Text(),
            "First rules.\nMore to come.");
  fs::remove_all(folder);
}

TEST(LanguageExtensionWriter, FailedWriteNamesTheFileAndLeavesNothing) {
  const fs::path folder = MakeTempFolder();
  // The missing subfolder is never created, so opening the output file has to fail.
  const std::string path = (folder / "missing" / "out.xml").string();
  try {
    TLanguageExtensionWriter(Spanish()).Write(path, kDate);
    ADD_FAILURE() << "no exception";
  } catch (const FileError& e) {
    // The FileError message must contain the full path that could not be written.
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(path));
  fs::remove_all(folder);
}

// Refused answers must not leave even an empty file at the path.
TEST(LanguageExtensionWriter, RefusedAnswersWriteNothing) {
  const fs::path folder = MakeTempFolder();
  const std::string path = (folder / "out.xml").string();
  EXPECT_THROW(
      TLanguageExtensionWriter(With([](WizardAnswers& a) { a.root = ""; })).Write(path, kDate),
      Error);
  EXPECT_FALSE(fs::exists(path));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace flexel::desktop
