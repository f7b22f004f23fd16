/*
 * Builds the main window and drives the opening of language extensions. The constructor loads the
 * settings, fixes the window's size and place, and prepares the app-data and HTML folders and the
 * style sheet. It then shows the instructions page and builds the two tab frames, which follow
 * LanguageChanged. OpenLanguageExtension picks an engine by the file's prog id and keeps the held
 * engine when the id is the same; it fills LanguageCombo from the engine's "count" and "item"
 * values. OpenFile and RefreshCommand then pick an index and call LanguageComboChange, which
 * updates m_language before it emits the signal. The engine is released on close and again on
 * destruction.
 */
#include "desktop/ui/mainform.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <vector>

#include "desktop/app_folders.h"
#include "desktop/style_sheet.h"
#include "desktop/ui/aboutbox.h"
#include "desktop/ui/browserframe.h"
#include "desktop/ui/helpwindow.h"
#include "desktop/ui/language_extension_wizard_form.h"
#include "desktop/ui/infoframe_unit.h"
#include "desktop/ui/multipleverb_unit.h"
#include "desktop/ui/wordframe_unit.h"
#include "desktop/ui/optionsform.h"
#include "desktop/ui/program_resources.h"
#include "ui_mainform.h"

namespace flexel::desktop {

namespace {

// fromStdString reads the bytes as UTF-8.
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString Tmainform::CaptionFor(const QString& fileName, const QString& languageName) {
  // Only the last part of the path is shown: "/home/u/verbs.xml" gives "verbs.xml".
  const QString file = fileName.isEmpty() ? tr("<No file>") : QFileInfo(fileName).fileName();
  return tr("FreeFlexel %1 - %2 - %3").arg(FromStd(ProgramVersion()), file, languageName);
}

Tmainform::Tmainform(QWidget* parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::Tmainform>()) {
  InitProgramResources();
  m_ui->setupUi(this);
  setWindowIcon(QIcon(QStringLiteral(":/flexel/freeflexel.png")));
  // An empty m_fileName means no file is open; RefreshCommand does nothing while it is empty.
  m_fileName.clear();
  m_settings = LoadSettings();
  // A stored geometry too small to use (or from a broken store) still gives a usable window.
  move(m_settings.WindowLeft, m_settings.WindowTop);
  // Each side has its own floor: a stored 0 × 100 becomes 320 × 240, and 800 × 600 stays as it is.
  resize(std::max(m_settings.WindowWidth, 320), std::max(m_settings.WindowHeight, 240));
  // A place stored on a screen that is gone would put the window out of sight.
  if (const QScreen* screen = QGuiApplication::primaryScreen();
      screen != nullptr && !screen->virtualGeometry().intersects(frameGeometry())) {
    move(screen->availableGeometry().topLeft());
  }
  setWindowTitle(CaptionFor(QString(), QString()));
  m_ui->actionOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  m_ui->actionExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  m_ui->Tabs->setTabIcon(1, style()->standardIcon(QStyle::SP_MessageBoxInformation));

  // Must run before the frames below are built, because they receive m_appDataDir and m_htmlDir;
  // it also fills m_startupWarnings, which the end of the constructor shows.
  PrepareFolders();

  m_instructions = new Tbrowserframe(m_settings.BrowserType, m_ui->Instructions);
  m_instructions->setObjectName(QStringLiteral("InstructionsBrowser"));
  m_ui->Instructions->layout()->addWidget(m_instructions);
  m_instructions->ShowFile(FromStd(ProgramDataDir()) + QStringLiteral("readme/index.html"));
  // The instructions page stays up until an open finds a known extension.
  ShowMainPanel(false);

  // The views of the two tabs follow every language change; homonyms are asked of the user.
  InstallHomonymChooser(this);
  auto* wordFrame = new TWordFrame(m_language, m_settings, m_appDataDir, m_htmlDir, m_ui->ConjugationsTab);
  wordFrame->setObjectName(QStringLiteral("WordFrame"));
  m_ui->ConjugationsTab->layout()->addWidget(wordFrame);
  auto* infoFrame = new TInfoFrame(m_language, m_settings.BrowserType, m_htmlDir,
                                   m_settings.WebService, m_ui->InfoTab);
  m_ui->InfoTab->layout()->addWidget(infoFrame);
  // Both frames read the engine prog id, the extension file and the SIL code only when this signal
  // comes, so m_language must be complete before it is emitted.
  connect(this, &Tmainform::LanguageChanged, this, [this, wordFrame, infoFrame] {
    wordFrame->SetLanguage(m_language.EngineProgID, m_language.ExtensionFileName,
                           m_language.SilCode, std::string());
    infoFrame->ShowLanguage(m_language.EngineProgID, m_language.ExtensionFileName,
                            m_language.SilCode);
  });

  connect(m_ui->actionOpen, &QAction::triggered, this, &Tmainform::OpenCommand);
  connect(m_ui->actionExit, &QAction::triggered, this, &QWidget::close);
  connect(m_ui->actionRefresh, &QAction::triggered, this, &Tmainform::RefreshCommand);
  connect(m_ui->actionOptions, &QAction::triggered, this, &Tmainform::OptionsCommand);
  connect(m_ui->actionAbout, &QAction::triggered, this, &Tmainform::AboutCommand);
  connect(m_ui->actionHelpContents, &QAction::triggered, this, [] { ShowHelpTopic(1); });
  connect(m_ui->actionNew, &QAction::triggered, this, &Tmainform::NewCommand);
  // activated fires only on a pick by the user, not on setCurrentIndex, so OpenFile and
  // RefreshCommand call LanguageComboChange themselves.
  connect(m_ui->LanguageCombo, &QComboBox::activated, this, &Tmainform::LanguageComboChange);

  if (!m_startupWarnings.isEmpty()) {
    // The box is non-modal (open rather than exec), so the constructor returns at once, and
    // WA_DeleteOnClose frees the box when it closes.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                m_startupWarnings.join(QLatin1Char('\n')), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("StartupWarning"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }
}

// closeEvent has usually released the engine already; assigning an empty Dispatch a second time
// changes nothing.
Tmainform::~Tmainform() { ReleaseEngine(); }

void Tmainform::PrepareFolders() {
  m_appDataDir = GetAppDataDir();
  m_htmlDir = HtmlDirOf(m_appDataDir);
  PrepareHtmlDir(FromStd(m_htmlDir));
  // Without its template no page would have a style sheet, and every start would fail.
  const QString styleTemplate = FromStd(m_htmlDir) + QStringLiteral("style_template.css");
  // In fonts expert mode a missing template is not restored from the program's resources.
  if (!m_settings.FontsExpertMode && !QFileInfo::exists(styleTemplate)) {
    ExtractResourceFile(QStringLiteral("FLEXEL6_FILE05"), styleTemplate);
  }
  std::vector<std::string> warnings;
  // Problems come back as warning lines instead of stopping the start.
  GenerateStyleSheet(m_htmlDir, m_settings, &warnings);
  for (const std::string& warning : warnings) m_startupWarnings << FromStd(warning);
}

void Tmainform::ShowMainPanel(bool shown) {
  m_ui->CentralStack->setCurrentWidget(shown ? m_ui->mainpanel : m_ui->Instructions);
}

bool Tmainform::MainPanelShown() const {
  return m_ui->CentralStack->currentWidget() == m_ui->mainpanel;
}

QComboBox* Tmainform::LanguageCombo() const { return m_ui->LanguageCombo; }
QTabWidget* Tmainform::Tabs() const { return m_ui->Tabs; }
QWidget* Tmainform::ConjugationsTab() const { return m_ui->ConjugationsTab; }
QWidget* Tmainform::InfoTab() const { return m_ui->InfoTab; }

void Tmainform::ReleaseEngine() noexcept {
  try {
    // Assigning an empty Dispatch drops the engine that is held.
    m_language.Engine = automation::Dispatch();
  } catch (...) {
    // Releasing an engine that fails on the way out changes nothing for the user.
  }
}

bool Tmainform::OpenLanguageExtension(const QString& fileName) {
  // Cleared first, so any failed open leaves no remembered file; this is why RefreshCommand copies
  // the name before calling.
  m_fileName.clear();
  const std::string progid = ProgIDForFile(fileName.toStdString());
  // An empty prog id (unknown extension) keeps the instructions page. Any known extension shows
  // the main panel, even if a later step fails.
  ShowMainPanel(!progid.empty());
  if (progid.empty()) return false;
  // Opening a second file of the same kind reuses the engine, so m_engineCreations does not grow.
  if (!(m_language.HasEngine() && m_language.EngineProgID == progid)) {
    try {
      // The engine held goes before another is made, so at most one lives.
      m_language.Engine = automation::Dispatch();
      m_language.Engine = automation::Dispatch(automation::CreateObject(progid));
      // Counted only after CreateObject succeeded.
      ++m_engineCreations;
    } catch (const std::exception&) {
      // With no engine held, HasEngine is false, so the next open tries to create one again.
      m_language.Engine = automation::Dispatch();
      return false;
    }
  }
  const automation::Dispatch& engine = m_language.Engine;
  engine.Put("htmldir", m_htmlDir);
  engine.Put("stringdata", fileName.toStdString());
  // The list is cleared before the count is checked, so a file with no languages leaves it empty
  // and the remembered name cleared.
  m_ui->LanguageCombo->clear();
  const std::int32_t count = engine.Get("count").ToInt();
  if (count == 0) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    // Each entry is the "name" of the engine's item i, in the engine's order, so a combo index
    // equals the engine's language index.
    m_ui->LanguageCombo->addItem(FromStd(engine.Get("item", {i}).Get("name").ToString()));
  }
  // These are set only once the file has at least one language.
  m_language.EngineProgID = progid;
  m_language.ExtensionFileName = fileName.toStdString();
  m_fileName = fileName;
  return true;
}

bool Tmainform::OpenFile(const QString& fileName) {
  if (!OpenLanguageExtension(fileName)) return false;
  // setCurrentIndex emits no activated signal, so the change is run by hand.
  m_ui->LanguageCombo->setCurrentIndex(0);
  LanguageComboChange(0);
  return true;
}

void Tmainform::RefreshCommand() {
  if (m_fileName.isEmpty()) return;
  const int selected = m_ui->LanguageCombo->currentIndex();
  const QString fileName = m_fileName;  // the open clears the remembered name first
  if (!OpenLanguageExtension(fileName)) return;
  // The old index is kept only while it still fits: index 3 on a file that now has 2 languages, or
  // -1, gives 0.
  const int index = selected >= 0 && selected < m_ui->LanguageCombo->count() ? selected : 0;
  m_ui->LanguageCombo->setCurrentIndex(index);
  LanguageComboChange(index);
}

void Tmainform::LanguageComboChange(int index) {
  // Guards against -1 from an empty list and against indexes left over from before a refresh.
  if (index < 0 || index >= m_ui->LanguageCombo->count()) return;
  m_language.LanguageIndex = index;
  const automation::Dispatch language = m_language.SelectedLanguage();
  m_language.SilCode = language.Get("silcode").ToString();
  m_language.Name = language.Get("name").ToString();
  m_language.ContentLevel = ProbeContentLevel(language);
  // Emitted only after every field above is set, so the frames read the new language.
  emit LanguageChanged();
  // The caption is built from the stored extension file name, not the combo's text.
  setWindowTitle(CaptionFor(FromStd(m_language.ExtensionFileName), FromStd(m_language.Name)));
}

void Tmainform::OpenCommand() {
  // Starts in the folder of the open file, otherwise in the "languages" folder of the program
  // data; if that folder is missing, it starts in the home folder.
  QString folder = m_fileName.isEmpty() ? FromStd(ProgramDataDir()) + QStringLiteral("languages")
                                        : QFileInfo(m_fileName).absolutePath();
  if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
  QFileDialog dialog(this, tr("Open"), folder);
  dialog.setObjectName(QStringLiteral("OpenDialog"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setNameFilters({tr("Any Flexel language extension (*.xml *.vlx)"),
                         tr("Flexel XML language extension (*.xml)"),
                         tr("Flexel Visual Language Extension (*.vlx)")});
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The result is not checked: a failed open leaves the instructions page or an empty list on
  // screen.
  OpenFile(dialog.selectedFiles().front());
}

void Tmainform::NewCommand() {
  // The wizard writes a new XML language extension, which is then opened here.
  TLanguageExtensionWizardForm wizard(this);
  wizard.setObjectName(QStringLiteral("LanguageExtensionWizard"));
  // Cancelling the file-name dialog can still close the wizard as accepted, so an empty
  // WrittenFile must be checked too.
  if (wizard.exec() == QDialog::Accepted && !wizard.WrittenFile().isEmpty()) {
    OpenFile(wizard.WrittenFile());
  }
}

void Tmainform::OptionsCommand() {
  TOptionsForm form(m_settings, m_language, this);
  form.exec();
}

void Tmainform::AboutCommand() {
  Taboutbox box(m_settings, m_language, this);
  box.exec();
}

void Tmainform::closeEvent(QCloseEvent* event) {
  // The engine goes before the window closes.
  ReleaseEngine();
  QMainWindow::closeEvent(event);
}

}  // namespace flexel::desktop
