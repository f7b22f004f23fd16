// flexel analyze: inflected forms back to their words through the engine's Morphology object.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/engine_client.h"
#include "cli/json_writer.h"
#include "cli/text_table.h"
#include "cli/word_reader.h"
#include "platform/core/error.h"
#include "platform/core/integer_text.h"
#include "platform/nls/nls.h"

namespace flexel::cli {

namespace {

using automation::Dispatch;

// The options RunAnalyze reads; every other option is refused by the shared parser.
constexpr OptionSpec kAnalyzeOptions[] = {
    {"--words-from", "FILE", "more forms, one per line, from FILE (\"-\" for standard input)"},
    {"--language", "CODE", "the language with this code (default: the first of the file)"},
    {"--pos", "N", "the part of speech N, counted from 0 (default 0)"},
    {"--format", "FORMAT", "text (default) or json (one object per form and line)"},
};

constexpr std::string_view kAnalyzeHelp =
    R"(Finds the words each inflected FORM belongs to, in the language's part of
speech: every form of every listed word is looked at, and each form is also
traced back through the rules to unlisted regular words. A particle standing
apart ("stellte ab") or joined ("abgestellt") is put back before its word
("abstellen"). Each guess names the word, how likely it is (the percentages of
one form add up to 100; a listed word weighs more than one found through the
rules), the tense and the form slot (the row of the tense, from 1). Letter case
does not matter; accents do. Give a form of several words in quotes.

formats:
  text  the form, then one line per guess: word, percentage, tense and slot
  json  one object per form and line:
        {"form","guesses":[{"word","percentage","tense","slot",
         "partOfSpeech"}]}
        a form the engine fails on gives {"form","error"}

Exits 0 when every form got a guess, 1 when a form got none (or the language or
part of speech does not exist, or the engine does not analyse), 3 when the
engine failed on a form (the other forms are still printed).

examples:
  flexel analyze data/languages/spanish.xml fui vais hablaríamos
  flexel analyze data/languages/french.xml --format json suis
  flexel analyze data/languages/german.xml --words-from forms.txt
)";

enum class Format { kText, kJson };

// No --format means text; any value other than text or json is a usage error, raised before the
// language file is opened.
Format ParseFormat(const std::optional<std::string>& value) {
  if (!value || *value == "text") return Format::kText;
  if (*value == "json") return Format::kJson;
  throw UsageError("option '--format' takes text or json, not '" + *value + "'");
}

struct Guess {
  std::string word;
  int percentage = 0;
  std::string tense;
  int slot = 0;
  int partOfSpeech = 0;
};

// The engine's information is "tense, slot"; a tense name may hold ", " itself.
void SplitInfo(const std::string& info, Guess& guess) {
  // The last ", " is the split point, so "A, B, 3" gives tense "A, B" and slot 3; with no ", " the
  // whole text is the tense and the slot stays 0, and a slot that is not a number also reads as 0.
  const std::size_t comma = info.rfind(", ");
  if (comma == std::string::npos) {
    guess.tense = info;
    return;
  }
  guess.tense = info.substr(0, comma);
  guess.slot = StrToIntDef(info.substr(comma + 2), 0);
}

// The Morphology object keeps state: the part of speech and then the form are put before Guesses
// is read, so the guesses belong to this form; each call overwrites the previous form. Items are
// read from index 0 to Count - 1.
std::vector<Guess> ReadGuesses(const Dispatch& morphology, int partOfSpeech,
                               const std::string& form) {
  morphology.Put("PartOfSpeech", partOfSpeech);
  morphology.Put("Inflection", form);
  const Dispatch guesses = morphology.Get("Guesses");
  const int count = guesses.Get("Count").ToInt();
  std::vector<Guess> result;
  for (int k = 0; k < count; ++k) {
    const Dispatch item = guesses.Get("Item", {k});
    Guess& guess = result.emplace_back();
    guess.word = item.Get("Name").ToString();
    guess.percentage = item.Get("percentage").ToInt();
    SplitInfo(item.Get("info").ToString(), guess);
    guess.partOfSpeech = item.Get("PartOfSpeech").ToInt();
  }
  return result;
}

// The first line is "FORM  (Language, part)"; with no guesses that line ends in ": no guesses" and
// no table follows. Otherwise each guess becomes one row "word  NN%  tense, slot", indented by two
// spaces.
std::string TextOf(const std::string& form, const std::vector<Guess>& guesses,
                   const std::string& heading) {
  std::string text = form + "  (" + heading + ")";
  if (guesses.empty()) return text + ": no guesses\n";
  text += '\n';
  TextRows rows;
  for (const Guess& guess : guesses) {
    rows.push_back({guess.word, std::to_string(guess.percentage) + "%",
                    guess.tense + ", " + std::to_string(guess.slot)});
  }
  AppendTable(text, rows, "  ");
  return text;
}

// The line is built by hand, with a comma before every guess after the first; a form with no
// guesses gives "guesses":[].
std::string JsonOf(const std::string& form, const std::vector<Guess>& guesses) {
  std::string text = "{\"form\":";
  AppendJsonString(text, form);
  text += ",\"guesses\":[";
  for (std::size_t i = 0; i < guesses.size(); ++i) {
    const Guess& guess = guesses[i];
    text += i == 0 ? "{\"word\":" : ",{\"word\":";
    AppendJsonString(text, guess.word);
    text += ",\"percentage\":";
    AppendJsonInt(text, guess.percentage);
    text += ",\"tense\":";
    AppendJsonString(text, guess.tense);
    text += ",\"slot\":";
    AppendJsonInt(text, guess.slot);
    text += ",\"partOfSpeech\":";
    AppendJsonInt(text, guess.partOfSpeech);
    text += '}';
  }
  return text + "]}\n";
}

// Usage errors (missing arguments, bad --format or --pos) are raised before any file is opened or
// any engine started.
int RunAnalyze(const Arguments& args, Context& context) {
  const auto& positionals = args.Positionals();
  if (positionals.empty()) throw UsageError("missing FILE and FORM");
  const auto wordsFrom = args.Value("--words-from");
  // The FORM positionals may be left out only when --words-from supplies the forms.
  if (positionals.size() < 2 && !wordsFrom) {
    throw UsageError("missing FORM (or --words-from FILE)");
  }
  const Format format = ParseFormat(args.Value("--format"));
  const int partOfSpeech = PartOfSpeechOption(args.Value("--pos"));

  std::ifstream formFile;
  std::istream* formInput = nullptr;
  // "-" reads forms from standard input; any other value is a file, opened in binary mode so bytes
  // reach WordReader unchanged.
  if (wordsFrom && *wordsFrom == "-") {
    formInput = &std::cin;
  } else if (wordsFrom) {
    std::error_code ec;
    // A directory gets its own message instead of the generic "cannot be opened".
    if (std::filesystem::is_directory(*wordsFrom, ec)) {
      throw FileError(*wordsFrom + ": Is a directory");
    }
    formFile.open(*wordsFrom, std::ios::binary);
    if (!formFile) throw FileError(*wordsFrom + ": cannot be opened");
    formInput = &formFile;
  }

  const LanguageFile file(positionals[0], std::nullopt);
  const Dispatch language = file.SelectLanguage(args.Value("--language"));
  const std::string heading =
      language.Get("Name").ToString() + ", " + CheckPartOfSpeech(language, partOfSpeech);
  const Dispatch morphology = language.Get("Morphology");
  // An engine that does not analyse stops the command with exit 1 before a single form is read,
  // whatever forms were given.
  if (!morphology.Get("IsImplemented").ToBool()) {
    throw NoResultError("the engine of " + ShownText(positionals[0]) +
                        " does not analyse inflected forms");
  }

  // These three flags and the count decide the exit code at the end; they are set inside the
  // analyze lambda.
  bool failed = false;
  bool missing = false;
  std::size_t count = 0;
  // Each result is flushed at once for a watching person; a stream that went bad throws FileError
  // and ends the whole run.
  const auto write = [&](const std::string& text) {
    context.out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (context.flushEachResult) context.out.flush();
    if (!context.out) throw FileError("cannot write the output");
  };
  bool first = true;
  const auto analyze = [&](const std::string& form) {
    ++count;
    std::vector<Guess> guesses;
    try {
      // A form holding a tab or a line break is refused before it reaches the engine; the refusal
      // goes through the same Error path, so it counts as a failure (exit 3).
      if (form.find_first_of("\r\n\t") != std::string::npos) {
        throw Error("not a form: it holds a tab or a line break");
      }
      guesses = ReadGuesses(morphology, partOfSpeech, form);
    } catch (const Error& error) {
      failed = true;
      context.err << "flexel analyze: " << ShownText(form) << ": " << error.what() << '\n';
      if (format == Format::kJson) {
        std::string text = "{\"form\":";
        AppendJsonString(text, form);
        text += ",\"error\":";
        AppendJsonString(text, error.what());
        write(text + "}\n");
      }
      return;
    }
    // One form without guesses is enough to make the exit code 1, unless a failure makes it 3.
    missing = missing || guesses.empty();
    if (format == Format::kJson) {
      write(JsonOf(form, guesses));
    } else {
      // Text blocks are separated by one blank line, never one before the first block.
      write((first ? "" : "\n") + TextOf(form, guesses, heading));
      first = false;
    }
  };

  // Command-line forms come first and are decoded from the legacy encoding; forms read from the
  // file follow.
  for (std::size_t i = 1; i < positionals.size(); ++i) analyze(nls::DecodeLegacy(positionals[i]));
  if (formInput != nullptr) {
    WordReader reader(*formInput, *wordsFrom == "-" ? "standard input" : *wordsFrom);
    std::string form;
    while (reader.Next(form)) analyze(form);
  }
  // Precedence of the outcome: no forms at all gives NoResultError; else any failure gives 3; else
  // any form without a guess gives 1; else 0.
  if (count == 0) throw NoResultError("no forms to analyse");
  if (failed) return kExitFailure;
  return missing ? kExitNoResult : kExitOk;
}

}  // namespace

// The Command is built once, on the first call, and the same object is returned every time.
const Command& AnalyzeCommand() {
  static const Command command{
      "analyze",
      "[--language CODE] [--pos N] [--format text|json] [--words-from FILE|-] FILE FORM...",
      "Find the words inflected forms belong to",
      kAnalyzeHelp,
      kAnalyzeOptions,
      &RunAnalyze};
  return command;
}

}  // namespace flexel::cli
