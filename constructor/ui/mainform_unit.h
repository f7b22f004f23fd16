#pragma once
// TMainForm: the constructor's main window. It holds one project source in memory, lets the
// author fill in the language information, the tenses and each word's page per tense, reads and
// writes the project file, and starts the compile window, XMLaid and the help. The editing
// rules are the Qt-free functions of constructor/project_editing.h; the window forwards.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "constructor/project_source.h"

class QLabel;
namespace Ui {
class TMainForm;
}

namespace flexel::ui {

class TCompileForm;
class THelpWindow;
class Tmshtmledit;
class TXMLform;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Operations of the menus and buttons, public so the program and the tests drive them.
  void ResetProject(bool standard, bool clearEditors);
  // Reads the project file; errors are shown in the error box (what was read stays).
  void FileOpen1Accept(const QString& path);
  // Save: Save As while the project is still the program folder's "untitled.txt".
  bool FileSaveExecute();
  bool FileSaveAs1Accept(const QString& path);
  // Writes the project whole; false (with the error shown) when it could not be written.
  bool SaveProject();
  // Asks "Save changes to %s?" while the project is modified; false when the author cancels
  // or the save did not happen.
  bool MaySaveChanges();
  void Close1Execute();
  // Compiles the files in the compile window (the dialog of "Compile..." picks them).
  void CompileFiles(const QStringList& files);

  // The page of the chosen word and tense, pictures resolved; empty when none is chosen.
  [[nodiscard]] std::string FetchForms() const;
  void StoreForms(const std::string& page);
  void SetModified(bool flag);

  [[nodiscard]] bool Modified() const noexcept { return m_modified; }
  [[nodiscard]] const QString& FileName() const noexcept { return m_fileName; }
  [[nodiscard]] const TProjectSource& Project() const noexcept { return m_project; }
  [[nodiscard]] Tmshtmledit* DescriptionEditor() const noexcept { return m_descriptionEditor; }
  [[nodiscard]] Tmshtmledit* FormsEditor() const noexcept { return m_formsEditor; }
  [[nodiscard]] TCompileForm* CompileWindow() const noexcept { return m_compileForm; }
  [[nodiscard]] TXMLform* XmlWindow() const noexcept { return m_xmlForm; }
  [[nodiscard]] THelpWindow* HelpWindow() const noexcept { return m_helpWindow; }
  // The folder of the program, with a trailing "/": new projects are "untitled.txt" there.
  [[nodiscard]] static QString ProgramFolder();

 public slots:
  void New1Execute();
  void New2Execute();
  void FileOpen1Execute();
  // The save dialog (it asks before overwriting); false when cancelled or not saved.
  bool FileSaveAs1Execute();
  void ButtonNewTenseClick();
  void ButtonDeleteTenseClick();
  void ButtonNewWordClick();
  void ButtonDeletewordClick();
  void ListWordClick();
  void TntComboBox1Click();
  // The forms editor lost the focus: its page is stored for the chosen word and tense.
  void HTMLEdit1Exit();
  void CompileExecute();
  void Action1Execute();
  void Action2Execute();
  void FormatFontExecute();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void fieldsFromProject();
  void projectFromFields();
  void refreshTenseList();
  void refreshChooser();
  void refreshWordList();
  void showWordsPage(bool shown);
  void showError(const QString& message);
  [[nodiscard]] int chosenTenseId() const;
  [[nodiscard]] int selectedWord() const;
  [[nodiscard]] std::string resolve(const std::string& html) const;

  std::unique_ptr<::Ui::TMainForm> m_ui;
  TProjectSource m_project;
  QString m_fileName;
  bool m_modified = false;
  bool m_refreshing = false;  // lists being rebuilt: their signals are not the author's
  QString m_helpFolder;
  QLabel* m_statusLabel = nullptr;
  Tmshtmledit* m_descriptionEditor = nullptr;
  Tmshtmledit* m_formsEditor = nullptr;
  TCompileForm* m_compileForm = nullptr;
  TXMLform* m_xmlForm = nullptr;
  THelpWindow* m_helpWindow = nullptr;
};

}  // namespace flexel::ui
