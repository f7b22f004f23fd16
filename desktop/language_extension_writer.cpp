/*
 * Turns the wizard's answers into the text of a language extension XML file. Text runs Check,
 * which throws Error at the first unusable answer. It then fills the template's placeholders with
 * escaped answers and with the tenses, rule and code sections built by TensesXml, RulesXml and
 * CodeXml; Write saves that text. In the code section every form of every tense gets two items:
 * one adds its pronoun, and one rewrites the root into the form with the mask that TaaStringLCS
 * finds between them.
 */
#include "desktop/language_extension_writer.h"

#include <cstdio>
#include <ctime>

#include "common/flexel_strings.h"
#include "desktop/form_difference.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

namespace {

// The skeleton of the new file; each placeholder is replaced by Text.
constexpr std::string_view kTemplate[] = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<languages>)",
    "\t<file>",
    "\t\t<created format=\"dd.MM.yyyy\">#DATE#</created>",
    "\t\t<modified format=\"dd.MM.yyyy\">#DATE#</modified>",
    "\t\t<creator>",
    "\t\t\t<firstname>#FIRSTNAME#</firstname>",
    "\t\t\t<lastname>#LASTNAME#</lastname>",
    "\t\t\t<email>#EMAIL#</email>",
    "\t\t</creator>",
    "\t</file>",
    "\t<language>",
    "\t\t<info>",
    "\t\t\t<name>#NAME#</name>",
    "\t\t\t<code>#SIL#</code>",
    "\t\t\t<family>#FAMILY#</family>",
    "\t\t\t<created format=\"dd.MM.yyyy\">#DATE#</created>",
    "\t\t\t<modified format=\"dd.MM.yyyy\">#DATE#</modified>",
    "\t\t\t<status percentage=\"1\">Under construction</status>",
    "\t\t\t<parser>",
    "\t\t\t\t<name>FlexelXML</name>",
    "\t\t\t\t<version>",
    "\t\t\t\t\t<major>1</major>",
    "\t\t\t\t\t<minor>0</minor>",
    "\t\t\t\t\t<sub>1</sub>",
    "\t\t\t\t</version>",
    "\t\t\t</parser>",
    "\t\t\t<extrainfo>",
    "\t\t\t\t<item name=\"Comments\">#DESCRIPTION#</item>",
    "\t\t\t</extrainfo>",
    "\t\t</info>",
    "\t\t<words>",
    "\t\t\t<verbs #HEURISTIC# published=\"yes\" id=\"0\" sign=\"V\">",
    "\t\t\t\t<tenses>",
    "#TENSES#",
    "\t\t\t\t</tenses>",
    "\t\t\t\t<rules>",
    "\t\t\t\t\t<check>#RULES#</check>",
    "\t\t\t\t</rules>",
    "\t\t\t\t<code>",
    "#CODE#",
    "\t\t\t\t</code>",
    "\t\t\t\t<items>",
    "\t\t\t\t\t<item type=\"1\">#VERB#</item>",
    "\t\t\t\t</items>",
    "\t\t\t</verbs>",
    "\t\t</words>",
    "\t</language>",
    "</languages>",
};

// Each template line, the last included, ends with CR LF.
std::string TemplateText() {
  std::string text;
  for (const std::string_view line : kTemplate) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Every placeholder of the template replaced in one pass, so that a value that happens to read
// like a placeholder ("#CODE#" in a description) stays as it was typed.
std::string FillTemplate(const std::vector<std::pair<std::string_view, std::string>>& values) {
  const std::string text = TemplateText();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    // Placeholders are tried only where a '#' stands. The first entry of values that matches is
    // used and the scan goes on after it, so #DATE#, written four times, is filled four times. A
    // '#' that starts no placeholder is copied.
    if (text[i] == '#') {
      for (const auto& [placeholder, value] : values) {
        if (std::string_view(text).substr(i).starts_with(placeholder)) {
          out += value;
          i += placeholder.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// The description's lines joined with CR LF, whatever line ends it was typed with.
std::string CrLfLines(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR followed by LF counts once: "a\rb\nc\r\nd" becomes "a\r\nb\r\nc\r\nd".
    if (text[i] == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Characters that no XML 1.0 document may hold, not even as a reference.
bool ForbiddenInXml(char32_t c) {
  // Controls below U+0020 other than tab, LF and CR, plus the two noncharacters U+FFFE and U+FFFF.
  return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
}

void CheckText(std::string_view text, const std::string& what) {
  // Validity is tested before decoding, so the loop below only meets decoded code points. A byte
  // 0x01 is reported as "U+0001".
  if (!nls::IsValidUtf8(text)) {
    throw Error(what + " is not valid UTF-8 text.");
  }
  for (const char32_t c : nls::ToUtf32(text)) {
    if (ForbiddenInXml(c)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      throw Error(what + " holds a character that an XML file cannot hold (" + code + ").");
    }
  }
}

void CheckWord(std::string_view text, const std::string& what) {
  CheckText(text, what);
  // Length is counted in code points, so "ñ" is one letter. The bound keeps the table that
  // TaaStringLCS fills small, since that table grows with the product of the two lengths.
  if (nls::CodePointCount(text) > kMaxWizardWordLength) {
    throw Error(what + " is longer than " + std::to_string(kMaxWizardWordLength) + " letters.");
  }
}

// The engine gives a tense's forms as one text in which "/" ends a row and a tab ends a
// column; either inside a cell would shift every cell after it.
void CheckCell(std::string_view text, const std::string& what) {
  if (text.find('/') != std::string_view::npos) {
    throw Error(what + " holds \"/\", which separates the forms of a tense.");
  }
  if (text.find('\t') != std::string_view::npos) {
    throw Error(what + " holds a tab, which separates the columns of a tense.");
  }
}

// Rows count from 1: "The pronoun in row 2 of the tense \"Present\"".
std::string FormWhat(const WizardTense& tense, std::size_t row, const char* column) {
  return std::string("The ") + column + " in row " + std::to_string(row) + " of the tense \"" +
         tense.name + "\"";
}

}  // namespace

TLanguageExtensionWriter::TLanguageExtensionWriter(WizardAnswers answers)
    : m_answers(std::move(answers)) {}

std::string TLanguageExtensionWriter::EscapeXml(std::string_view text) {
  return MarkupEscape(text);
}

// Day, month and year joined by dots with no padding: day 5 of month 3 gives "5.3." followed by
// the year.
std::string TLanguageExtensionWriter::DateText(const WizardDate& date) {
  return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
         std::to_string(date.year);
}

WizardDate TLanguageExtensionWriter::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's tm; tm_mon counts from 0 and tm_year from 1900, hence the
  // additions.
  if (localtime_r(&now, &local) == nullptr) {
    throw Error("The date of today is not known.");
  }
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::string TLanguageExtensionWriter::TensesXml() const {
  std::string xml;
  for (std::size_t i = 0; i < m_answers.tenses.size(); ++i) {
    const WizardTense& tense = m_answers.tenses[i];
    // The id is the tense's index from 0, which is the number CodeXml writes as its tense
    // attribute; forms is the tense's row count.
    xml += "\t\t\t\t\t<item id=\"" + std::to_string(i) + "\" forms=\"" +
           std::to_string(tense.forms.size()) + "\">" + EscapeXml(tense.name) + "</item>\r\n";
  }
  return xml;
}

std::string TLanguageExtensionWriter::RulesXml() const {
  // With an ending, the rule strips it from any word (ending "ar" gives "*{ar:}", replace 1).
  // Without one, it rewrites the root to itself, replace 0.
  if (!m_answers.ending.empty()) {
    return "<rule id=\"1\" resulttype=\"1\" replace=\"1\">*{" + EscapeXml(m_answers.ending) +
           ":}</rule>";
  }
  const std::string root = EscapeXml(m_answers.root);
  return "<rule id=\"1\" resulttype=\"1\" replace=\"0\">{" + root + ":" + root + "}</rule>";
}

std::string TLanguageExtensionWriter::CodeXml() const {
  // roottransducer with an ending, transducer without; both get the same kind of mask text.
  const char* command = m_answers.ending.empty() ? "transducer" : "roottransducer";
  std::string xml;
  for (std::size_t t = 0; t < m_answers.tenses.size(); ++t) {
    const auto& forms = m_answers.tenses[t].forms;
    for (std::size_t r = 1; r <= forms.size(); ++r) {
      // One digit per row, with only this row's digit set: row 3 of 4 gives "0010".
      std::string mask(forms.size(), '0');
      mask[r - 1] = '1';
      const auto& [pronoun, form] = forms[r - 1];
      const std::string head = "\t\t\t\t\t<item type=\"1\" tense=\"" + std::to_string(t) +
                               "\" mask=\"" + mask + "\" command=\"";
      xml += head + "add\">" + EscapeXml(pronoun) + "%tab%</item>\r\n";
      // The rewrite is found between the letters as typed and escaped for the file afterwards,
      // so a form with "&" or "<" is rewritten to exactly those letters.
      const TaaStringLCS difference(m_answers.root, form);
      // Root "habl" and form "hablo" give the pattern "habl<:o>", the mask "*<:o>" and here
      // "*{:o}".
      xml +=
          head + command + "\">" + EscapeXml(difference.MaskWith(U'{', U':', U'}')) + "</item>\r\n";
    }
  }
  return xml;
}

void TLanguageExtensionWriter::Check() const {
  const WizardAnswers& a = m_answers;
  // Every free text is checked for UTF-8 and XML characters before any emptiness test, so a bad
  // character is reported first.
  const std::pair<const std::string*, const char*> fields[] = {
      {&a.languageName, "The language name"}, {&a.silCode, "The SIL code"},
      {&a.family, "The language family"},     {&a.firstName, "The first name"},
      {&a.lastName, "The last name"},         {&a.email, "The e-mail address"},
      {&a.description, "The description"},
  };
  for (const auto& [text, what] : fields) {
    CheckText(*text, what);
  }
  if (a.languageName.empty()) {
    throw Error("The language name is empty.");
  }
  if (a.root.empty()) {
    throw Error("The verb root is empty.");
  }
  CheckWord(a.root, "The verb root");
  // An empty ending passes, since both checks accept empty text.
  CheckWord(a.ending, "The ending");
  if (a.tenses.empty()) {
    throw Error("There is no tense.");
  }
  for (const WizardTense& tense : a.tenses) {
    CheckText(tense.name, "The name of the tense \"" + tense.name + "\"");
    for (std::size_t r = 1; r <= tense.forms.size(); ++r) {
      const std::string pronoun = FormWhat(tense, r, "pronoun");
      const std::string form = FormWhat(tense, r, "inflected form");
      CheckText(tense.forms[r - 1].first, pronoun);
      CheckWord(tense.forms[r - 1].second, form);
      // Pronouns get no length bound because they never reach TaaStringLCS; forms do. Both are
      // kept free of the engine's row and column marks.
      CheckCell(tense.forms[r - 1].first, pronoun);
      CheckCell(tense.forms[r - 1].second, form);
    }
  }
}

std::string TLanguageExtensionWriter::Text(const WizardDate& date) const {
  Check();
  const WizardAnswers& a = m_answers;
  // Without an ending there is no class of verbs to be heuristic about.
  const bool heuristic = a.heuristic && !a.ending.empty();
  // Each value is escaped here except the three sections, which are built as XML with their own
  // escaping. The description's line ends are made CR LF before escaping.
  return FillTemplate({
      {"#DATE#", DateText(date)},
      {"#FIRSTNAME#", EscapeXml(a.firstName)},
      {"#LASTNAME#", EscapeXml(a.lastName)},
      {"#EMAIL#", EscapeXml(a.email)},
      {"#NAME#", EscapeXml(a.languageName)},
      {"#SIL#", EscapeXml(a.silCode)},
      {"#FAMILY#", EscapeXml(a.family)},
      {"#DESCRIPTION#", EscapeXml(CrLfLines(a.description))},
      {"#VERB#", EscapeXml(a.root + a.ending)},
      {"#TENSES#", TensesXml()},
      {"#RULES#", RulesXml()},
      {"#CODE#", CodeXml()},
      {"#HEURISTIC#", heuristic ? "" : "heuristic=\"no\""},
  });
}

void TLanguageExtensionWriter::Write(const std::string& path, const WizardDate& date) const {
  // Text is built in full before WriteFileWhole is called, so answers that fail Check throw before
  // the file is touched.
  file::WriteFileWhole(path, Text(date));
}

}  // namespace flexel::desktop
