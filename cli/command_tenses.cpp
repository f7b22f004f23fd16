// flexel tenses: the tense list of a part of speech or of one word, as the engine groups it.

#include <algorithm>
#include <ostream>
#include <vector>
#include <string>

#include "cli/cli.h"
#include "cli/engine_client.h"
#include "cli/json_writer.h"
#include "platform/nls/nls.h"

namespace flexel::cli {

namespace {

// --pos is a zero-based index into PartsOfSpeech, checked by CheckPartOfSpeech before use.
constexpr OptionSpec kTensesOptions[] = {
    {"--language", "CODE", "the language with this code (default: the first of the file)"},
    {"--pos", "N", "the part of speech N, counted from 0 (default 0)"},
    {"--format", "FORMAT", "text (default) or json"},
    {"--htmldir", "DIR", "folder for the pictures the engine writes (default: a temporary one)"},
};

constexpr std::string_view kTensesHelp =
    R"(Prints the tense list of WORD, or of the part of speech (as its first listed
word has it) when no WORD is given: headings and tenses indented by their
level, each with the number of tables it holds, then the totals.

json is one object: {"word","inflections":[{"name","indent","tenses"}],
"headings","tenses"} where "tenses" of an entry counts its tables.

examples:
  flexel tenses data/languages/spanish.xml
  flexel tenses data/languages/german.xml sein --format json
)";

// One row of the tense list. A tables value of 0 marks a heading, and any other value is a tense
// with that many tables.
struct Entry {
  std::string name;
  int indent = 0;
  int tables = 0;
};

// Picks the word, makes it the active word of the language, reads its TenseNames, and prints them
// as text or json. An empty list is a NoResultError.
int RunTenses(const Arguments& args, Context& context) {
  const auto& positionals = args.Positionals();
  if (positionals.empty()) {
    throw UsageError("missing FILE");
  }
  if (positionals.size() > 2) {
    throw UsageError("unexpected argument '" + ShownText(positionals[2]) + "'");
  }
  // Checked before the language file is opened, so a bad --format fails without loading the
  // engine.
  const auto format = args.Value("--format").value_or("text");
  if (format != "text" && format != "json") {
    throw UsageError("option '--format' takes text or json, not '" + ShownText(format) + "'");
  }
  const int partOfSpeech = PartOfSpeechOption(args.Value("--pos"));
  const LanguageFile file(positionals[0], args.Value("--htmldir"));
  const automation::Dispatch language = file.SelectLanguage(args.Value("--language"));
  CheckPartOfSpeech(language, partOfSpeech);

  std::string word;
  // A WORD argument is decoded like other command-line text. Without one, the first word listed in
  // the part of speech is used, and an empty part of speech is a NoResultError.
  if (positionals.size() == 2) {
    word = nls::DecodeLegacy(positionals[1]);
  } else {
    const automation::Dispatch words =
        language.Get("PartsOfSpeech").Get("Item", {partOfSpeech}).Get("Words");
    if (words.Get("Count").ToInt() < 1) {
      throw NoResultError("no words in part of speech " + std::to_string(partOfSpeech) +
                          " to read the tense list from; give a WORD");
    }
    word = words.Get("Item", {0}).Get("Name").ToString();
  }
  // Both the part of speech and the name are put on ActiveWord before TenseNames is read, so the
  // list belongs to that word in that part of speech.
  const automation::Dispatch activeWord = language.Get("ActiveWord");
  activeWord.Put("partofspeechid", partOfSpeech);
  activeWord.Put("Name", word);
  const automation::Dispatch inflections = activeWord.Get("TenseNames");
  const int count = inflections.Get("Count").ToInt();
  std::vector<Entry> entries;
  int headings = 0;
  int tables = 0;
  for (int i = 0; i < count; ++i) {
    const automation::Dispatch inflection = inflections.Get("Item", {i});
    Entry& entry = entries.emplace_back();
    entry.name = inflection.Get("Name").ToString();
    entry.indent = inflection.Get("indent").ToInt();
    entry.tables = inflection.Get("Tenses").Get("Count").ToInt();
    // For the entries Indicative (0 tables), Present (1) and Preterite (1), headings ends at 1 and
    // tables at 2. The text summary then reads "2 tenses under 1 heading".
    headings += entry.tables == 0 ? 1 : 0;
    tables += entry.tables;
  }
  if (entries.empty()) {
    throw NoResultError("no tenses for '" + ShownText(word) + "'");
  }

  std::string out;
  if (format == "json") {
    out = "{\"word\":";
    // The word shown is read back from ActiveWord rather than taken from the local word.
    AppendJsonString(out, activeWord.Get("Name").ToString());
    out += ",\"inflections\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      out += i == 0 ? "{\"name\":" : ",{\"name\":";
      AppendJsonString(out, entries[i].name);
      out += ",\"indent\":";
      AppendJsonInt(out, entries[i].indent);
      out += ",\"tenses\":";
      AppendJsonInt(out, entries[i].tables);
      out += '}';
    }
    out += "],\"headings\":";
    AppendJsonInt(out, headings);
    out += ",\"tenses\":";
    AppendJsonInt(out, tables);
    out += "}\n";
  } else {
    for (const Entry& entry : entries) {
      // Two spaces per level, with the level clamped to 0 through 16. A negative indent gets no
      // spaces and the deepest gets 32.
      out += std::string(static_cast<std::size_t>(std::clamp(entry.indent, 0, 16)) * 2, ' ');
      out += entry.name;
      // The table count is shown only above 1, so single tenses and headings show just their name.
      if (entry.tables > 1) out += "  (" + std::to_string(entry.tables) + " tables)";
      out += '\n';
    }
    // Singular wording is used only for exactly 1. The heading clause is left out when there are
    // no headings.
    out += std::to_string(tables) + (tables == 1 ? " tense" : " tenses");
    if (headings > 0) {
      out += " under " + std::to_string(headings) + (headings == 1 ? " heading" : " headings");
    }
    out += '\n';
  }
  context.out << out;
  return kExitOk;
}

}  // namespace

const Command& TensesCommand() {
  static const Command command{
      "tenses",
      "[--language CODE] [--pos N] [--format text|json] [--htmldir DIR] FILE [WORD]",
      "List the tenses of a part of speech or a word",
      kTensesHelp,
      kTensesOptions,
      &RunTenses};
  return command;
}

}  // namespace flexel::cli
