// flexel check: conjugates every listed word of a rule file through its engine and reports what
// a teacher would mark wrong (the findings are made by rule_check.cpp).

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/engine_client.h"
#include "cli/json_writer.h"
#include "cli/rule_check.h"
#include "platform/core/error.h"

namespace flexel::cli {

namespace {

using automation::Dispatch;

// The options RunCheck reads; without --language and --pos every language and every part of speech
// is checked.
constexpr OptionSpec kCheckOptions[] = {
    {"--language", "CODE", "only the language with this code (default: every language)"},
    {"--pos", "N", "only the part of speech N, counted from 0 (default: every one)"},
    {"--format", "FORMAT", "text (default) or json (one object per finding and line)"},
    {"--htmldir", "DIR", "folder for the pictures the engine writes (default: a temporary one)"},
};

constexpr std::string_view kCheckHelp =
    R"HELP(Conjugates every listed word of every part of speech (or of --pos N) in every
tense, through the engine as `flexel conjugate` does, and reports per word
and cell what a learner must not be shown. The findings:

  leftover              a piece of the rules is left in a form: "%", "#",
                        "{", "[", a cross reference "verbs(", a rewrite "(a:b)"
  empty                 a cell is empty although the word's pattern gives
                        other listed words a form there (a defective or
                        impersonal verb needs a pattern of its own)
  repeated-ending       a form repeats a letter of its ending ("hoo",
                        "staubsaugteen"): a vowel written twice at the end
                        where the word has no such pair, or any letter three
                        times
  bare-infinitive       a finite form equals the bare word, or keeps it whole
                        before an ending ("cambiareo", "आनाता"), although
                        most words of its pattern do not; a word written in
                        another script is compared as its forms write it
  foreign-letter        a letter of a script the language does not use (its
                        scripts are those of its listed words and of most of
                        its forms), a Hangul letter outside a syllable, or a
                        letter of a listed word that the transliteration
                        table does not know and so drops
  repeated-alternative  a cell gives the same alternative twice ("a;a")
  unused-rule           a check rule gives a pattern no listed word has, or a
                        pattern has code that no word and no rule uses
  same-pattern          a word of one pattern conjugates exactly as the words
                        of another (every form drops and adds the same
                        letters): a sign that the word has the wrong pattern

text: one line per finding, "LANGUAGE/PART: WORD: TENSE row R col C: KIND:
message: FORM", and a summary line on standard error.
json: one object per finding and line: {"language","partOfSpeech","kind",
"word","tense","row","column","form","message"}.

Exits 0 when nothing was found, 1 when something was, 3 when the engine
failed.

examples:
  flexel check data/languages/italian.xml
  flexel check data/languages/multilingual.xml --language lat --format json
)HELP";

// The language name and part-of-speech text printed with each finding of that part.
struct Scope {
  std::string language;
  std::string partOfSpeech;
};

// Declared ahead so ConjugateAll can call it before its definition.
CheckWord ConjugateOne(const Dispatch& activeWord, int partOfSpeech, const std::string& name);

// Every listed word of the part of speech with the cells of all its tenses. A word the engine
// fails on is left out and named in `failures`, so one broken word does not hide the others.
std::vector<CheckWord> ConjugateAll(const Dispatch& language, int partOfSpeech,
                                    std::vector<std::string>& failures) {
  const Dispatch words = language.Get("PartsOfSpeech").Get("Item", {partOfSpeech}).Get("Words");
  const int count = words.Get("Count").ToInt();
  std::vector<std::string> names;
  // A negative Count is clamped to 0 so the reserve cannot turn it into a huge unsigned size.
  names.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int n = 0; n < count; ++n) {
    names.push_back(words.Get("Item", {n}).Get("Name").ToString());
  }
  // One ActiveWord object serves every word: each call to ConjugateOne overwrites the previous
  // word, and its cells are read out before the next word is set.
  const Dispatch activeWord = language.Get("ActiveWord");
  std::vector<CheckWord> out;
  out.reserve(names.size());
  // A word whose conjugation throws Error is named in failures and left out; the other words are
  // still conjugated.
  for (const std::string& name : names) {
    try {
      out.push_back(ConjugateOne(activeWord, partOfSpeech, name));
    } catch (const Error& error) {
      failures.push_back(name + ": " + error.what());
    }
  }
  return out;
}

CheckWord ConjugateOne(const Dispatch& activeWord, int partOfSpeech, const std::string& name) {
  // The part of speech is put before the name, and all cells are read before returning, because
  // the next word set on the same object replaces them.
  activeWord.Put("partofspeechid", partOfSpeech);
  activeWord.Put("Name", name);
  CheckWord word;
  // A homonym is listed as NUMBER@WORD; its forms are compared with the bare word.
  const std::size_t at = name.find('@');
  // For example "2@bank" is compared as "bank"; a name without '@' is kept whole.
  word.word = at == std::string::npos ? name : name.substr(at + 1);
  word.pattern = activeWord.Get("typeid").ToInt();
  // A word of a language written in another script reads "aanaa (आना)".
  const std::string shown = activeWord.Get("NameW").ToString();
  // For "ab (cd)" open is 2 and the size is 7, so written becomes the 2 characters from index 4,
  // "cd"; "ab ()" fails the size test and leaves written empty.
  const std::size_t open = shown.rfind(" (");
  if (open != std::string::npos && shown.size() > open + 3 && shown.back() == ')') {
    word.written = shown.substr(open + 2, shown.size() - open - 3);
  }
  const Dispatch inflections = activeWord.Get("TenseNames");
  const int inflectionCount = inflections.Get("Count").ToInt();
  std::string heading;
  for (int i = 0; i < inflectionCount; ++i) {
    const Dispatch inflection = inflections.Get("Item", {i});
    const std::string inflectionName = inflection.Get("Name").ToString();
    const Dispatch tenses = inflection.Get("Tenses");
    const int tenseCount = tenses.Get("Count").ToInt();
    // An entry with no tenses is a heading: its name is kept for the entries that follow, and it
    // gives no cells itself.
    if (tenseCount == 0) {
      heading = inflectionName;
      continue;
    }
    if (inflection.Get("indent").ToInt() == 0) {
      heading.clear();  // a tense at the top level stands under no heading
    }
    // A tense under a heading is named as "Heading / Tense"; a tense with no heading keeps its own
    // name.
    const std::string tenseName =
        heading.empty() ? inflectionName : heading + " / " + inflectionName;
    for (int k = 0; k < tenseCount; ++k) {
      const Dispatch tense = tenses.Get("Item", {k});
      // Column 0 holds the pronoun and columns 1 to ColCount - 1 the forms, with rows counted from
      // 1; ColCount 3 and Count 6 give 6 × 2 = 12 cells. A cell records whether its row has a
      // pronoun.
      const int columns = tense.Get("ColCount").ToInt();
      const int rows = tense.Get("Count").ToInt();
      for (int r = 1; r <= rows; ++r) {
        const std::string pronoun = columns > 0 ? tense.Get("Col", {r, 0}).ToString() : "";
        for (int c = 1; c < columns; ++c) {
          word.cells.push_back(
              {tenseName, r, c, tense.Get("Col", {r, c}).ToString(), !pronoun.empty()});
        }
      }
    }
  }
  return word;
}

// In text, the word, the tense position and the form are each left out when empty, so a finding
// that does not concern a single word or cell still prints on one line.
void Print(std::ostream& out, bool json, const Scope& scope, const Finding& finding) {
  std::string text;
  if (json) {
    text = "{\"language\":";
    AppendJsonString(text, scope.language);
    text += ",\"partOfSpeech\":";
    AppendJsonString(text, scope.partOfSpeech);
    text += ",\"kind\":";
    AppendJsonString(text, FindingName(finding.kind));
    text += ",\"word\":";
    AppendJsonString(text, finding.word);
    text += ",\"tense\":";
    AppendJsonString(text, finding.tense);
    text += ",\"row\":";
    AppendJsonInt(text, finding.row);
    text += ",\"column\":";
    AppendJsonInt(text, finding.column);
    text += ",\"form\":";
    AppendJsonString(text, finding.form);
    text += ",\"message\":";
    AppendJsonString(text, finding.message);
    text += "}\n";
  } else {
    text = scope.language + "/" + scope.partOfSpeech + ": ";
    if (!finding.word.empty()) text += finding.word + ": ";
    if (!finding.tense.empty()) {
      text += finding.tense + " row " + std::to_string(finding.row) + " col " +
              std::to_string(finding.column) + ": ";
    }
    text += std::string(FindingName(finding.kind)) + ": " + finding.message;
    if (!finding.form.empty()) text += ": " + finding.form;
    text += '\n';
  }
  out << text;
}

int RunCheck(const Arguments& args, Context& context) {
  const auto& positionals = args.Positionals();
  if (positionals.empty()) {
    throw UsageError("missing FILE");
  }
  if (positionals.size() > 1) {
    throw UsageError("unexpected argument '" + positionals[1] + "'");
  }
  // Only text and json are accepted; a missing option means text.
  const auto format = args.Value("--format");
  if (format && *format != "text" && *format != "json") {
    throw UsageError("option '--format' takes text or json, not '" + *format + "'");
  }
  const bool json = format && *format == "json";
  const auto posOption = args.Value("--pos");
  // -1 stands for every part of speech.
  const int onlyPos = posOption ? PartOfSpeechOption(posOption) : -1;

  const LanguageFile file(positionals[0], args.Value("--htmldir"));
  // Each language is taken from the engine right before it is checked: taking one selects it.
  std::vector<int> indices;
  // With a code, only that one language is checked; its index is looked up after SelectLanguage
  // has confirmed that it exists.
  if (const auto code = args.Value("--language")) {
    (void)file.SelectLanguage(code);  // says when there is no such language
    indices.push_back(file.Languages().Get("GetIndex", {*code}).ToInt());
  } else {
    const int count = file.Languages().Get("Count").ToInt();
    for (int i = 0; i < count; ++i) indices.push_back(i);
    // A file with no languages at all stops with exit 1 before any checking.
    if (indices.empty()) throw NoResultError("no languages in " + file.Path());
  }

  std::size_t words = 0;
  std::size_t findings = 0;
  std::size_t failed = 0;
  bool anyPart = false;
  for (const int index : indices) {
    // Each language is fetched by index right before it is checked, so a language is selected only
    // when its turn comes.
    const Dispatch language = file.Languages().Get("Item", {index});
    const std::string languageName = language.Get("Name").ToString();
    const int posCount = language.Get("PartsOfSpeech").Get("Count").ToInt();
    for (int pos = 0; pos < posCount; ++pos) {
      if (onlyPos >= 0 && pos != onlyPos) continue;
      anyPart = true;
      const Scope scope{languageName, CheckPartOfSpeech(language, pos)};
      std::vector<std::string> failures;
      const std::vector<CheckWord> listed = ConjugateAll(language, pos, failures);
      for (const std::string& failure : failures) {
        context.err << "flexel check: " << scope.language << "/" << scope.partOfSpeech << ": "
                    << failure << '\n';
      }
      // A word the engine failed on counts both as a failure and in the word total of the summary
      // line.
      failed += failures.size();
      words += failures.size();
      words += listed.size();
      // The facts the checks compare against are read from the rule file, once for each language
      // and part of speech.
      const CheckFacts facts = ReadCheckFacts(file.Path(), languageName, scope.partOfSpeech);
      for (const Finding& finding : CheckConjugations(listed, facts)) {
        Print(context.out, json, scope, finding);
        ++findings;
      }
      // Output is flushed once per part of speech rather than per finding.
      if (context.flushEachResult) context.out.flush();
    }
  }
  if (!anyPart) {
    // No language has the part of speech asked for: say so for the last one.
    CheckPartOfSpeech(file.Languages().Get("Item", {indices.back()}), onlyPos);
  }
  // Print does not check the stream, so a write failure is detected here, once, after all parts
  // are printed.
  if (!context.out) {
    throw FileError("cannot write the output");
  }
  context.err << "flexel check: " << words << " word(s), " << findings << " finding(s)";
  if (failed > 0) context.err << ", " << failed << " word(s) the engine failed on";
  context.err << '\n';
  // Precedence of the outcome: any engine failure gives 3; otherwise 1 when there are findings and
  // 0 when there are none.
  if (failed > 0) return kExitFailure;
  return findings == 0 ? kExitOk : kExitNoResult;
}

}  // namespace

const Command& CheckCommand() {
  static const Command command{"check",
                               "[--language CODE] [--pos N] [--format text|json] FILE",
                               "Check every listed word's conjugation in a rule file",
                               kCheckHelp,
                               kCheckOptions,
                               &RunCheck};
  return command;
}

}  // namespace flexel::cli
