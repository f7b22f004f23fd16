#pragma once
// `Tmainform`, the main window of freeflexel: the menu, the language list and the two tabs
// "Conjugations" and "Info" whose views are filled by their own frames. It prepares the
// program's folders and settings at creation, opens language extensions through the engine
// chosen by the file's extension (one engine object at a time) and announces each language
// change through LanguageChanged(), after CurrentLanguage() describes the new language.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "desktop/flexel_language.h"
#include "desktop/flexel_settings.h"

class QComboBox;
class QTabWidget;

namespace Ui {
class Tmainform;
}

namespace flexel::desktop {

class Tbrowserframe;

class Tmainform : public QMainWindow {
  Q_OBJECT
 public:
  explicit Tmainform(QWidget* parent = nullptr);
  ~Tmainform() override;

  // Chooses, creates and binds the engine for fileName and fills the language list. False for
  // an unknown extension, an engine that cannot be created or a file without languages; errors
  // the engine raises while reading the file are thrown.
  bool OpenLanguageExtension(const QString& fileName);
  // The Open command on a file: OpenLanguageExtension, then the first language is selected and
  // the language change runs. Returns whether the file was opened.
  bool OpenFile(const QString& fileName);
  // F5: opens the remembered file again and keeps the selected language where it still exists.
  void RefreshCommand();
  // The language change for the entry selected in LanguageCombo.
  void LanguageComboChange(int index);

  [[nodiscard]] TFlexelLanguage& CurrentLanguage() noexcept { return m_language; }
  [[nodiscard]] TFlexelSettings& CurrentSettings() noexcept { return m_settings; }
  // Both end in "/".
  [[nodiscard]] const std::string& AppDataDir() const noexcept { return m_appDataDir; }
  [[nodiscard]] const std::string& HtmlDir() const noexcept { return m_htmlDir; }
  // The remembered file name of the open extension; empty before the first successful open.
  [[nodiscard]] const QString& FileName() const noexcept { return m_fileName; }

  // The instructions page view, which covers the main panel until the first open.
  [[nodiscard]] Tbrowserframe* Instructions() const noexcept { return m_instructions; }
  [[nodiscard]] QComboBox* LanguageCombo() const;
  [[nodiscard]] QTabWidget* Tabs() const;
  // The empty "Conjugations" and "Info" pages, each with a QVBoxLayout for its view.
  [[nodiscard]] QWidget* ConjugationsTab() const;
  [[nodiscard]] QWidget* InfoTab() const;
  // Whether the main panel (language list and tabs) is shown instead of the instructions.
  [[nodiscard]] bool MainPanelShown() const;

  // How many engine objects this window has created; lines of the warnings of start-up.
  [[nodiscard]] int EngineCreations() const noexcept { return m_engineCreations; }
  [[nodiscard]] const QStringList& StartupWarnings() const noexcept { return m_startupWarnings; }

  // "FreeFlexel %s - %s - %s" with the version, the file name without its folder (or
  // "<No file>") and the language name.
  [[nodiscard]] static QString CaptionFor(const QString& fileName, const QString& languageName);

 signals:
  // The language in CurrentLanguage() has changed (after open, refresh or a pick in the list).
  void LanguageChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void PrepareFolders();
  void ShowMainPanel(bool shown);
  void OpenCommand();
  void OptionsCommand();
  void AboutCommand();
  void ReleaseEngine() noexcept;

  std::unique_ptr<Ui::Tmainform> m_ui;
  TFlexelLanguage m_language;
  TFlexelSettings m_settings;
  std::string m_appDataDir;
  std::string m_htmlDir;
  QString m_fileName;
  Tbrowserframe* m_instructions = nullptr;
  int m_engineCreations = 0;
  QStringList m_startupWarnings;
};

}  // namespace flexel::desktop
