/*
 * Editing rules on a project's tenses and words, with no window involved. One group hands out
 * tense IDs and keeps the word list sorted without regard to case. Another reads and stores a
 * word's page for one tense in its "id:page" form lines. The last turns picture references into
 * full paths. The functions are independent and share only the form-line format read by
 * TenseNumber and RemoveTenseNumber.
 */
#include "constructor/project_editing.h"

#include <algorithm>
#include <set>

#include "common/flexel_strings.h"
#include "constructor/project_reader.h"
#include "constructor/text_helpers.h"
#include "platform/nls/nls.h"

namespace flexel {

int NewTenseId(const std::vector<ProjectTense>& tenses) {
  std::set<int> used;
  for (const auto& tense : tenses) used.insert(tense.id);
  // With IDs {0, 1, 3} the loop stops at 2; ID 0 never counts, as the search starts at 1.
  int id = 1;
  while (used.count(id)) ++id;
  return id;
}

std::string TenseListText(const ProjectTense& tense) {
  return "#" + std::to_string(tense.id) + "# -- " + tense.name;
}

std::size_t SortedWordPosition(const std::vector<ProjectWord>& words, std::string_view word) {
  // upper_bound places the word after every entry equal to it without regard to case.
  const auto at = std::upper_bound(
      words.begin(), words.end(), word,
      [](std::string_view a, const ProjectWord& b) { return nls::CompareText(a, b.word) < 0; });
  return static_cast<std::size_t>(at - words.begin());
}

void SortWords(std::vector<ProjectWord>& words) {
  std::stable_sort(words.begin(), words.end(), [](const ProjectWord& a, const ProjectWord& b) {
    return nls::CompareText(a.word, b.word) < 0;
  });
}

std::string PageOfTense(const ProjectWord& word, int id) {
  for (const auto& line : word.formLines) {
    // A form line without a tense number gives an empty optional, which equals no id.
    if (TenseNumber(line) == id) return RemoveTenseNumber(line, id);
  }
  return std::string(kEmptyPage);
}

void StorePage(ProjectWord& word, int id, const std::string& page) {
  std::string line = std::to_string(id) + ":" + page;
  // Only the first line of that tense is replaced; later lines of the same tense stay.
  for (auto& form : word.formLines) {
    if (TenseNumber(form) == id) {
      form = std::move(line);
      return;
    }
  }
  word.formLines.push_back(std::move(line));
}

std::string ResolveImagePaths(const std::string& html, const std::string& projectFileName) {
  // Each tag then ends a line, so a line holds at most one picture tag to resolve.
  const std::string broken = detail::ReplaceAll(html, ">", ">\r\n");
  std::string out;
  out.reserve(broken.size() + 64);
  std::size_t start = 0;
  while (start < broken.size()) {
    std::size_t end = broken.find_first_of("\r\n", start);
    if (end == std::string::npos) end = broken.size();
    const std::string line = broken.substr(start, end - start);
    out += HasPictureTag(line) ? ResolveImageReference(line, projectFileName) : line;
    out += "\r\n";
    // A CR LF pair counts as one break, so "<p>\r\n" already present yields no blank line.
    if (end < broken.size() && broken[end] == '\r' && end + 1 < broken.size() &&
        broken[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
  }
  return out;
}

std::string ResolveImageReference(const std::string& line, const std::string& projectFileName) {
  const std::size_t src = FindNoCase(line, "SRC=\"");
  if (src == std::string::npos) return line;
  const std::size_t begin = src + 5;
  const std::size_t end = line.find('"', begin);
  const std::string reference =
      end == std::string::npos ? std::string() : line.substr(begin, end - begin);
  // "file:///home/…" keeps the root of its absolute path.
  const std::string path = detail::ReplaceAll(reference, "file://", "");
  // Only an absolute path that exists is kept; a relative one is tried in the project folder
  // instead.
  if (detail::FileExists(path) && path.starts_with('/')) {
    return detail::ReplaceAll(line, "file://", "");
  }
  const std::string name = detail::ExtractFileName(path);
  const std::string candidate = detail::ExtractFilePath(projectFileName) + name;
  if (!name.empty() && !path.empty() && detail::FileExists(candidate)) {
    // The path as found in the line is replaced by the file of the same name beside the project
    // file.
    return detail::ReplaceAll(line, path, candidate);
  }
  return line;
}

}  // namespace flexel
