#pragma once
// `TWordFrame`, the "Conjugations" tab: the word box and word list (search while typing), the
// part-of-speech and tense lists, the template menu, the morphology view, the conjugation page
// and the word extras pane. It keeps one `ActiveWord` object from the part-of-speech selection
// to the conjugate command: the object remembers the part of speech. Pages are written by its
// TPageWriter and shown in its page view; the frame only forwards.

#include <QIcon>
#include <QWidget>
#include <memory>
#include <string>

#include "desktop/page_writer.h"
#include "desktop/word_index.h"
#include "platform/automation/client.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QTreeView;

namespace Ui {
class TWordFrame;
}

namespace flexel::desktop {

class Tbrowserframe;
class TMorphology;
class TWordExtras;
class TWordListModel;
struct TFlexelLanguage;
struct TFlexelSettings;

class TWordFrame : public QWidget {
  Q_OBJECT
 public:
  // language and settings are the main window's and outlive the frame (closing the extras pane
  // turns "wordextra_infopane" off in settings); appDataDir and htmlDir
  // end in "/".
  TWordFrame(TFlexelLanguage& language, TFlexelSettings& settings, std::string appDataDir,
             std::string htmlDir, QWidget* parent);
  ~TWordFrame() override;

  void SetHTMLFile(const std::string& path) { m_pageFile = path; }
  void SetLanguage(const std::string& progId, const std::string& fileName, const std::string& code,
                   const std::string& word);
  void SetPartOfSpeechIndex(int index);
  // The conjugate command (button, Enter, a word in the list, a word link).
  void Button1Click();
  void PartOfSpeechListChange(int index);
  void TenseComboChange(int index);
  void Addtemplate1Click();
  void Deletetemplate1Click();
  void Gettenselist1Click();
  void PageLinkClicked(const QString& link);
  void ProvideWordExtras(const QString& code, const QString& word);
  // Search while typing: an exact match is selected, else the first greater word is scrolled to.
  void SearchWord(const QString& text);

  [[nodiscard]] QLineEdit* WordEdit() const;
  [[nodiscard]] QTreeView* WordList() const;
  [[nodiscard]] QComboBox* PartOfSpeechList() const;
  [[nodiscard]] QComboBox* TenseCombo() const;
  [[nodiscard]] QWidget* Toolbar1() const;
  [[nodiscard]] TWordListModel* WordListModel() const noexcept { return m_model; }
  [[nodiscard]] Tbrowserframe* Browser() const noexcept { return m_browser; }
  [[nodiscard]] TMorphology* Morphology1() const noexcept { return m_morphology; }
  [[nodiscard]] TWordExtras* WordExtras1() const noexcept { return m_extras; }
  [[nodiscard]] TPageWriter& PageWriter() noexcept { return m_writer; }
  [[nodiscard]] const std::string& PageFile() const noexcept { return m_pageFile; }
  [[nodiscard]] int PartOfSpeechIndex() const noexcept { return m_partOfSpeechIndex; }
  [[nodiscard]] QMenu* PopupMenu1() const noexcept { return m_menu; }

 signals:
  // A page was written to the page file and handed to the page view.
  void PageWritten();

 private:
  void FillTenseList();
  void ShowPage();
  void OnWordListCurrentChanged(const QModelIndex& current);
  void GuessChosen(const QString& word, const QString& form);
  TWordRecord ReadWordRow(int i);
  [[nodiscard]] bool TemplatesLoaded() const;

  std::unique_ptr<Ui::TWordFrame> m_ui;
  TFlexelLanguage& m_current;
  TFlexelSettings& m_settings;
  std::string m_htmlDir;
  std::string m_pageFile;
  std::string m_progId;
  std::string m_fileName;
  std::string m_code;
  bool m_hasKey = false;
  int m_partOfSpeechCount = 0;
  int m_partOfSpeechIndex = -1;
  automation::Dispatch m_language;
  automation::Dispatch m_activeWord;
  automation::Dispatch m_words;
  bool m_hasLanguage = false;
  bool m_listErrorReported = false;
  bool m_selectingFromSearch = false;
  bool m_templatesShown = false;
  QString m_pendingHighlight;
  TPageWriter m_writer;
  TWordListModel* m_model;
  Tbrowserframe* m_browser;
  TMorphology* m_morphology;
  TWordExtras* m_extras;
  QMenu* m_menu;
  // Images of the tense list, made once: template, special entry, all inflections, tense.
  QIcon m_templateIcon;
  QIcon m_specialIcon;
  QIcon m_allIcon;
  QIcon m_tenseIcon;
  QAction* m_deleteTemplate;
};

}  // namespace flexel::desktop
