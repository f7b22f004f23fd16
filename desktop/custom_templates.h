#pragma once
// Custom templates: HTML files of the user's into which the page writer pours a word's tense
// tables and extra lists. Each belongs to one engine, extension file, language and part of
// speech and lives in the templates folder as "%s[%s]%s[%d]%s.html" (ProgID, extension file
// name, language code, part-of-speech index, description); the description is its caption.

#include <string>
#include <vector>

namespace flexel::desktop {

class TCustomTemplates {
 public:
  // folder: AppDataDir + "templates/"; created when the first template is added.
  explicit TCustomTemplates(std::string folder);

  // Sets the combination (the extension file may carry its folder) and lists its templates,
  // sorted without regard to case. A missing folder lists none.
  void Load(const std::string& progId, const std::string& extensionFile,
            const std::string& languageCode, int partOfSpeech);
  [[nodiscard]] int Count() const noexcept { return static_cast<int>(m_files.size()); }
  // The description of template i; empty for an index out of range.
  [[nodiscard]] std::string Caption(int i) const;
  // Full path of template i; empty for an index out of range.
  [[nodiscard]] std::string FileName(int i) const;
  // Deletes the file of template i if it exists; the list is not reloaded.
  void Delete(int i);
  // Copies source into the folder as the template of the combination with that description,
  // replacing one of the same name. Nothing happens when source is not a file. Throws
  // FileError when the copy fails, or when the description holds a folder separator.
  void Add(const std::string& source, const std::string& description);

  // "%s[%s]%s[%d]" of the combination.
  [[nodiscard]] std::string Key() const;
  [[nodiscard]] const std::string& Folder() const noexcept { return m_folder; }

 private:
  std::string m_folder;
  std::string m_progId;
  std::string m_extensionFile;
  std::string m_languageCode;
  int m_partOfSpeech = -1;
  std::vector<std::string> m_files;
};

}  // namespace flexel::desktop
