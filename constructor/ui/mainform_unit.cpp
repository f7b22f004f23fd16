/*
 * The constructor's main window keeps the project in m_project and mirrors it into the author
 * fields, tense list, tense chooser and word list. A word's page for a tense is loaded into the
 * forms editor when a word or tense is chosen (FetchForms) and stored back when the editor is left
 * (StoreForms). Saving first stores the page being edited, reads the fields back and writes a
 * flattened copy. m_refreshing keeps programmatic list changes from loading pages. m_modified
 * together with MaySaveChanges makes New, Open and closing ask before edits are lost. The compile,
 * XML and help windows are child windows owned here.
 */
#include "constructor/ui/mainform_unit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QWebEngineView>

#include "constructor/project_editing.h"
#include "constructor/ui/compilewindow_unit.h"
#include "constructor/ui/helpwindow_unit.h"
#include "constructor/ui/mshtmlframe_unit.h"
#include "constructor/ui/xmlform_unit.h"
#include "platform/core/error.h"
#include "ui_mainform_unit.h"

namespace flexel::ui {
namespace {

// Used by the open, save-as and compile dialogs alike.
const QString kFilter = QStringLiteral("Flexel HTML Inflection Source (*.txt)");
// SetModified fills %1 with the file name alone.
const QString kCaption = QStringLiteral("Flexel Visual Language eXtension (VLX) Constructor - %1");
// A description that no "#DESCRIPTION:" line replaced while a file was read.
constexpr std::string_view kUnreadDescription = "\x01unread";

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

std::string WithoutCrLf(std::string text) {
  // Each "\r\n" pair is removed whole, not turned into "\n". The search restarts at the same index
  // because erase shifts the rest left; a lone "\r" or "\n" stays.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 2);
  }
  return text;
}

// The product name and the four-part version of the start page.
QString VersionLine() {
  QStringList parts = QStringLiteral(FLEXEL_VERSION).split('.');
  while (parts.size() < 4) parts << QStringLiteral("0");
  return QStringLiteral("%1 %2.%3.%4.%5")
      .arg(QStringLiteral("Flexel VLX Constructor"), parts[0], parts[1], parts[2], parts[3]);
}

// The program's picture: its name on a coloured tile, drawn rather than shipped as a file.
QPixmap ProgramPicture() {
  // Drawn at 48x48 and used both for the start page and as the window icon.
  QPixmap picture(48, 48);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xF0, 0xA8, 0x30));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(15);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(2, 2, 44, 44), Qt::AlignCenter, QStringLiteral("VLX"));
  return picture;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<::Ui::TMainForm>()) {
  m_ui->setupUi(this);
  m_statusLabel = new QLabel(this);
  m_statusLabel->setObjectName("StatusModified");
  m_ui->StatusBar1->addWidget(m_statusLabel, 1);
  m_ui->Pages->setCurrentWidget(m_ui->FrameStart1);
  m_ui->VersionLabel->setText(VersionLine());
  m_ui->StartPicture->setPixmap(ProgramPicture());
  setWindowIcon(QIcon(ProgramPicture()));
  m_fileName.clear();
  // This must follow the creation of m_statusLabel, which SetModified writes; it also sets the
  // first caption.
  SetModified(false);

  m_descriptionEditor = new Tmshtmledit(m_ui->GroupDescription);
  m_descriptionEditor->setObjectName("DescriptionEditor");
  m_ui->descriptionLayout->addWidget(m_descriptionEditor);
  m_formsEditor = new Tmshtmledit(m_ui->FormsHost);
  m_formsEditor->setObjectName("FormsEditor");
  m_ui->formsLayout->addWidget(m_formsEditor);
  m_ui->WordsSplitter->setStretchFactor(1, 4);
  m_ui->InfoSplitter->setStretchFactor(1, 2);
  // Only the forms editor stores on leaving; the description editor is read at save time.
  connect(m_formsEditor, &Tmshtmledit::Exit, this, &TMainForm::HTMLEdit1Exit);

  // Children of this window, so they are deleted with it; each shows as a window of its own.
  m_compileForm = new TCompileForm(this);
  m_xmlForm = new TXMLform(this);
  m_helpWindow = new THelpWindow(this);

  connect(m_ui->New1, &QAction::triggered, this, &TMainForm::New1Execute);
  connect(m_ui->New2, &QAction::triggered, this, &TMainForm::New2Execute);
  connect(m_ui->FileOpen1, &QAction::triggered, this, &TMainForm::FileOpen1Execute);
  connect(m_ui->FileSave, &QAction::triggered, this, [this] { FileSaveExecute(); });
  connect(m_ui->FileSaveAs1, &QAction::triggered, this, &TMainForm::FileSaveAs1Execute);
  connect(m_ui->Close1, &QAction::triggered, this, &TMainForm::Close1Execute);
  // Closing goes through closeEvent, so the unsaved-changes question applies.
  connect(m_ui->FileExit1, &QAction::triggered, this, &QWidget::close);
  connect(m_ui->FormatFont, &QAction::triggered, this, &TMainForm::FormatFontExecute);
  connect(m_ui->Compile, &QAction::triggered, this, &TMainForm::CompileExecute);
  connect(m_ui->Action2, &QAction::triggered, this, &TMainForm::Action2Execute);
  connect(m_ui->Action1, &QAction::triggered, this, &TMainForm::Action1Execute);
  connect(m_ui->ButtonNewTense, &QPushButton::clicked, this, &TMainForm::ButtonNewTenseClick);
  connect(m_ui->ButtonDeleteTense, &QPushButton::clicked, this, &TMainForm::ButtonDeleteTenseClick);
  connect(m_ui->ButtonNewWord, &QPushButton::clicked, this, &TMainForm::ButtonNewWordClick);
  connect(m_ui->ButtonDeleteword, &QPushButton::clicked, this, &TMainForm::ButtonDeletewordClick);
  // After the selection moved (the current row changes before the item is selected).
  connect(m_ui->ListWord, &QListWidget::itemSelectionChanged, this, [this] {
    // Rebuilds and programmatic row changes set m_refreshing, so they load no page.
    if (!m_refreshing) ListWordClick();
  });
  // activated fires only on a user's choice, not on setCurrentIndex, so programmatic changes do
  // not reload the page.
  connect(m_ui->TntComboBox1, &QComboBox::activated, this, &TMainForm::TntComboBox1Click);
}

TMainForm::~TMainForm() {
  // Pages are not stored while the window comes apart.
  disconnect(m_formsEditor, &Tmshtmledit::Exit, this, &TMainForm::HTMLEdit1Exit);
  m_descriptionEditor->StopWaiting();
  m_formsEditor->StopWaiting();
}

// The trailing slash lets "untitled.txt" be appended; FileSaveExecute compares against the same
// string.
QString TMainForm::ProgramFolder() { return QCoreApplication::applicationDirPath() + "/"; }

void TMainForm::SetModified(bool flag) {
  m_modified = flag;
  m_statusLabel->setText(flag ? QStringLiteral("Modified") : QString());
  setWindowTitle(kCaption.arg(QFileInfo(m_fileName).fileName()));
}

void TMainForm::showError(const QString& message) {
  QMessageBox box(QMessageBox::Critical, windowTitle(), message, QMessageBox::Ok, this);
  box.setObjectName("ErrorBox");
  box.exec();
}

std::string TMainForm::resolve(const std::string& html) const {
  // This depends on m_fileName, so FileOpen1Accept and FileSaveAs1Accept set the new name before
  // pages are resolved.
  return ResolveImagePaths(html, S(m_fileName));
}

void TMainForm::fieldsFromProject() {
  m_ui->EditAuthor->setText(Q(m_project.author));
  m_ui->EditEmail->setText(Q(m_project.email));
  m_ui->EditName->setText(Q(m_project.name));
  m_ui->EditSIL->setText(Q(m_project.sil));
  m_ui->EditFamily->setText(Q(m_project.family));
  m_ui->EditCopyright->setText(Q(m_project.copyright));
  m_ui->editsummary->setPlainText(Q(m_project.summary));
}

void TMainForm::projectFromFields() {
  m_project.author = S(m_ui->EditAuthor->text());
  m_project.email = S(m_ui->EditEmail->text());
  m_project.name = S(m_ui->EditName->text());
  m_project.sil = S(m_ui->EditSIL->text());
  m_project.family = S(m_ui->EditFamily->text());
  m_project.copyright = S(m_ui->EditCopyright->text());
  m_project.summary = S(m_ui->editsummary->toPlainText());
}

void TMainForm::refreshTenseList() {
  m_refreshing = true;
  m_ui->ListTense->clear();
  for (const auto& tense : m_project.tenses) m_ui->ListTense->addItem(Q(TenseListText(tense)));
  m_refreshing = false;
}

void TMainForm::refreshChooser() {
  m_refreshing = true;
  m_ui->TntComboBox1->clear();
  for (const auto& tense : m_project.tenses) m_ui->TntComboBox1->addItem(Q(tense.name));
  // After a rebuild no tense is chosen, so chosenTenseId is -1 and no page loads until one is
  // chosen.
  m_ui->TntComboBox1->setCurrentIndex(-1);
  m_refreshing = false;
}

void TMainForm::refreshWordList() {
  m_refreshing = true;
  m_ui->ListWord->clear();
  for (const auto& word : m_project.words) m_ui->ListWord->addItem(Q(word.word));
  m_ui->ListWord->setCurrentRow(-1);
  // Both the current row and the selection are cleared, because selectedWord needs the current
  // item to be selected.
  m_ui->ListWord->clearSelection();
  m_refreshing = false;
}

void TMainForm::showWordsPage(bool shown) {
  m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TabWords), shown);
}

void TMainForm::ResetProject(bool standard, bool clearEditors) {
  // This untitled path marks a project that was never saved; FileSaveExecute then asks for a name.
  m_fileName = ProgramFolder() + "untitled.txt";
  m_project.ResetProject(standard, false);
  refreshTenseList();
  refreshChooser();
  refreshWordList();
  fieldsFromProject();
  m_ui->EditTense->clear();
  m_ui->EditWord->clear();
  SetModified(false);
  m_ui->CheckAllTenses->setChecked(false);
  // Standard projects hide the tense tab and the chooser, and choose tense 0 at once.
  m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TabTenses), !standard);
  m_ui->LabelTense->setVisible(!standard);
  m_ui->TntComboBox1->setVisible(!standard);
  m_ui->Pages->setCurrentWidget(m_ui->PageControl1);
  if (standard) {
    m_ui->ListTense->setCurrentRow(0);
    m_ui->TntComboBox1->setCurrentIndex(0);
  }
  // A new custom project hides the words page until a tense is added, which ButtonNewTenseClick
  // does.
  showWordsPage(standard);
  // FileOpen1Accept passes false, so its editors keep their pages until the file replaces them.
  if (clearEditors) {
    m_descriptionEditor->Clear();
    m_formsEditor->Clear();
  }
}

void TMainForm::New1Execute() {
  if (MaySaveChanges()) ResetProject(true, true);
}

void TMainForm::New2Execute() {
  if (MaySaveChanges()) ResetProject(false, true);
}

void TMainForm::FileOpen1Execute() {
  // Asking before the dialog means a cancelled or failed save stops the opening.
  if (!MaySaveChanges()) return;
  const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(), kFilter);
  if (!path.isEmpty()) FileOpen1Accept(path);
}

void TMainForm::FileOpen1Accept(const QString& path) {
  ResetProject(false, false);
  const std::string previousDescription = m_project.description;
  // Open replaces this marker only on a description line; if the marker is still there at the
  // check below, the file had none.
  m_project.description = kUnreadDescription;
  QString error;
  try {
    m_project.Open(S(path));
    // The name is kept only on success or a ListIndexError. Any other failure keeps the untitled
    // name, so a later Save asks for a name instead of writing over the failed file.
    m_fileName = path;
  } catch (const ListIndexError& e) {
    // What was read until the lines ran out stays.
    m_fileName = path;
    error = Q(e.what());
  } catch (const std::exception& e) {
    error = Q(e.what());
  }
  // Sorted after reading, so the list order matches the positions SortedWordPosition gives new
  // words.
  SortWords(m_project.words);
  fieldsFromProject();
  if (m_project.description == kUnreadDescription) {
    // Without a description line the editor keeps the page it shows.
    m_project.description = previousDescription;
  } else {
    try {
      m_descriptionEditor->SetContent(Q(resolve(m_project.description)));
    } catch (const std::exception& e) {
      // Only the first error is shown; a read error takes precedence.
      if (error.isEmpty()) error = Q(e.what());
    }
  }
  refreshTenseList();
  refreshChooser();
  refreshWordList();
  if (!m_project.tenses.empty()) m_ui->ListTense->setCurrentRow(0);
  const bool standard = m_project.IsStandard();
  m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TabTenses), !standard);
  m_ui->LabelTense->setVisible(!standard);
  m_ui->TntComboBox1->setVisible(!standard);
  showWordsPage(true);
  m_ui->PageControl1->setCurrentWidget(m_ui->TabWords);
  if (!m_project.tenses.empty()) m_ui->TntComboBox1->setCurrentIndex(0);
  // The first word is made current only after the first tense is chosen, so any page loaded by the
  // change belongs to that tense.
  if (!m_project.words.empty()) m_ui->ListWord->setCurrentRow(0);
  // The read itself is not an edit, even when it stopped with an error.
  SetModified(false);
  if (!error.isEmpty()) showError(error);
}

bool TMainForm::FileSaveExecute() {
  if (m_fileName == ProgramFolder() + "untitled.txt") {
    return FileSaveAs1Execute();
  }
  return SaveProject();
}

bool TMainForm::FileSaveAs1Execute() {
  QFileDialog dialog(this, tr("Save As"), QFileInfo(m_fileName).absolutePath(), kFilter);
  dialog.setObjectName("SaveAsDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  // The dialog asks before overwriting an existing file.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    // Only the first selected file is used.
    return FileSaveAs1Accept(dialog.selectedFiles().constFirst());
  }
  return false;
}

bool TMainForm::FileSaveAs1Accept(const QString& path) {
  // The new name stays even if the save fails.
  m_fileName = path;
  return SaveProject();
}

bool TMainForm::SaveProject() {
  // The page being edited is stored before the project is read.
  HTMLEdit1Exit();
  projectFromFields();
  // Pages are flattened in a copy, so m_project keeps the editor's form and stays unchanged when
  // saving throws.
  TProjectSource saved = m_project;
  try {
    saved.description = TProjectSource::FlattenPage(resolve(S(m_descriptionEditor->GetContent())));
    for (auto& word : saved.words) {
      for (auto& line : word.formLines) line = TProjectSource::FlattenPage(resolve(line));
    }
    saved.Save(S(m_fileName));
  } catch (const std::exception& e) {
    // The project stays marked as modified: nothing of it reached the file.
    SetModified(m_modified);
    showError(Q(e.what()));
    return false;
  }
  SetModified(false);
  QMessageBox box(QMessageBox::Information, windowTitle(), tr("File saved."), QMessageBox::Ok,
                  this);
  box.setObjectName("SavedBox");
  box.exec();
  return true;
}

bool TMainForm::MaySaveChanges() {
  if (!m_modified) return true;
  QMessageBox box(QMessageBox::Question, windowTitle(),
                  tr("Save changes to %1?").arg(QFileInfo(m_fileName).fileName()),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.setObjectName("SaveChangesBox");
  box.setDefaultButton(QMessageBox::Yes);
  switch (box.exec()) {
    case QMessageBox::Yes:
      // Yes goes on only when the save succeeded; a cancelled Save As returns false and stops the
      // caller.
      return FileSaveExecute();
    case QMessageBox::No:
      return true;
    default:
      // Cancel, or closing the box, stops the caller.
      return false;
  }
}

void TMainForm::Close1Execute() {
  // The project stays in memory; Save still writes it.
  m_ui->Pages->setCurrentWidget(m_ui->FrameStart1);
}

int TMainForm::selectedWord() const {
  const int row = m_ui->ListWord->currentRow();
  const auto* item = m_ui->ListWord->currentItem();
  // Returns -1 unless the current row is also selected and lies within the words.
  if (row < 0 || !item || !item->isSelected() || row >= int(m_project.words.size())) return -1;
  return row;
}

int TMainForm::chosenTenseId() const {
  const int at = m_ui->TntComboBox1->currentIndex();
  // Returns -1 when nothing is chosen, as after refreshChooser.
  if (at < 0 || at >= int(m_project.tenses.size())) return -1;
  return m_project.tenses[std::size_t(at)].id;
}

void TMainForm::ButtonNewTenseClick() {
  const std::string name = S(m_ui->EditTense->text());
  if (name.empty()) return;
  // Only an empty name is refused; NewTenseId picks the id from the existing tenses.
  m_project.tenses.push_back({NewTenseId(m_project.tenses), name});
  refreshTenseList();
  showWordsPage(true);
  refreshChooser();
  SetModified(true);
}

void TMainForm::ButtonDeleteTenseClick() {
  const int row = m_ui->ListTense->currentRow();
  if (row < 0 || row >= int(m_project.tenses.size()) ||
      !m_ui->ListTense->currentItem()->isSelected()) {
    return;
  }
  // The words' pages for this tense stay and are saved.
  m_project.tenses.erase(m_project.tenses.begin() + row);
  refreshTenseList();
  refreshChooser();
  // The words page is hidden once the last tense is gone.
  showWordsPage(!m_project.tenses.empty());
  SetModified(true);
}

void TMainForm::ButtonNewWordClick() {
  const std::string word = S(m_ui->EditWord->text());
  if (word.empty()) return;
  const std::size_t at = SortedWordPosition(m_project.words, word);
  // The word goes in at the same sorted position in the vector and the list, so rows keep matching
  // indices.
  m_project.words.insert(m_project.words.begin() + std::ptrdiff_t(at), ProjectWord{word, {}});
  const int selected = selectedWord();
  m_refreshing = true;
  m_ui->ListWord->insertItem(int(at), Q(word));
  // The new word is not selected; the one selected stays so.
  if (selected >= 0 && std::size_t(selected) >= at) m_ui->ListWord->setCurrentRow(selected + 1);
  m_refreshing = false;
  SetModified(true);
}

void TMainForm::ButtonDeletewordClick() {
  const int row = selectedWord();
  if (row < 0) return;
  m_project.words.erase(m_project.words.begin() + row);
  m_refreshing = true;
  // takeItem only removes the item; delete frees it.
  delete m_ui->ListWord->takeItem(row);
  // Afterwards no word is selected, so StoreForms stores nothing until another word is chosen.
  m_ui->ListWord->setCurrentRow(-1);
  m_ui->ListWord->clearSelection();
  m_refreshing = false;
  SetModified(true);
}

std::string TMainForm::FetchForms() const {
  const int word = selectedWord();
  const int id = chosenTenseId();
  // Empty when no word is selected or no tense is chosen.
  if (word < 0 || id < 0) return {};
  return resolve(PageOfTense(m_project.words[std::size_t(word)], id));
}

void TMainForm::StoreForms(const std::string& page) {
  const int word = selectedWord();
  const int id = chosenTenseId();
  if (word < 0 || id < 0) return;
  // Any store marks the project modified, even when the page is unchanged.
  SetModified(true);
  StorePage(m_project.words[std::size_t(word)], id, page);
}

void TMainForm::ListWordClick() {
  const std::string page = FetchForms();
  if (page.empty()) return;
  try {
    m_formsEditor->SetContent(Q(page));
  } catch (const std::exception& e) {
    showError(Q(e.what()));
  }
}

// Choosing a tense reloads the selected word's page for it.
void TMainForm::TntComboBox1Click() { ListWordClick(); }

void TMainForm::HTMLEdit1Exit() {
  if (!m_formsEditor->Loaded()) return;
  try {
    StoreForms(WithoutCrLf(S(m_formsEditor->GetContent())));
  } catch (const std::exception& e) {
    // Leaving the editor must not be stopped by a box; the status bar says what was lost.
    statusBar()->showMessage(tr("The page was not stored: %1").arg(Q(e.what())), 10000);
  }
}

void TMainForm::CompileExecute() {
  const QStringList files = QFileDialog::getOpenFileNames(
      this, tr("Compile"), QFileInfo(m_fileName).absolutePath(), kFilter);
  if (!files.isEmpty()) CompileFiles(files);
}

void TMainForm::CompileFiles(const QStringList& files) {
  m_compileForm->show();
  m_compileForm->raise();
  // False only while a compile runs; the window is shown either way, so the running log stays in
  // view.
  if (!m_compileForm->CompileFiles(files, m_ui->CompileAutocorrect->isChecked())) {
    statusBar()->showMessage(tr("A compile is running; wait for its end."), 10000);
  }
}

// Topic 701 is the page HelpFolder probes for.
void TMainForm::Action1Execute() { m_helpWindow->ShowTopic(701); }

void TMainForm::Action2Execute() {
  m_xmlForm->show();
  m_xmlForm->raise();
}

void TMainForm::FormatFontExecute() {
  bool ok = false;
  // The dialog starts from the word list's current font.
  const QFont font = QFontDialog::getFont(&ok, m_ui->ListWord->font(), this);
  if (!ok) return;
  for (QWidget* widget :
       {static_cast<QWidget*>(m_ui->ListWord), static_cast<QWidget*>(m_ui->EditWord),
        static_cast<QWidget*>(m_ui->ListTense), static_cast<QWidget*>(m_ui->EditTense),
        static_cast<QWidget*>(m_ui->GroupAuthor), static_cast<QWidget*>(m_ui->GroupFile)}) {
    widget->setFont(font);
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A page being edited counts as an edit of the project.
  if (m_formsEditor->Browser()->hasFocus() || m_formsEditor->isAncestorOf(focusWidget())) {
    HTMLEdit1Exit();
  }
  // Answering Cancel, or a save that fails, keeps the window open.
  if (!MaySaveChanges()) {
    event->ignore();
    return;
  }
  m_descriptionEditor->StopWaiting();
  m_formsEditor->StopWaiting();
  // The child windows are closed here; a running compile is waited for in TCompileForm's
  // destructor.
  m_compileForm->close();
  m_xmlForm->close();
  m_helpWindow->close();
  event->accept();
}

}  // namespace flexel::ui
