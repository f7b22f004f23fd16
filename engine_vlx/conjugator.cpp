/*
 * Implements the VLX conjugator over one Tvlx reader. The single language file is exposed as at
 * most one language with one part of speech, "Verbs", and language properties are read from header
 * values. OpenLanguageFile replaces the reader and clears the selection, so queries reflect only
 * the newest file. ExtractPictures copies pictures referenced in description HTML from the reader
 * into the HTML directory.
 */
#include "engine_vlx/conjugator.h"

#include <filesystem>

#include "common/flexel_strings.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"

namespace flexel::vlx {
namespace {

// A stream name is used as a file name only when it cannot leave the HTML folder.
bool IsPlainFileName(std::string_view name) {
  // Rejects empty names, "." and "..", and any name containing '/', '\\' or NUL. The explicit
  // length 3 keeps the NUL inside the set. For example, "a.png" passes, while "../a.png" and
  // "sub/a.png" are skipped.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

TConjugator::TConjugator(std::string dataDirectory)
    : TBaseConjugator(std::move(dataDirectory)), m_verb(*this) {}

void TConjugator::OpenLanguageFile(const std::string& path) {
  // The selection indices go back to −1, meaning none, before the reader changes.
  m_languageIndex.clear();
  m_currentLanguage = -1;
  m_currentPartOfSpeech = -1;
  // Whatever happens below, nothing of the previous file stays visible.
  m_verb.ReplaceReader(Tvlx());
  // The error_code overload reports failure instead of throwing. A missing or unreadable path
  // simply leaves the empty reader in place.
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  m_verb.ReplaceReader(Tvlx(path));
  // The language index gets a single entry only when the file has a header. A file without one
  // leaves the index empty.
  if (m_verb.Reader().HasHeader()) m_languageIndex.emplace_back("0");
}

void TConjugator::SelectLanguage(int index) {
  // Re-selecting the current language returns before the range check and keeps the active word.
  if (index == m_currentLanguage) return;
  if (index < 0 || index >= LanguageCount()) throw ListIndexError(index);
  m_currentLanguage = index;
  m_currentPartOfSpeech = -1;
  // A new language clears the part of speech and the active word, so no word from the previous
  // selection survives.
  m_verb.ResetWord();
}

int TConjugator::FindLanguageByCode(const std::string& code) {
  // The match ignores case through nls::ToUpper and yields 0, the only language, or −1 when there
  // is no match.
  return nls::ToUpper(Reader().HeaderValue("SIL")) == nls::ToUpper(code) ? 0 : -1;
}

std::string TConjugator::given(std::string_view key) const {
  std::string value = Reader().HeaderValue(key);
  // A header value of "?" is treated as not given and becomes an empty string.
  return value == "?" ? std::string() : value;
}

std::string TConjugator::LanguageName() { return Reader().HeaderValue("NAME"); }
std::string TConjugator::LanguageCode() { return Reader().HeaderValue("SIL"); }
std::string TConjugator::LanguageFamily() { return Reader().HeaderValue("FAMILY"); }
std::string TConjugator::LanguageSummary() { return given("SUMMARY"); }

std::string TConjugator::LanguageInfoHTML() {
  std::string html = Reader().HeaderValue("DESCRIPTION");
  // The returned HTML is unchanged. The call only writes the pictures it references into the HTML
  // directory.
  ExtractPictures(html);
  return html;
}

std::string TConjugator::CreatorText() {
  return given("COPYRIGHT") + "\t" + given("AUTHOR") + "\t" + given("EMAIL") + "\t" + given("WWW");
}

// The headerless case gives 0, matching an empty language index.
int TConjugator::PartOfSpeechCount() { return Reader().HasHeader() ? 1 : 0; }

std::string TConjugator::PartOfSpeechName(int index) {
  // Any index other than 0 gives an empty name.
  return index == 0 ? std::string("Verbs") : std::string();
}

int TConjugator::WordCount(int partOfSpeech) {
  // The part of speech is recorded but not passed on: the reader's word list is the same for every
  // part of speech.
  m_currentPartOfSpeech = partOfSpeech;
  return Reader().WordCount();
}

std::string TConjugator::WordText(int partOfSpeech, int n) {
  m_currentPartOfSpeech = partOfSpeech;
  return Reader().Word(n);
}

bool TConjugator::VerbExists(const std::string& name) { return Reader().ContainsWord(name); }

void TConjugator::ExtractPictures(const std::string& html) {
  // Returns at once when the HTML has no picture tag, before the directory name is even built.
  if (!HasPictureTag(html)) return;
  std::string folder = HtmlDirectory();
  // A trailing '/' is added so folder + name forms a path. An empty folder leaves the name
  // relative.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::size_t start = 0;
  while (start < html.size()) {
    // Splits the HTML at each '<' after the current start. For "x<img SRC=\"a.png\">", the pieces
    // are "x" and "<img SRC=\"a.png\">".
    std::size_t end = html.find('<', start + 1);
    if (end == std::string::npos) end = html.size();
    const std::string_view piece = std::string_view(html).substr(start, end - start);
    start = end;
    if (!HasPictureTag(piece)) continue;
    const std::size_t src = FindNoCase(piece, "SRC=\"");
    if (src == std::string_view::npos) continue;
    // The name is the text between SRC=" and the next quote. A piece with no closing quote is
    // skipped.
    const std::size_t close = piece.find('"', src + 5);
    if (close == std::string_view::npos) continue;
    const std::string name(piece.substr(src + 5, close - src - 5));
    if (!IsPlainFileName(name)) continue;
    // A picture that is missing, damaged or cannot be written is left out of the page; the
    // page itself is still shown.
    try {
      const auto bytes = Reader().ReadPicture(name);
      // A reader result without bytes writes nothing. The final false argument is passed through
      // to WriteFileWhole.
      if (bytes) file::WriteFileWhole(folder + name, *bytes, false);
    } catch (const Error&) {
      continue;
    }
  }
}

}  // namespace flexel::vlx
