/*
 * A wizard that collects a new language extension: language and author details, a root and suffix,
 * a list of tenses with their number of forms, and one grid of pronoun/form pairs per tense. Each
 * page's Next is gated by a condition lambda that is re-checked whenever a related field changes.
 * Finish builds the extension text from Answers() and asks for a file name. The wizard closes only
 * after a successful write or a cancelled save.
 */
#include "desktop/ui/language_extension_wizard_form.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidget>
#include <exception>
#include <string>

#include "platform/file/whole_file.h"
#include "ui_language_extension_wizard_form.h"

namespace flexel::desktop {

namespace {

// Each tense item keeps its raw name and form count in these roles beside its display text; the
// forms page and Answers() read only the roles.
constexpr int kNameRole = Qt::UserRole;
constexpr int kFormsRole = Qt::UserRole + 1;

std::string ToStd(const QString& text) { return text.toStdString(); }

// For example, "Past" and "3" give the display text "Past\t3".
QString TenseEntry(const QString& name, const QString& numberText) {
  return name + QLatin1Char('\t') + numberText;
}

}  // namespace

TLanguageExtensionWizardForm::TLanguageExtensionWizardForm(QWidget* parent)
    : QWizard(parent), m_ui(std::make_unique<Ui::TLanguageExtensionWizardForm>()) {
  m_ui->setupUi(this);
  setOption(QWizard::NoBackButtonOnStartPage);
  setOption(QWizard::NoDefaultButton, false);

  // Each condition is re-evaluated whenever that page's ConditionChanged is called; the
  // connections below trigger those calls.
  m_ui->Page2->SetCondition([this] {
    // Every field of the language and its author is needed; the description may stay.
    for (const QLineEdit* edit : {m_ui->edtLanguageName, m_ui->edtSIL, m_ui->edtFamily,
                                  m_ui->edtEmail, m_ui->edtFirstname, m_ui->edtLastName}) {
      if (edit->text().isEmpty()) return false;
    }
    return true;
  });
  m_ui->Page3->SetCondition([this] { return !m_ui->edtRoot->text().isEmpty(); });
  m_ui->Page4->SetCondition([this] { return m_ui->lstTenses->count() > 0; });

  // A change in any of these six edits re-asks Page2's condition, so Next appears or disappears as
  // fields are filled or cleared.
  for (QLineEdit* edit : {m_ui->edtLanguageName, m_ui->edtSIL, m_ui->edtFamily, m_ui->edtEmail,
                          m_ui->edtFirstname, m_ui->edtLastName}) {
    connect(edit, &QLineEdit::textChanged, this, &TLanguageExtensionWizardForm::Page1EditChange);
  }
  connect(m_ui->edtRoot, &QLineEdit::textChanged, this,
          &TLanguageExtensionWizardForm::Page2EditChange);
  connect(m_ui->edtSuffix, &QLineEdit::textChanged, this,
          &TLanguageExtensionWizardForm::edtSuffixChange);
  connect(m_ui->btnAddTense, &QPushButton::clicked, this,
          &TLanguageExtensionWizardForm::btnAddTenseClick);
  connect(m_ui->btnRemoveTense, &QPushButton::clicked, this,
          &TLanguageExtensionWizardForm::btnRemoveTenseClick);
  connect(m_ui->btnMoveUp, &QPushButton::clicked, this,
          &TLanguageExtensionWizardForm::btnMoveUpClick);
  connect(m_ui->btnMoveDown, &QPushButton::clicked, this,
          &TLanguageExtensionWizardForm::btnMoveDownClick);
  connect(m_ui->lstTenses, &QListWidget::itemSelectionChanged, this,
          &TLanguageExtensionWizardForm::lstTensesClick);
  // "Add..." follows the number as it is typed, so it is never offered for a number that the
  // forms page could not use.
  connect(m_ui->edtNumberOfForms, &QLineEdit::textChanged, this,
          &TLanguageExtensionWizardForm::UpdateTenseButtons);
  connect(this, &QWizard::currentIdChanged, this, &TLanguageExtensionWizardForm::PageChanged);

  // Connections do not fire for the initial values, so the suffix check box, the tense buttons and
  // the button layout are set up once by hand.
  edtSuffixChange();
  UpdateTenseButtons();
  PageChanged(currentId());
}

TLanguageExtensionWizardForm::~TLanguageExtensionWizardForm() = default;

void TLanguageExtensionWizardForm::Page1EditChange() { m_ui->Page2->ConditionChanged(); }

void TLanguageExtensionWizardForm::Page2EditChange() { m_ui->Page3->ConditionChanged(); }

void TLanguageExtensionWizardForm::edtSuffixChange() {
  m_ui->chkHeuristic->setEnabled(!m_ui->edtSuffix->text().isEmpty());
}

// Input is trimmed and range-checked: " 3 " gives 3, while "abc", a negative number or anything
// above kMaxForms gives -1. Zero is accepted, which makes a tense whose grid has no rows.
int TLanguageExtensionWizardForm::NumberOfForms() const {
  bool ok = false;
  const int number = m_ui->edtNumberOfForms->text().trimmed().toInt(&ok);
  return ok && number >= 0 && number <= kMaxForms ? number : -1;
}

void TLanguageExtensionWizardForm::btnAddTenseClick() {
  const int number = NumberOfForms();
  // The button is disabled for invalid numbers, but the check is repeated so a bad count never
  // reaches an item.
  if (number < 0) return;
  auto* item = new QListWidgetItem(
      TenseEntry(m_ui->edtTenseName->text(), m_ui->edtNumberOfForms->text().trimmed()),
      m_ui->lstTenses);
  // The name is stored untrimmed and may be empty; only the number text is trimmed.
  item->setData(kNameRole, m_ui->edtTenseName->text());
  item->setData(kFormsRole, number);
  UpdateTenseButtons();
}

void TLanguageExtensionWizardForm::btnRemoveTenseClick() {
  const int row = m_ui->lstTenses->currentRow();
  // A current row can exist without a selection, so removal also needs the current item to be
  // selected.
  if (row >= 0 && m_ui->lstTenses->currentItem()->isSelected()) {
    delete m_ui->lstTenses->takeItem(row);
  }
  UpdateTenseButtons();
}

// Moves the current row by step (-1 up, +1 down). For example, row 0 with step -1 gives target -1
// and nothing happens; likewise, the last row cannot move down.
void TLanguageExtensionWizardForm::MoveSelectedTense(int step) {
  QListWidget* list = m_ui->lstTenses;
  const int row = list->currentRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= list->count()) return;
  // The item is taken out and reinserted rather than swapped; setting the current row keeps it
  // highlighted for the next move.
  QListWidgetItem* item = list->takeItem(row);
  list->insertItem(target, item);
  list->setCurrentRow(target);
  UpdateTenseButtons();
}

void TLanguageExtensionWizardForm::btnMoveUpClick() { MoveSelectedTense(-1); }

void TLanguageExtensionWizardForm::btnMoveDownClick() { MoveSelectedTense(1); }

void TLanguageExtensionWizardForm::lstTensesClick() { UpdateTenseButtons(); }

void TLanguageExtensionWizardForm::UpdateTenseButtons() {
  const QListWidget* list = m_ui->lstTenses;
  const bool selected = !list->selectedItems().isEmpty();
  // Without a selection, row is -1, but every use of row below is guarded by selected.
  const int row = selected ? list->row(list->selectedItems().front()) : -1;
  m_ui->btnRemoveTense->setEnabled(selected);
  m_ui->btnMoveUp->setEnabled(selected && row > 0);
  m_ui->btnMoveDown->setEnabled(selected && row < list->count() - 1);
  m_ui->btnAddTense->setEnabled(NumberOfForms() >= 0);
  // The tense count may have changed, so the forms page's condition (at least one tense) is
  // checked again.
  m_ui->Page4->ConditionChanged();
}

void TLanguageExtensionWizardForm::initializePage(int id) {
  // Called only on the way forward: entering the forms from the tense list rebuilds them,
  // coming back from the last page keeps what was typed.
  if (id == kForms) JvWizardInteriorPage4EnterPage();
  QWizard::initializePage(id);
}

void TLanguageExtensionWizardForm::JvWizardInteriorPage4EnterPage() {
  QTabWidget* tabs = m_ui->pgcForms;
  // removeTab does not delete its widget, so each old grid is deleted explicitly before the grids
  // are rebuilt from the current list.
  while (tabs->count() > 0) {
    QWidget* page = tabs->widget(0);
    tabs->removeTab(0);
    delete page;
  }
  for (int t = 0; t < m_ui->lstTenses->count(); ++t) {
    const QListWidgetItem* entry = m_ui->lstTenses->item(t);
    const int forms = entry->data(kFormsRole).toInt();
    // There is one row per form and two columns. Every cell is given an empty item, so later reads
    // never meet a missing cell.
    auto* grid = new QTableWidget(forms, 2, tabs);
    grid->setObjectName(QStringLiteral("grdForms%1").arg(t));
    grid->setHorizontalHeaderLabels({tr("(Pronoun)"), tr("Inflected form")});
    grid->verticalHeader()->setFixedWidth(32);
    grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->setColumnWidth(0, 150);
    grid->setColumnWidth(1, 300);
    grid->setTabKeyNavigation(true);
    for (int r = 0; r < forms; ++r) {
      for (int c = 0; c < 2; ++c) grid->setItem(r, c, new QTableWidgetItem());
    }
    tabs->addTab(grid, entry->data(kNameRole).toString());
  }
}

// Returns nullptr for an index out of range, or when the tab's widget is not a table.
QTableWidget* TLanguageExtensionWizardForm::FormsGrid(int index) const {
  if (index < 0 || index >= m_ui->pgcForms->count()) return nullptr;
  return qobject_cast<QTableWidget*>(m_ui->pgcForms->widget(index));
}

void TLanguageExtensionWizardForm::PageChanged(int id) {
  // Page 1 offers only Next, the forms page no way back, the last page Back and Finish.
  QList<QWizard::WizardButton> buttons{QWizard::Stretch};
  if (id != kWelcome && id != kForms) buttons << QWizard::BackButton;
  buttons << (id == kReady ? QWizard::FinishButton : QWizard::NextButton) << QWizard::CancelButton;
  setButtonLayout(buttons);
}

WizardAnswers TLanguageExtensionWizardForm::Answers() const {
  WizardAnswers answers;
  answers.languageName = ToStd(m_ui->edtLanguageName->text());
  answers.silCode = ToStd(m_ui->edtSIL->text());
  answers.family = ToStd(m_ui->edtFamily->text());
  answers.firstName = ToStd(m_ui->edtFirstname->text());
  answers.lastName = ToStd(m_ui->edtLastName->text());
  answers.email = ToStd(m_ui->edtEmail->text());
  answers.description = ToStd(m_ui->memDescription->toPlainText());
  answers.root = ToStd(m_ui->edtRoot->text());
  answers.ending = ToStd(m_ui->edtSuffix->text());
  answers.heuristic = m_ui->chkHeuristic->isChecked();
  // Tense t is paired with forms tab t; both follow list order because the tabs are built in that
  // order. When no grid exists for t, the tense is given no forms.
  for (int t = 0; t < m_ui->lstTenses->count(); ++t) {
    WizardTense tense;
    tense.name = ToStd(m_ui->lstTenses->item(t)->data(kNameRole).toString());
    if (const QTableWidget* grid = FormsGrid(t)) {
      for (int r = 0; r < grid->rowCount(); ++r) {
        // A cell without an item reads as an empty string instead of failing.
        auto cell = [grid, r](int c) {
          const QTableWidgetItem* item = grid->item(r, c);
          return item ? ToStd(item->text()) : std::string();
        };
        tense.forms.emplace_back(cell(0), cell(1));
      }
    }
    answers.tenses.push_back(std::move(tense));
  }
  return answers;
}

// Finish does not close the wizard at once; it closes only after the file has been written, or
// when the save dialog is cancelled.
void TLanguageExtensionWizardForm::accept() { JvWizardInteriorPage5FinishButtonClick(); }

void TLanguageExtensionWizardForm::JvWizardInteriorPage5FinishButtonClick() {
  // The answers are checked before a file name is asked for, so a refusal costs no dialog.
  std::string text;
  try {
    // The writer may throw on the collected answers. Its message is shown in a non-modal box, and
    // the wizard stays open with everything typed.
    text = TLanguageExtensionWriter(Answers()).Text(TLanguageExtensionWriter::Today());
  } catch (const std::exception& error) {
    auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(),
                                QString::fromStdString(error.what()), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("WizardError"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return;
  }
  // The dialog is opened non-modally from the home folder. ".xml" is added when a name is typed
  // without a suffix, and the language name is suggested as the file name.
  auto* dialog = new QFileDialog(this, tr("Save"), QDir::homePath());
  dialog->setObjectName(QStringLiteral("SaveDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(QStringLiteral("xml"));
  dialog->setNameFilter(tr("Flexel XML language extension (*.xml)"));
  dialog->selectFile(m_ui->edtLanguageName->text() + QStringLiteral(".xml"));
  // The built text is captured by copy, so later edits in the wizard cannot change what this
  // dialog writes.
  connect(dialog, &QFileDialog::fileSelected, this, [this, text](const QString& fileName) {
    try {
      file::WriteFileWhole(ToStd(fileName), text);
    } catch (const std::exception& error) {
      // The wizard stays open with everything typed, so another place can be chosen.
      auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(),
                                  QString::fromStdString(error.what()), QMessageBox::Ok, this);
      box->setObjectName(QStringLiteral("WizardError"));
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->open();
      return;
    }
    // The chosen path is recorded before the wizard closes, so the caller can read it after
    // acceptance.
    m_writtenFile = fileName;
    QWizard::accept();
  });
  // Cancelling the file name writes nothing and closes the wizard.
  connect(dialog, &QFileDialog::rejected, this, [this] { QWizard::reject(); });
  dialog->open();
}

}  // namespace flexel::desktop
