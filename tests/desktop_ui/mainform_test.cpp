// The main window: start-up on an empty data folder, opening files with one engine at a time,
// content levels, the caption, Refresh, the About box and the top-level error box.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "desktop/app_folders.h"
#include "desktop/ui/aboutbox.h"
#include "desktop/ui/browserframe.h"
#include "desktop/ui/error_report.h"
#include "desktop/ui/mainform.h"
#include "platform/automation/client.h"
#include "tests/desktop_ui/ui_fixture.h"

namespace flexel::desktop {

namespace {

// Drives the main window through Qt Test slots against the real XML and VLX engines, building a
// fresh Tmainform in each test. initTestCase registers both engine plug-ins and empties the XDG
// data folder once, so the first test really meets an empty folder. There is no per-test init, so
// each later test starts from whatever files and settings the earlier ones left behind. The tests
// cover start-up file extraction, font warnings, engine reuse and release when the file kind
// changes, and language selection and Refresh. They then check the About box, the error report
// page and the top-level error box fed by a throwing event. kStartFiles lists the files that
// start-up must leave in the HTML folder.
const QStringList kStartFiles = {"frontpage_template.html", "index_template.html", "logobar.gif",
                                 "refresh.gif", "style_template.css"};

// Builds a language file with count entries named L1 to Ln, with codes l1 to ln and one country
// each; a count of 3 gives L1, L2 and L3. A count of zero or less leaves the <languages> element
// empty. The Refresh test rewrites its file with different counts to grow and shrink the list.
QString LanguagesXml(int count) {
  QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<languages>\n");
  for (int i = 1; i <= count; ++i) {
    text += QStringLiteral("<language><info><name>L%1</name><code>l%1</code>"
                           "<wherespoken><c>Land</c></wherespoken></info></language>\n")
                .arg(i);
  }
  return text + QStringLiteral("</languages>\n");
}

// Truncate means a shorter rewrite leaves no tail of the old content, which the Refresh test
// relies on when it writes one language after three. QVERIFY returns only from this helper, so the
// caller carries on after a failed open, with the failure already recorded.
void WriteText(const QString& path, const QString& text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

// An object whose events throw, as an engine error reaching the event loop would.
class Thrower : public QObject {
 public:
  using QObject::QObject;
  // Only QEvent::User throws; every other event goes to QObject as usual. The exception leaves
  // through the event loop, where the last test expects the application to show its text in a
  // message box named ErrorBox.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("The engine failed on purpose");
    return QObject::event(event);
  }
};

}  // namespace

// Slots run in declaration order on one application object, and nothing resets files or settings
// between them except where a test does so itself.
class MainformTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before any test: the engines must be registered before the first OpenFile, and
  // emptying the data folder makes startsOnAnEmptyDataFolder see a genuine first start.
  void initTestCase() {
    testing::RegisterEngines();
    testing::EmptyDataHome();
  }

  // Constructing the form alone extracts the start files and writes style.css from its template.
  // It opens no file: the caption ends with an empty language part, the main panel is hidden and
  // the language list has no rows. The style.css check matches the irregular rule byte for byte,
  // including its mix of \n and \r\n line ends, so any change in how the template is filled fails
  // here.
  void startsOnAnEmptyDataFolder() {
    Tmainform form;
    const QString html = QString::fromStdString(form.HtmlDir());
    QCOMPARE(html, QString::fromStdString(HtmlDirOf(GetAppDataDir())));
    for (const QString& file : kStartFiles) QVERIFY2(QFileInfo::exists(html + file), qPrintable(file));
    QFile style(html + QStringLiteral("style.css"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    QVERIFY(style.readAll().contains(".irregular {\n\tfont-family: Arial;\r\n\tfont-size: 10pt;\r\n"
                                     "color:#FF0000;\r\n  font-weight: bold;"));
    QCOMPARE(form.windowTitle(), QStringLiteral("FreeFlexel 0.1 - <No file> - "));
    QCOMPARE(form.size(), QSize(800, 600));
    QVERIFY(!form.MainPanelShown());
    QCOMPARE(form.Instructions()->PageFile(),
             QString::fromStdString(ProgramDataDir()) + QStringLiteral("readme/index.html"));
    QVERIFY(QFileInfo::exists(form.Instructions()->PageFile()));
    QCOMPARE(form.LanguageCombo()->count(), 0);
    QCOMPARE(form.ConjugationsTab()->objectName(), QStringLiteral("ConjugationsTab"));
    QCOMPARE(form.InfoTab()->objectName(), QStringLiteral("InfoTab"));
    QVERIFY(form.StartupWarnings().isEmpty());
  }

  // Start-up refills a deleted HTML folder completely. While the folder exists, however, it
  // restores only style_template.css and style.css, and a removed logobar.gif stays missing.
  void aDeletedHtmlFolderIsFilledAgainAndAMissingTemplateRestored() {
    QString html;
    {
      // Scoped so that this form is destroyed before its folder is removed.
      Tmainform form;
      html = QString::fromStdString(form.HtmlDir());
    }
    QVERIFY(QDir(html).removeRecursively());
    {
      Tmainform form;
      for (const QString& file : kStartFiles) QVERIFY(QFileInfo::exists(html + file));
    }
    QVERIFY(QFile::remove(html + QStringLiteral("logobar.gif")));
    QVERIFY(QFile::remove(html + QStringLiteral("style_template.css")));
    QVERIFY(QFile::remove(html + QStringLiteral("style.css")));
    Tmainform form;
    QVERIFY(!QFileInfo::exists(html + QStringLiteral("logobar.gif")));  // not extracted again
    QVERIFY(QFileInfo::exists(html + QStringLiteral("style_template.css")));
    QVERIFY(QFileInfo::exists(html + QStringLiteral("style.css")));
  }

  // An unparsable entry at Fonts[2] gives exactly one start-up warning, and the warning names it
  // font3, a one-based name. The test waits for the message box with QTRY_VERIFY, which spins the
  // event loop until the form has shown it.
  void anUnreadableFontIsReplacedAndReportedOnce() {
    TFlexelSettings settings;
    settings.Fonts[2] = QStringLiteral("Arial, 10").toStdString();
    SaveSettings(settings, TFlexelLanguage());
    {
      Tmainform form;
      QCOMPARE(form.StartupWarnings().size(), 1);
      QVERIFY(form.StartupWarnings().front().startsWith(
          QStringLiteral("The font setting \"font3\" cannot be read")));
      QTRY_VERIFY(form.findChild<QMessageBox*>(QStringLiteral("StartupWarning")) != nullptr);
    }
    // Saves default settings again so that later tests do not start with the broken font.
    SaveSettings(TFlexelSettings(), TFlexelLanguage());
  }

  // Four opens of kinds xml, xml, vlx and xml give 1, 1, 2 and 3 engine creations, because only a
  // change of file kind makes a new engine. LanguageChanged fires on every successful open, four
  // times in all.
  void opensXmlThenVlxThenXmlWithOneEngineAtATime() {
    Tmainform form;
    QSignalSpy changed(&form, &Tmainform::LanguageChanged);
    QVERIFY(form.OpenFile(testing::BundledLanguage(QStringLiteral("spanish.xml"))));
    QCOMPARE(form.EngineCreations(), 1);
    QVERIFY(form.MainPanelShown());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(form.windowTitle(), QStringLiteral("FreeFlexel 0.1 - spanish.xml - Spanish"));
    const TFlexelLanguage& language = form.CurrentLanguage();
    QCOMPARE(language.EngineProgID, std::string("lexoro5xml.languages"));
    QCOMPARE(language.LanguageIndex, 0);
    QCOMPARE(language.ContentLevel, 2);
    QCOMPARE(language.Name, std::string("Spanish"));
    QVERIFY(!language.SilCode.empty());

    // Same kind: the engine object is reused.
    QVERIFY(form.OpenFile(testing::BundledLanguage(QStringLiteral("french.xml"))));
    QCOMPARE(form.EngineCreations(), 1);
    QCOMPARE(form.CurrentLanguage().Name, std::string("French"));

    // Other kind: the XML engine is released before the VLX engine is made, so its plug-in has
    // no object left and can be unloaded.
    QVERIFY(form.OpenFile(testing::SampleVlx()));
    QCOMPARE(form.EngineCreations(), 2);
    QCOMPARE(form.CurrentLanguage().EngineProgID, std::string("lexoro5vlx.languages"));
    // One freed library shows that the XML plug-in had no objects left once the VLX engine was
    // made.
    QCOMPARE(automation::FreeUnusedLibraries(), 1);

    QVERIFY(form.OpenFile(testing::BundledLanguage(QStringLiteral("spanish.xml"))));
    QCOMPARE(form.EngineCreations(), 3);
    // Switching back to XML frees the VLX plug-in in the same way.
    QCOMPARE(automation::FreeUnusedLibraries(), 1);
    QCOMPARE(changed.count(), 4);
  }

  // The extension picks the engine and is compared without case: .txt opens nothing and makes no
  // engine, while Levels.Xml goes to the XML engine.
  void unknownExtensionsOpenNothingAndMixedCaseWorks() {
    QTemporaryDir dir;
    const QString mixed = dir.filePath(QStringLiteral("Levels.Xml"));
    QVERIFY(QFile::copy(testing::TestFile(QStringLiteral("levels.xml")), mixed));
    const QString text = dir.filePath(QStringLiteral("levels.txt"));
    QVERIFY(QFile::copy(testing::TestFile(QStringLiteral("levels.xml")), text));
    Tmainform form;
    QVERIFY(!form.OpenLanguageExtension(text));
    QCOMPARE(form.EngineCreations(), 0);
    QVERIFY(!form.MainPanelShown());
    QVERIFY(form.OpenFile(mixed));
    QCOMPARE(form.CurrentLanguage().EngineProgID, std::string("lexoro5xml.languages"));
  }

  // levels.xml holds two languages. The first, with no words and one country, has level 1; the
  // second, named Empty, has level 0.
  void contentLevels() {
    Tmainform form;
    QVERIFY(form.OpenFile(testing::TestFile(QStringLiteral("levels.xml"))));
    QCOMPARE(form.LanguageCombo()->count(), 2);
    QCOMPARE(form.CurrentLanguage().ContentLevel, 1);  // no words, one country
    // Setting the combo index and then calling LanguageComboChange does what a user's choice does,
    // and the caption follows the new language.
    form.LanguageCombo()->setCurrentIndex(1);
    form.LanguageComboChange(1);
    QCOMPARE(form.CurrentLanguage().Name, std::string("Empty"));
    QCOMPARE(form.CurrentLanguage().ContentLevel, 0);
    QCOMPARE(form.windowTitle(), QStringLiteral("FreeFlexel 0.1 - levels.xml - Empty"));
  }

  // A well-formed file whose <languages> element is empty counts as a failed open: the list stays
  // empty and no file name is kept.
  void aFileWithoutLanguagesFailsWithAnEmptyList() {
    QTemporaryDir dir;
    const QString none = dir.filePath(QStringLiteral("none.xml"));
    WriteText(none, QStringLiteral("<?xml version=\"1.0\"?>\n<languages/>\n"));
    Tmainform form;
    QVERIFY(!form.OpenFile(none));
    QCOMPARE(form.LanguageCombo()->count(), 0);
    QVERIFY(form.FileName().isEmpty());
  }

  // After a three-entry rewrite, F5 keeps row 1 (L2) selected and reuses the single engine. After
  // a one-entry rewrite, row 1 no longer exists, so RefreshCommand falls back to row 0 (L1).
  void refreshKeepsTheSelectionWhileItExists() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grow.xml"));
    WriteText(file, LanguagesXml(2));
    Tmainform form;
    form.show();
    // The window must be active for the F5 key press to reach the form.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.OpenFile(file));
    form.LanguageCombo()->setCurrentIndex(1);
    form.LanguageComboChange(1);
    WriteText(file, LanguagesXml(3));
    QTest::keyClick(&form, Qt::Key_F5);
    QCOMPARE(form.LanguageCombo()->count(), 3);
    QCOMPARE(form.LanguageCombo()->currentIndex(), 1);
    QCOMPARE(form.CurrentLanguage().Name, std::string("L2"));
    QCOMPARE(form.EngineCreations(), 1);
    WriteText(file, LanguagesXml(1));
    form.RefreshCommand();
    QCOMPARE(form.LanguageCombo()->currentIndex(), 0);
    QCOMPARE(form.CurrentLanguage().Name, std::string("L1"));
  }

  // Here the change comes from a Down key in the focused combo rather than a direct call. The
  // combo's own signal must therefore reach the form, giving one LanguageChanged and index 1.
  void choosingALanguageInTheListRunsTheChange() {
    Tmainform form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.OpenFile(testing::TestFile(QStringLiteral("levels.xml"))));
    // The spy is created after OpenFile so that the open's own signal is not counted.
    QSignalSpy changed(&form, &Tmainform::LanguageChanged);
    form.LanguageCombo()->setFocus();
    QTest::keyClick(form.LanguageCombo(), Qt::Key_Down);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(form.CurrentLanguage().LanguageIndex, 1);
  }

  // The About box builds its report from the current settings and language. Either capitalisation
  // of the XML engine's name is accepted, and the report must name the loaded XML plug-in library.
  // The report box is read-only.
  void aboutBoxShowsTheTechnicalReport() {
    Tmainform form;
    QVERIFY(form.OpenFile(testing::BundledLanguage(QStringLiteral("spanish.xml"))));
    Taboutbox box(form.CurrentSettings(), form.CurrentLanguage(), &form);
    QCOMPARE(box.windowTitle(), QStringLiteral("About FreeFlexel"));
    const QString report = box.ReportMemo()->toPlainText();
    QVERIFY(report.startsWith(QStringLiteral("Versions:\n\tFreeFlexel v. 0.1.0.0")));
    QVERIFY(report.contains(QStringLiteral("lexoro5xml.languages; OK.")) ||
            report.contains(QStringLiteral("Lexoro5xml.Languages; OK.")));
    QVERIFY(report.contains(QStringLiteral("Lexoro5vlx.Languages; OK.")));
    QVERIFY(report.contains(QStringLiteral("): lexoro5xml.languages[")));
    QVERIFY(report.contains(QStringLiteral("\tlexoro5xml.so : ")));
    QVERIFY(box.ReportMemo()->isReadOnly());
  }

  // WriteErrorReport writes errorreport.html into the given HTML folder and returns its path. In
  // the page, the message's double quotes become single quotes and a full stop is added. Code 2002
  // fills the errorcode form field, and no #TECHNICAL placeholder remains.
  void errorReportPageIsWrittenIntoTheHtmlFolder() {
    Tmainform form;
    QVERIFY(form.OpenFile(testing::BundledLanguage(QStringLiteral("spanish.xml"))));
    const QString path =
        WriteErrorReport(QStringLiteral("Tense \"x\" failed"), 2002, form.CurrentSettings(),
                         form.CurrentLanguage(), QString::fromStdString(form.HtmlDir()));
    QCOMPARE(path, QString::fromStdString(form.HtmlDir()) + QStringLiteral("errorreport.html"));
    QFile page(path);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    QVERIFY(text.contains(QStringLiteral("<title>Error report</title>")));
    QVERIFY(text.contains(QStringLiteral("name=\"errorcode\" value=\"2002\"")));
    QVERIFY(text.contains(QStringLiteral("Error message: Tense 'x' failed.<br>Versions:<br>")));
    QVERIFY(text.contains(QStringLiteral("&nbsp;&nbsp;spa (Spanish): lexoro5xml.languages[")));
    QVERIFY(text.contains(QStringLiteral("No web service is set")));
    QVERIFY(!text.contains(QLatin1Char('#') + QStringLiteral("TECHNICAL")));
  }

  // Posts a User event to a Thrower and polls the top-level widgets every 20 ms for a message box
  // named ErrorBox. The poll records the box's text and accepts the box, so its modal loop cannot
  // hold the test. QTRY_COMPARE keeps the event loop running until the text matches or the wait
  // times out.
  void anErrorReachingTheEventLoopEndsInAMessageBox() {
    // The timer's lambda captures shown by reference; that capture stays valid because the timer
    // and the string both live until this slot returns.
    Thrower thrower(this);
    QString shown;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&shown] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box != nullptr && box->objectName() == QStringLiteral("ErrorBox")) {
          shown = box->text();
          box->accept();
        }
      }
    });
    poll.start();
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(shown, QStringLiteral("The engine failed on purpose"));
  }
};

}  // namespace flexel::desktop

// The application object is built before the test object so that every Tmainform finds it; qExec
// then runs the slots in order.
int main(int argc, char** argv) {
  flexel::desktop::TFlexelApplication app(argc, argv);
  flexel::desktop::MainformTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "mainform_test.moc"
