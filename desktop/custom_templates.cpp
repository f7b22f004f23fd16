/*
 * Lists, adds and deletes the HTML templates of one engine, extension file, language and part of
 * speech, all kept in a single folder. Load must run first: it fixes the combination whose Key()
 * begins every matching file name, and Caption, FileName and Delete index the list it keeps. Add
 * and Delete change the folder without refreshing that list.
 */
#include "desktop/custom_templates.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

namespace {

// Size limit handed to the whole-file reader when a template is copied (16 MiB).
constexpr std::size_t kMaxTemplateBytes = 16u << 20;

}  // namespace

TCustomTemplates::TCustomTemplates(std::string folder) : m_folder(std::move(folder)) {}

std::string TCustomTemplates::Key() const {
  // Example: "lexoro5xml.languages", "spanish.xml", "SPN" and 0 give
  // "lexoro5xml.languages[spanish.xml]SPN[0]".
  return m_progId + "[" + m_extensionFile + "]" + m_languageCode + "[" +
         std::to_string(m_partOfSpeech) + "]";
}

void TCustomTemplates::Load(const std::string& progId, const std::string& extensionFile,
                            const std::string& languageCode, int partOfSpeech) {
  m_progId = progId;
  // Only the file name enters the key, so a folder in extensionFile never puts a separator into
  // template names.
  m_extensionFile = std::filesystem::path(extensionFile).filename().string();
  m_languageCode = languageCode;
  m_partOfSpeech = partOfSpeech;
  m_files.clear();
  const std::string key = Key();
  std::error_code error;
  std::filesystem::directory_iterator it(m_folder, error);
  if (error) return;
  bool complete = true;
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) {
      complete = false;
      break;
    }
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    // The length test keeps the key and ".html" from overlapping, so Caption can cut both off.
    if (name.size() >= key.size() + 5 && name.starts_with(key) && name.ends_with(".html")) {
      m_files.push_back(name);
    }
  }
  // After an iteration error the partial list stays in directory order, unsorted.
  if (complete) {
    std::sort(m_files.begin(), m_files.end(), [](const std::string& a, const std::string& b) {
      return nls::CompareText(a, b) < 0;
    });
  }
}

std::string TCustomTemplates::Caption(int i) const {
  if (i < 0 || i >= Count()) return {};
  // Example: "...SPN[0]Formal.html" leaves "Formal.html", and dropping five characters leaves
  // "Formal".
  std::string rest = m_files[static_cast<std::size_t>(i)].substr(Key().size());
  if (rest.size() <= 4) return {};
  rest.resize(rest.size() - 5);
  return rest;
}

std::string TCustomTemplates::FileName(int i) const {
  if (i < 0 || i >= Count()) return {};
  // The folder is joined without a separator, so it must end in "/".
  return m_folder + m_files[static_cast<std::size_t>(i)];
}

void TCustomTemplates::Delete(int i) {
  const std::string file = FileName(i);
  std::error_code error;
  if (!file.empty() && std::filesystem::is_regular_file(file, error)) {
    std::filesystem::remove(file, error);
    if (error) throw FileError("Cannot delete file \"" + file + "\": " + error.message());
  }
}

void TCustomTemplates::Add(const std::string& source, const std::string& description) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) return;
  // The description becomes part of a file name inside the folder, never a path out of it.
  if (description.find('/') != std::string::npos) {
    throw FileError("A template description cannot hold \"/\": " + description);
  }
  std::filesystem::create_directories(m_folder, error);
  const std::string bytes = file::ReadFileWhole(source, kMaxTemplateBytes);
  // The copy is named key + description + ".html", so Load finds it for the same combination, and
  // it overwrites an earlier template of that name.
  file::WriteFileWhole(m_folder + Key() + description + ".html", bytes);
}

}  // namespace flexel::desktop
