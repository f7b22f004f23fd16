#pragma once
// `TLanguageExtensionWizardForm`, the "XML Language Extension Wizard": six pages that ask for the
// language and author, one sample verb with its root and ending, the tenses with their numbers
// of forms and the sample verb's forms, then write a first XML language extension through
// TLanguageExtensionWriter. The window only gathers the answers; the writer makes the file.

#include <QString>
#include <QWizard>
#include <memory>

#include "desktop/language_extension_writer.h"

class QTableWidget;

namespace Ui {
class TLanguageExtensionWizardForm;
}

namespace flexel::desktop {

class TLanguageExtensionWizardForm : public QWizard {
  Q_OBJECT
 public:
  enum PageId { kWelcome = 0, kLanguage, kSampleVerb, kTenses, kForms, kReady };

  // Largest number of forms a tense may have.
  static constexpr int kMaxForms = 100;

  explicit TLanguageExtensionWizardForm(QWidget* parent = nullptr);
  ~TLanguageExtensionWizardForm() override;

  // The answers as they stand on the pages.
  [[nodiscard]] WizardAnswers Answers() const;
  // The file written by Finish; empty until a file was written.
  [[nodiscard]] const QString& WrittenFile() const noexcept { return m_writtenFile; }
  // The forms grid of the tense at index (page 5), nullptr when there is none.
  [[nodiscard]] QTableWidget* FormsGrid(int index) const;

  // Finish: asks for the file name and writes the file. A cancelled dialog writes nothing and
  // closes the wizard; a failed write shows the error and keeps the wizard open.
  void accept() override;

 protected:
  void initializePage(int id) override;

 private:
  void Page1EditChange();
  void Page2EditChange();
  void edtSuffixChange();
  void btnAddTenseClick();
  void btnRemoveTenseClick();
  void btnMoveUpClick();
  void btnMoveDownClick();
  void lstTensesClick();
  void UpdateTenseButtons();
  void JvWizardInteriorPage4EnterPage();
  void JvWizardInteriorPage5FinishButtonClick();
  void PageChanged(int id);
  void MoveSelectedTense(int step);
  // The number of forms typed for a new tense, or -1 when it is no whole number in range.
  [[nodiscard]] int NumberOfForms() const;

  std::unique_ptr<Ui::TLanguageExtensionWizardForm> m_ui;
  QString m_writtenFile;
};

}  // namespace flexel::desktop
