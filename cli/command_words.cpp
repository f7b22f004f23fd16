// flexel words: the word list of one part of speech of a language.

#include <ostream>
#include <string>

#include "cli/cli.h"
#include "cli/engine_client.h"
#include "platform/nls/nls.h"

namespace flexel::cli {

namespace {

// --prefix is compared letter by letter through StartsWith. --limit counts only the words that are
// printed.
constexpr OptionSpec kWordsOptions[] = {
    {"--language", "CODE", "the language with this code (default: the first of the file)"},
    {"--pos", "N", "the part of speech N, counted from 0 (default 0)"},
    {"--prefix", "TEXT", "only the words that start with TEXT (without regard to case)"},
    {"--limit", "N", "at most N words"},
    {"--htmldir", "DIR", "folder for the pictures the engine writes (default: a temporary one)"},
};

constexpr std::string_view kWordsHelp =
    R"(Prints the words of one part of speech, one per line, as the engine lists
them (a homonym reads NUMBER@WORD). `flexel languages FILE` shows the codes
for --language. Exits 1 when the list is empty or the language or part of
speech does not exist.

examples:
  flexel words data/languages/spanish.xml --pos 0
  flexel words data/languages/french.xml --prefix pre --limit 5
)";

// Whether word starts with prefix, compared as the language compares (case ignored, accents
// significant), letter by letter.
bool StartsWith(const std::string& word, const std::string& prefix, std::size_t prefixLetters) {
  // Takes as many leading letters of word as prefix has. Each pass steps over a lead byte and then
  // its UTF-8 continuation bytes (10xxxxxx). For "ñandú" and a two-letter prefix, end stops at 3
  // bytes, "ña". A shorter word stops at its own end.
  std::size_t end = 0;
  for (std::size_t letters = 0; end < word.size() && letters < prefixLetters; ++letters) {
    ++end;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
  }
  // Only that cut-off front part is compared with the whole prefix, using EqualText's letter
  // comparison.
  return nls::EqualText(std::string_view(word).substr(0, end), prefix);
}

int RunWords(const Arguments& args, Context& context) {
  const auto& positionals = args.Positionals();
  if (positionals.empty()) {
    throw UsageError("missing FILE");
  }
  if (positionals.size() > 1) {
    throw UsageError("unexpected argument '" + ShownText(positionals[1]) + "'");
  }
  const int partOfSpeech = PartOfSpeechOption(args.Value("--pos"));
  const LanguageFile file(positionals[0], args.Value("--htmldir"));
  const automation::Dispatch language = file.SelectLanguage(args.Value("--language"));
  CheckPartOfSpeech(language, partOfSpeech);
  const automation::Dispatch words =
      language.Get("PartsOfSpeech").Get("Item", {partOfSpeech}).Get("Words");
  const int count = words.Get("Count").ToInt();
  // An empty part of speech is refused before any filtering, whatever the options.
  if (count < 1) {
    throw NoResultError("no words in part of speech " + std::to_string(partOfSpeech) + " of " +
                        language.Get("Name").ToString());
  }
  const auto prefix = args.Value("--prefix");
  // Counted once here rather than for each word.
  const std::size_t prefixLetters = prefix ? nls::CodePointCount(*prefix) : 0;
  const auto limitText = args.Value("--limit");
  // Without --limit the word count is the limit, so nothing is cut off. With --limit 0 nothing is
  // printed.
  const std::size_t limit = limitText ? ParseCount("--limit", *limitText) : count;
  std::string out;
  std::size_t shown = 0;
  // Stops as soon as limit words have been printed, so later words are not fetched.
  for (int n = 0; n < count && shown < limit; ++n) {
    std::string name = words.Get("Item", {n}).Get("Name").ToString();
    if (prefix) {
      // A homonym's number is no part of the word the user is looking for.
      const std::size_t at = name.find('@');
      // A name counts as numbered only when digits fill everything before a non-leading '@'.
      // "2@banco" is compared as "banco", while "@x" and "a2@b" are compared whole.
      const bool numbered = at != std::string::npos && at > 0 &&
                            name.find_first_not_of("0123456789") == at;
      if (!StartsWith(numbered ? name.substr(at + 1) : name, *prefix, prefixLetters)) continue;
    }
    // The full name, homonym number included, is printed.
    out += name;
    out += '\n';
    ++shown;
  }
  // The words found are written before the no-match check.
  context.out << out;
  // Only a prefix can leave the list empty at this point, since an empty part of speech was
  // refused above. --limit 0 without a prefix exits 0 with no output.
  if (shown == 0 && prefix) {
    throw NoResultError("no words starting with '" + ShownText(*prefix) + "'");
  }
  return kExitOk;
}

}  // namespace

const Command& WordsCommand() {
  static const Command command{"words",
                               "[--language CODE] [--pos N] [--prefix TEXT] [--limit N] [--htmldir DIR] FILE",
                               "List the words of a part of speech",
                               kWordsHelp,
                               kWordsOptions,
                               &RunWords};
  return command;
}

}  // namespace flexel::cli
