#pragma once
// The writer of conjugation pages: turns the engine's answers about the active word into the
// HTML files the conjugation view shows (one tense group, all tenses, all tenses with the word's
// extra information, the engine's own page layout, a custom template) and the two fixed pages.
// It gathers the word's extra lists (related words, words inflected the same way, extra data)
// for the page and the word extras pane. Every page is UTF-8 lines ended by CR LF, written
// whole. Engine calls are late-bound on the view's `Language` object; their errors reach the
// caller except where a read is optional.

#include <memory>
#include <string>
#include <vector>

#include "desktop/custom_templates.h"
#include "desktop/extra_data.h"
#include "platform/automation/client.h"

namespace flexel::desktop {

inline constexpr std::string_view kPageHead =
    "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><link "
    "rel=\"stylesheet\" href=\"style.css\">";
inline constexpr std::string_view kSelectWordPage =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><link "
    "rel=\"stylesheet\" href=\"style.css\"><title>Select word</title></head>\r\n<body><p>Select "
    "the word to conjugate from the list, or write it in the box above the list.</p></body></html>";
inline constexpr std::string_view kNoInflectionsPage =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><link "
    "rel=\"stylesheet\" href=\"style.css\"><title>Select word</title></head>\r\n<body><h1>This "
    "language doesn't support inflections.</h1><p><b>Related help topic:</b> <a "
    "href=\"help:2001\">How to filter language list</a></p></body></html>";

// Kinds of GetExtraText.
enum ExtraTextKind {
  kExtraInfo = 0,
  kTranslations = 1,
  kSynonyms = 2,
  kAntonyms = 3,
  kExtraDataList = 4
};

class TPageWriter {
 public:
  // templatesFolder: AppDataDir + "templates/"; extraDataFolder: where "wordinfo.txt" lies.
  TPageWriter(std::string templatesFolder, std::string extraDataFolder);

  void SetLanguageName(std::string name) { m_languageName = std::move(name); }
  void SetPartOfSpeechName(std::string name) { m_partOfSpeechName = std::move(name); }
  // The "samecount" setting: how many words inflected the same way are listed (below 1: all).
  void SetSameCount(int count) noexcept { m_sameCount = count; }

  // Binds the word (as typed), the language and the view's active word object (it remembers the
  // part of speech; without one the language's `Activeword` is asked once); reads the active
  // word's extra information and the extra data of the word for the page (errors leave them
  // empty).
  void SetWord(const std::string& word, const automation::Dispatch& language,
               const automation::Dispatch& activeWord = {});
  // Rows under the word in the word list: the extra data of kind 1.
  [[nodiscard]] std::string GetWordChildren(const std::string& code, const std::string& word) const;
  // Whether any word of the language can have such rows.
  [[nodiscard]] bool HasWordChildren(const std::string& code) const {
    return m_extraData.Serves(code, kExtraDataWordList);
  }
  // Kind 0 extra information, 1 translations, 2 synonyms, 3 antonyms, 4 extra-data lists; the
  // lists as lines each ended by CR LF. Computes the lists once per bound word.
  [[nodiscard]] std::string GetExtraText(int kind);
  [[nodiscard]] const std::string& GetCurrentWord() const noexcept { return m_word; }

  // Builds the body of the view: a tense-list entry (-1 none) out of count entries.
  void SelectTense(int entry, int count);
  // Builds the body from the engine's stored page.
  void SetPageLayout(const std::string& text);

  // The page of the current view. Throws FileError "Can't write file %s" when it cannot be
  // written; with no language bound the file is written empty.
  void WriteVerbPage(const std::string& file);
  // The template filled with the active word; nothing when the word has no tenses.
  void WriteTemplatePage(const std::string& templateFile, const std::string& file);
  void WriteSelectWordPage(const std::string& file);
  void WriteNoInflectionsPage(const std::string& file);
  // The template tags of the active word, one per line, for template authors.
  [[nodiscard]] std::string GetTenseListTags() const;

  // The text WriteVerbPage writes.
  [[nodiscard]] std::string VerbPageText();
  // The text WriteTemplatePage writes for a template's text.
  [[nodiscard]] std::string TemplatePageText(const std::string& templateText);
  // Highlighting of HighlightForm in a table or page text.
  [[nodiscard]] std::string Highlight(const std::string& html) const;

  int SpecialEntryCount = 2;
  bool RightToLeft = false;
  std::string HighlightForm;
  bool ExtrasReady = false;

  [[nodiscard]] TCustomTemplates& Templates() noexcept { return m_templates; }
  [[nodiscard]] const std::vector<std::string>& Body() const noexcept { return m_body; }
  [[nodiscard]] const std::string& PageFile() const noexcept { return m_pageFile; }
  [[nodiscard]] bool HasLanguage() const noexcept { return m_hasLanguage; }

 private:
  [[nodiscard]] automation::Dispatch ActiveWord() const;
  void AddTenseGroup(int group);
  void ComputeExtras();
  void AddRelatedWords(const automation::Dispatch& related, int count, int type,
                       std::vector<std::string>& list) const;
  void Write(const std::string& file, const std::string& text);

  std::string m_languageName;
  std::string m_word;
  std::string m_partOfSpeechName;
  std::string m_extraInfo;
  std::string m_wordExtraData;
  std::vector<std::string> m_body;
  std::vector<std::string> m_sameTypes;
  std::vector<std::string> m_translations;
  std::vector<std::string> m_synonyms;
  std::vector<std::string> m_antonyms;
  std::vector<std::string> m_extraDataList;
  std::string m_pageFile;
  int m_selectedEntry = -1;
  automation::Dispatch m_language;
  automation::Dispatch m_activeWord;
  bool m_hasLanguage = false;
  TExtraDataGetter m_extraData;
  TCustomTemplates m_templates;
  int m_sameCount = 0;
};

// An HTML link to a word: href is its name, text its displayed name.
[[nodiscard]] std::string WordLink(const std::string& name, const std::string& display);

}  // namespace flexel::desktop
