// flexel wizard: a first XML language extension from a JSON file of the wizard's answers, written
// by the same writer as the desktop program's language extension wizard.

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "desktop/language_extension_writer.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"

namespace flexel::cli {

namespace {

using nlohmann::json;

// Without --date, RunWizard takes TLanguageExtensionWriter::Today().
constexpr OptionSpec kWizardOptions[] = {
    {"--date", "D.M.YYYY", "the date of creation written into the file (default: today)"},
};

// These field rules are enforced by ReadAnswers. Its AnswerError messages use the same dotted
// names, such as language.name or tenses[0].forms.
constexpr std::string_view kWizardHelp =
    R"(Writes OUT.xml, a first XML language extension whose rules conjugate the
sample verb of ANSWERS.json and the regular verbs of its class, as the
desktop program's language extension wizard does from the same answers.
OUT.xml is replaced whole when it exists.

ANSWERS.json holds one object:
  {"language": {"name": "Spanish", "code": "SPN", "family": "Romance"},
   "author": {"firstname": "Ana", "lastname": "Pérez",
              "email": "ana@example.org"},
   "description": "First rules for Spanish.",
   "root": "habl", "ending": "ar", "heuristic": true,
   "tenses": [{"name": "Present",
               "forms": [["yo", "hablo"], ["tú", "hablas"], ["él", "habla"],
                         ["nosotros", "hablamos"], ["vosotros", "habláis"],
                         ["ellos", "hablan"]]}]}

  language, author  every field is required text and must not be empty
  description       optional text (default empty)
  root              the verb's root, required, not empty
  ending            optional (default empty); with an ending, every verb
                    with that ending is conjugated like the sample, and the
                    forms need only differ from the root; without one, the
                    root is the whole verb and only that verb is conjugated
  heuristic         optional, true or false (default true): whether all
                    verbs with the ending are conjugated alike; without an
                    ending the file always says false
  tenses            required, at least one, in display order; each tense's
                    number of forms is the length of its "forms" list, and
                    each form is [pronoun, inflected form]; a tense without
                    forms is a heading

Exits 0 when the file was written, 2 when the answers are incomplete or
wrongly typed (the message names the field; nothing is written), 3 when
ANSWERS.json cannot be read or OUT.xml cannot be written.

example:
  flexel wizard answers.json spanish.xml
  flexel conjugate spanish.xml cantar
)";

// Answers that cannot make a file; the message names the field.
class AnswerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Gives the wording of a JSON type for messages like "must be text, not a number", matching the
// wanted-type words RequireType is given. Any other type is reported as null.
std::string TypeName(const json& value) {
  if (value.is_string()) return "text";
  if (value.is_boolean()) return "true or false";
  if (value.is_number()) return "a number";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

// key is what is looked up. path is only for the message, for example key "name" with path
// "language.name".
const json& Field(const json& object, const std::string& key, const std::string& path) {
  const auto it = object.find(key);
  if (it == object.end()) {
    throw AnswerError("the field \"" + path + "\" is missing");
  }
  return *it;
}

// The caller does the type test and passes its result as ok, so one helper serves every JSON type.
void RequireType(const json& value, bool ok, const std::string& path, const char* wanted) {
  if (!ok) {
    throw AnswerError("the field \"" + path + "\" must be " + wanted + ", not " + TypeName(value));
  }
}

// A field not in known is refused rather than ignored, so a misspelt field is reported. The prefix
// makes the message read, for example, unknown field "tenses[0].form".
void OnlyKnownFields(const json& object, const std::set<std::string>& known,
                     const std::string& prefix) {
  for (const auto& [key, value] : object.items()) {
    if (!known.contains(key)) {
      throw AnswerError("unknown field \"" + prefix + key + "\"");
    }
  }
}

// A missing field, a wrong type or, with nonEmpty, an empty string each throws an AnswerError that
// names path.
std::string Text(const json& object, const std::string& key, const std::string& path,
                 bool nonEmpty) {
  const json& value = Field(object, key, path);
  RequireType(value, value.is_string(), path, "text");
  std::string text = value.get<std::string>();
  if (nonEmpty && text.empty()) {
    throw AnswerError("the field \"" + path + "\" is empty");
  }
  return text;
}

// An absent key gives an empty string. A present key must still be text but may be empty. Since
// path equals key, it fits only top-level fields.
std::string OptionalText(const json& object, const std::string& key) {
  return object.contains(key) ? Text(object, key, key, false) : std::string();
}

// Returns the field only when it is an object, so callers can look up subfields without further
// checks.
const json& Object(const json& object, const std::string& key, const std::string& path) {
  const json& value = Field(object, key, path);
  RequireType(value, value.is_object(), path, "an object");
  return value;
}

// Checks everything in a fixed order, and the first problem found throws. A WizardAnswers is
// returned only when every field passed, so the writer never sees partial answers.
desktop::WizardAnswers ReadAnswers(const json& root) {
  if (!root.is_object()) {
    throw AnswerError("the answers must be one JSON object, not " + TypeName(root));
  }
  // Unknown top-level fields are reported before any missing field is.
  OnlyKnownFields(
      root, {"language", "author", "description", "root", "ending", "heuristic", "tenses"}, "");
  desktop::WizardAnswers answers;
  const json& language = Object(root, "language", "language");
  OnlyKnownFields(language, {"name", "code", "family"}, "language.");
  answers.languageName = Text(language, "name", "language.name", true);
  answers.silCode = Text(language, "code", "language.code", true);
  answers.family = Text(language, "family", "language.family", true);
  const json& author = Object(root, "author", "author");
  OnlyKnownFields(author, {"firstname", "lastname", "email"}, "author.");
  answers.firstName = Text(author, "firstname", "author.firstname", true);
  answers.lastName = Text(author, "lastname", "author.lastname", true);
  answers.email = Text(author, "email", "author.email", true);
  answers.description = OptionalText(root, "description");
  answers.root = Text(root, "root", "root", true);
  answers.ending = OptionalText(root, "ending");
  // When the field is absent, answers.heuristic keeps the default of WizardAnswers.
  if (root.contains("heuristic")) {
    const json& heuristic = root["heuristic"];
    RequireType(heuristic, heuristic.is_boolean(), "heuristic", "true or false");
    answers.heuristic = heuristic.get<bool>();
  }
  const json& tenses = Field(root, "tenses", "tenses");
  RequireType(tenses, tenses.is_array(), "tenses", "a list");
  // An empty list is refused here. A single tense, even a heading, passes.
  if (tenses.empty()) {
    throw AnswerError("the field \"tenses\" is empty");
  }
  for (std::size_t t = 0; t < tenses.size(); ++t) {
    const std::string path = "tenses[" + std::to_string(t) + "]";
    const json& tense = tenses[t];
    RequireType(tense, tense.is_object(), path, "an object");
    OnlyKnownFields(tense, {"name", "forms"}, path + ".");
    desktop::WizardTense wizardTense;
    // The tense name may be empty, since nonEmpty is false.
    wizardTense.name = Text(tense, "name", path + ".name", false);
    const json& forms = Field(tense, "forms", path + ".forms");
    RequireType(forms, forms.is_array(), path + ".forms", "a list");
    // An empty forms list is allowed, and it makes the tense a heading.
    for (std::size_t r = 0; r < forms.size(); ++r) {
      const std::string formPath = path + ".forms[" + std::to_string(r) + "]";
      const json& form = forms[r];
      // Each form must be an array of exactly two strings, pronoun then inflected form. Anything
      // else names the form's own index in the message.
      if (!form.is_array() || form.size() != 2 || !form[0].is_string() || !form[1].is_string()) {
        throw AnswerError("the field \"" + formPath +
                          "\" must be two texts, [pronoun, inflected form]");
      }
      wizardTense.forms.emplace_back(form[0].get<std::string>(), form[1].get<std::string>());
    }
    answers.tenses.push_back(std::move(wizardTense));
  }
  return answers;
}

// "d.M.yyyy", leading zeros allowed, a real calendar day.
desktop::WizardDate ParseDate(const std::string& text) {
  // Holds day, month and year in that order.
  int parts[3] = {0, 0, 0};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  // from_chars reads one integer per pass. The first two must be followed by '.', and the third
  // must end the text, so "1.2.3x" and "1.2" are both refused. A leading '-' parses and is caught
  // by the range check below.
  for (int k = 0; k < 3; ++k) {
    const auto [next, error] = std::from_chars(p, end, parts[k]);
    const bool separatorOk = k == 2 ? next == end : next != end && *next == '.';
    if (error != std::errc() || next == p || !separatorOk) {
      throw UsageError("option '--date' takes a date D.M.YYYY, not '" + text + "'");
    }
    // Steps over the '.' after the day and the month, and not past the year.
    p = next + (k == 2 ? 0 : 1);
  }
  const auto [day, month, year] = parts;
  // Gregorian rule: a year divisible by 100 but not by 400 is not a leap year, so its 29 February
  // is refused.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month tests run first, and || stops early, so monthDays is indexed only with a month from
  // 1 to 12.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > monthDays[month - 1]) {
    throw UsageError("option '--date' takes a date D.M.YYYY, not '" + text + "'");
  }
  return {day, month, year};
}

int RunWizard(const Arguments& args, Context& context) {
  const std::vector<std::string>& files = args.Positionals();
  if (files.size() < 2) {
    throw UsageError(files.empty() ? "missing ANSWERS.json and OUT.xml" : "missing OUT.xml");
  }
  if (files.size() > 2) {
    throw UsageError("too many arguments");
  }
  // The date is parsed before ANSWERS.json is read, so a bad --date is reported even when the file
  // is also bad.
  const desktop::WizardDate date = args.Value("--date")
                                       ? ParseDate(*args.Value("--date"))
                                       : desktop::TLanguageExtensionWriter::Today();
  // Answers are a few kilobytes; the bound keeps a wrong file from filling memory.
  const std::string bytes = file::ReadFileWhole(files[0], 1 << 20);
  std::string text;
  // Parsing, validation, writer construction and Text all run inside this try. OUT.xml is written
  // only after it, so an error here leaves OUT.xml untouched.
  try {
    const desktop::TLanguageExtensionWriter writer(ReadAnswers(json::parse(bytes)));
    text = writer.Text(date);
  } catch (const json::parse_error& error) {
    context.err << "flexel wizard: " << files[0] << ": not a JSON file: " << error.what() << '\n';
    return kExitUsage;
  } catch (const AnswerError& error) {
    context.err << "flexel wizard: " << files[0] << ": " << error.what() << '\n';
    return kExitUsage;
  } catch (const FileError&) {
    throw;
  } catch (const Error& error) {
    // The writer's own refusals: a character XML cannot hold, a word that is too long.
    context.err << "flexel wizard: " << files[0] << ": " << error.what() << '\n';
    return kExitUsage;
  }
  // Reached only when text was produced in full.
  file::WriteFileWhole(files[1], text);
  return kExitOk;
}

}  // namespace

const Command& WizardCommand() {
  static const Command command{"wizard",
                               "[--date D.M.YYYY] ANSWERS.json OUT.xml",
                               "Write a first XML language extension from a sample verb",
                               kWizardHelp,
                               kWizardOptions,
                               &RunWizard};
  return command;
}

}  // namespace flexel::cli
