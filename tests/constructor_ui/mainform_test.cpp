// The constructor's main window driven as an author drives it: typing into its fields, pressing
// its buttons, leaving the page editor, saving, compiling; the compiled page is read back
// through the VLX engine with the `flexel` program.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWebEngineView>
#include <memory>

#include "common/vlx_reader.h"
#include "constructor/project_editing.h"
#include "constructor/project_source.h"
#include "constructor/ui/compilewindow_unit.h"
#include "constructor/ui/helpwindow_unit.h"
#include "constructor/ui/mainform_unit.h"
#include "constructor/ui/mshtmlframe_unit.h"
#include "platform/file/whole_file.h"
#include "tests/constructor_ui/ui_support.h"

using flexel::test::AnswerBox;
using flexel::ui::TMainForm;

namespace {

// Looks a widget up by object name; qFatal ends the whole run instead of failing one check,
// because every later step would otherwise dereference a null pointer.
template <typename T>
T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(name);
  if (!child) qFatal("no widget %s", name);
  return child;
}

// Texts in display order, so comparisons also check how the list sorts its items.
QStringList Items(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// A tab can be hidden without being removed, so its visibility is read through the index of its
// page widget; New1 hides TabTenses, New2 hides TabWords until a tense exists.
bool TabShown(TMainForm& w, const char* tab) {
  auto* pages = Child<QTabWidget>(&w, "PageControl1");
  return pages->isTabVisible(pages->indexOf(Child<QWidget>(&w, tab)));
}

// The lines of a project file as written (UTF-16 with a mark).
QStringList FileLines(const QString& path) {
  // Reads at most 1 << 24 bytes (16 MiB) and decodes the lines with LoadTextLines, the reverse of
  // SaveTextLines.
  QStringList lines;
  for (const auto& line :
       flexel::LoadTextLines(flexel::file::ReadFileWhole(path.toStdString(), 1 << 24))) {
    lines << QString::fromStdString(line);
  }
  return lines;
}

// Clears the field, then sends real key events instead of calling setText, so any handler reacting
// to typing runs as it does for an author.
void Type(QWidget* w, const char* field, const QString& text) {
  auto* edit = Child<QLineEdit>(w, field);
  edit->clear();
  QTest::keyClicks(edit, text);
}

// Moves the focus into the forms editor's page and out again, as a click elsewhere does.
void EnterEditor(TMainForm& w) {
  // The forms editor sits on TabWords, so that tab must be current before its page can take focus.
  Child<QTabWidget>(&w, "PageControl1")->setCurrentWidget(Child<QWidget>(&w, "TabWords"));
  // A message box just closed may have left no window active.
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // The web view's focus proxy is the widget that receives keys; focusing it with MouseFocusReason
  // imitates a click into the page.
  QWidget* page = w.FormsEditor()->Browser()->focusProxy();
  QVERIFY(page);
  page->setFocus(Qt::MouseFocusReason);
  // Focus settles asynchronously in the browser, so both the widget and the document itself are
  // polled until they report focus.
  QTRY_VERIFY(page->hasFocus());
  QTRY_VERIFY(w.FormsEditor()->RunScript("document.hasFocus()").toBool());
}

// Entering and then moving focus to EditWord makes the editor lose focus, which is when the main
// window stores the page into the project.
void LeaveEditor(TMainForm& w) {
  EnterEditor(w);
  Child<QLineEdit>(&w, "EditWord")->setFocus(Qt::MouseFocusReason);
}

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  // A new main window per test, at a fixed size; tests that move focus need it active before they
  // start.
  void init() {
    m_window = std::make_unique<TMainForm>();
    m_window->resize(960, 680);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  }
  void cleanup() { m_window.reset(); }

  void startPage() {
    TMainForm& w = *m_window;
    QVERIFY(Child<QWidget>(&w, "FrameStart1")->isVisible());
    // The text after the program name is a version of four dot-separated parts starting with 0,
    // such as 0.a.b.c, hence exactly three dots.
    QVERIFY(Child<QLabel>(&w, "VersionLabel")->text().startsWith("Flexel VLX Constructor 0."));
    QCOMPARE(Child<QLabel>(&w, "VersionLabel")->text().count('.'), 3);
    // With no project open the title ends in " - " with no file name.
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Flexel Visual Language eXtension (VLX) Constructor - "));
    QVERIFY(w.FileName().isEmpty());
  }

  void saveWithoutAProjectFails() {
    TMainForm& w = *m_window;
    // The page editors have no document yet: nothing waits for them.
    QCOMPARE(w.DescriptionEditor()->GetContent(), QString());
    // AnswerBox prepares the answer for the next box of that name; the answered count rising by
    // one proves the error box was shown.
    AnswerBox("ErrorBox", QMessageBox::Ok);
    const int before = flexel::test::AnsweredBoxes();
    QVERIFY(!w.FileSaveExecute());
    QCOMPARE(flexel::test::AnsweredBoxes(), before + 1);
  }

  void standardAndAdvancedProjects() {
    TMainForm& w = *m_window;
    // A standard project has one tense, id 0 "All tenses", so the tense tab and the tense chooser
    // stay hidden; it is named untitled.txt in the program folder.
    w.New1Execute();
    QVERIFY(Child<QTabWidget>(&w, "PageControl1")->isVisible());
    QVERIFY(!TabShown(w, "TabTenses"));
    QVERIFY(TabShown(w, "TabWords"));
    QVERIFY(Child<QComboBox>(&w, "TntComboBox1")->isHidden());
    QVERIFY(Child<QLabel>(&w, "LabelTense")->isHidden());
    QCOMPARE(Child<QComboBox>(&w, "TntComboBox1")->currentText(), QStringLiteral("All tenses"));
    QCOMPARE(Items(Child<QListWidget>(&w, "ListTense")), QStringList{"#0# -- All tenses"});
    QCOMPARE(w.FileName(), TMainForm::ProgramFolder() + "untitled.txt");
    QVERIFY(w.windowTitle().endsWith(" - untitled.txt"));
    QCOMPARE(Child<QLineEdit>(&w, "EditCopyright")->text(),
             QStringLiteral("E.g. Copyright (c) YourCompany 2001-2004"));

    // An advanced project starts with no tenses, so the words tab stays hidden until a tense is
    // added.
    w.New2Execute();
    QVERIFY(TabShown(w, "TabTenses"));
    QVERIFY(!TabShown(w, "TabWords"));
    QVERIFY(!Child<QComboBox>(&w, "TntComboBox1")->isHidden());
    QCOMPARE(Child<QListWidget>(&w, "ListTense")->count(), 0);
  }

  // Present gets id 1 and Past id 2; deleting Present frees id 1, so Future reuses it and Perfect
  // gets 3, each appended at the end rather than sorted by id.
  void tenseIdsOneTwoThenOneAgainThenThree() {
    TMainForm& w = *m_window;
    w.New2Execute();
    auto* add = Child<QPushButton>(&w, "ButtonNewTense");
    auto* list = Child<QListWidget>(&w, "ListTense");
    Type(&w, "EditTense", "Present");
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(TabShown(w, "TabWords"));
    QVERIFY(w.Modified());
    QCOMPARE(Child<QLabel>(&w, "StatusModified")->text(), QStringLiteral("Modified"));
    Type(&w, "EditTense", "Past");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(Items(list), (QStringList{"#1# -- Present", "#2# -- Past"}));

    list->setCurrentRow(0);
    QTest::mouseClick(Child<QPushButton>(&w, "ButtonDeleteTense"), Qt::LeftButton);
    auto* chooser = Child<QComboBox>(&w, "TntComboBox1");
    QCOMPARE(chooser->count(), 1);
    QCOMPARE(chooser->itemText(0), QStringLiteral("Past"));
    // After the deletion the chooser holds only Past and has no selection.
    QCOMPARE(chooser->currentIndex(), -1);

    Type(&w, "EditTense", "Future");
    QTest::mouseClick(add, Qt::LeftButton);
    Type(&w, "EditTense", "Perfect");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(Items(list), (QStringList{"#2# -- Past", "#1# -- Future", "#3# -- Perfect"}));
    // An empty name adds nothing.
    Child<QLineEdit>(&w, "EditTense")->clear();
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(list->count(), 3);
  }

  void wordAddedTwiceIsSavedTwice() {
    TMainForm& w = *m_window;
    w.New1Execute();
    QVERIFY(!w.Modified());
    auto* add = Child<QPushButton>(&w, "ButtonNewWord");
    // "be" is added twice and both are kept; each word is saved as its name line followed by a
    // lone "#" since it has no pages.
    for (const char* word : {"Tala", "be", "at", "be"}) {
      Type(&w, "EditWord", word);
      QTest::mouseClick(add, Qt::LeftButton);
    }
    // Sorted without regard to case; nothing gets selected.
    QCOMPARE(Items(Child<QListWidget>(&w, "ListWord")), (QStringList{"at", "be", "be", "Tala"}));
    QCOMPARE(Child<QListWidget>(&w, "ListWord")->selectedItems().size(), 0);
    QVERIFY(w.Modified());

    QTemporaryDir dir;
    const QString path = dir.filePath("twice.txt");
    AnswerBox("SavedBox", QMessageBox::Ok);
    // Saving under a new name clears the modified mark; the SavedBox that confirms it is answered
    // beforehand.
    QVERIFY(w.FileSaveAs1Accept(path));
    QVERIFY(!w.Modified());
    const QStringList lines = FileLines(path);
    const int words = lines.indexOf("#WORDS");
    QCOMPARE(lines.mid(words),
             (QStringList{"#WORDS", "at", "#", "be", "#", "be", "#", "Tala", "#"}));
    // The standard project's single tense is written as "0:All tenses", the last line before
    // #WORDS.
    QCOMPARE(lines.mid(words - 2, 2), (QStringList{"#TENSES", "0:All tenses"}));
    QVERIFY(lines.contains("#COPYRIGHT:"));
  }

  void pageStoredOnLeavingTheEditor() {
    TMainForm& w = *m_window;
    w.New2Execute();
    Type(&w, "EditTense", "Present");
    QTest::mouseClick(Child<QPushButton>(&w, "ButtonNewTense"), Qt::LeftButton);
    Type(&w, "EditWord", "walk");
    QTest::mouseClick(Child<QPushButton>(&w, "ButtonNewWord"), Qt::LeftButton);
    Child<QListWidget>(&w, "ListWord")->setCurrentRow(0);
    auto* chooser = Child<QComboBox>(&w, "TntComboBox1");
    chooser->setCurrentIndex(0);
    // setCurrentIndex does not run the click handler, so TntComboBox1Click is called to load the
    // page for the chosen tense.
    w.TntComboBox1Click();
    // No page for this tense yet: the empty page is shown.
    QCOMPARE(w.FetchForms(), flexel::ResolveImagePaths(std::string(flexel::kEmptyPage),
                                                       w.FileName().toStdString()));
    QVERIFY(w.FormsEditor()->Loaded());
    // Leaving the editor without a change stores the page all the same.
    AnswerBox("SavedBox", QMessageBox::Ok);
    QTemporaryDir dir;
    // Saving first clears the modified mark, so the mark returning after LeaveEditor shows the
    // page was stored even though nothing was typed.
    QVERIFY(w.FileSaveAs1Accept(dir.filePath("p.txt")));
    QVERIFY(!w.Modified());
    LeaveEditor(w);
    QTRY_VERIFY(w.Modified());
    const auto& forms = w.Project().words.at(0).formLines;
    QCOMPARE(forms.size(), std::size_t(1));
    // The stored page is one form line of the form "<tense id>:<html>", id 1 for Present, with no
    // CR LF inside it.
    QVERIFY2(QString::fromStdString(forms[0]).startsWith("1:<html><head>"), forms[0].c_str());
    QVERIFY(!QString::fromStdString(forms[0]).contains("\r\n"));
  }

  // flag.png is copied beside the project while gone.png never exists, so both a found and a
  // missing picture are checked.
  void picturePathsResolvedOnSave() {
    QTemporaryDir dir;
    QFile(QString(FLEXEL_SOURCE_DIR) + "/data/projects/swedish/flag.png")
        .copy(dir.filePath("flag.png"));
    const QString path = dir.filePath("pics.txt");
    flexel::file::WriteFileWhole(
        path.toStdString(),
        flexel::SaveTextLines(
            {"#NAME:Pics", "#TENSES", "1:Present", "#WORDS", "go",
             "1:<html><body><img src=\"flag.png\"><img src=\"gone.png\"></body></html>", "#"}));
    TMainForm& w = *m_window;
    // Opening resolves the relative src of an existing picture to its full path in the page shown.
    w.FileOpen1Accept(path);
    QCOMPARE(w.FileName(), path);
    QVERIFY(!w.Modified());
    // The page shown points at the picture by its full path.
    QVERIFY(QString::fromStdString(w.FetchForms())
                .contains("src=\"" + dir.filePath("flag.png") + "\""));
    AnswerBox("SavedBox", QMessageBox::Ok);
    // SaveProject writes to the current file name; a word's page is the line after the word.
    QVERIFY(w.SaveProject());
    const QStringList lines = FileLines(path);
    const QString page = lines.at(lines.indexOf("go") + 1);
    QVERIFY2(page.contains("<img src=\"" + dir.filePath("flag.png") + "\">"), qPrintable(page));
    // A missing picture keeps its reference as written.
    QVERIFY(page.contains("<img src=\"gone.png\">"));
  }

  // The SaveChangesBox answers are each checked: Cancel keeps the project and refuses closing, No
  // discards it, Yes saves before the next project starts.
  void unsavedChangesAreAskedAbout() {
    TMainForm& w = *m_window;
    w.New1Execute();
    Type(&w, "EditWord", "keep");
    QTest::mouseClick(Child<QPushButton>(&w, "ButtonNewWord"), Qt::LeftButton);
    QVERIFY(w.Modified());
    AnswerBox("SaveChangesBox", QMessageBox::Cancel);
    const int before = flexel::test::AnsweredBoxes();
    w.New2Execute();
    QCOMPARE(flexel::test::AnsweredBoxes(), before + 1);
    QCOMPARE(w.Project().words.size(), std::size_t(1));
    // Closing is refused as well while the author cancels.
    AnswerBox("SaveChangesBox", QMessageBox::Cancel);
    // close returns false when the window refuses the close event, and the window stays shown.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    AnswerBox("SaveChangesBox", QMessageBox::No);
    w.New2Execute();
    QCOMPARE(w.Project().words.size(), std::size_t(0));
    QVERIFY(!w.Modified());

    // Yes saves the project before the next one starts.
    QTemporaryDir dir;
    const QString path = dir.filePath("asked.txt");
    AnswerBox("SavedBox", QMessageBox::Ok);
    QVERIFY(w.FileSaveAs1Accept(path));
    Type(&w, "EditTense", "Present");
    QTest::mouseClick(Child<QPushButton>(&w, "ButtonNewTense"), Qt::LeftButton);
    QVERIFY(w.Modified());
    AnswerBox("SaveChangesBox", QMessageBox::Yes);
    AnswerBox("SavedBox", QMessageBox::Ok);
    // After Yes the file holds the new tense as "1:Present", and the new standard project again
    // has only the All tenses tense.
    w.New1Execute();
    QVERIFY(FileLines(path).contains("1:Present"));
    QCOMPARE(w.Project().tenses.size(), std::size_t(1));
    QCOMPARE(w.Project().tenses[0].name, std::string("All tenses"));
  }

  void failedSaveKeepsTheModifiedMark() {
    TMainForm& w = *m_window;
    w.New1Execute();
    Type(&w, "EditWord", "x");
    QTest::mouseClick(Child<QPushButton>(&w, "ButtonNewWord"), Qt::LeftButton);
    AnswerBox("ErrorBox", QMessageBox::Ok);
    // The folder does not exist, so the write fails; the ErrorBox is answered and the modified
    // mark stays set.
    QVERIFY(!w.FileSaveAs1Accept("/nonexistent-folder/p.txt"));
    QVERIFY(w.Modified());
  }

  void truncatedFileKeepsWhatWasRead() {
    TMainForm& w = *m_window;
    w.New1Execute();
    // A description is shown before opening, so the test can see that a file with no description
    // line leaves it in place.
    w.DescriptionEditor()->SetContent("<html><body><p>shown before</p></body></html>");
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.txt");
    flexel::file::WriteFileWhole(
        path.toStdString(),
        flexel::SaveTextLines({"#NAME:Cut", "#TENSES", "1:Present", "2:Past", "#WORDS", "b",
                               "1:<p>x</p>", "#", "a", "2:<p>y</p>"}));
    AnswerBox("ErrorBox", QMessageBox::Ok);
    const int before = flexel::test::AnsweredBoxes();
    w.FileOpen1Accept(path);
    QCOMPARE(flexel::test::AnsweredBoxes(), before + 1);
    QCOMPARE(w.FileName(), path);
    QCOMPARE(Child<QLineEdit>(&w, "EditName")->text(), QStringLiteral("Cut"));
    // Words are listed sorted, so "a" comes before "b" even though the file lists "b" first.
    QCOMPARE(Items(Child<QListWidget>(&w, "ListWord")), (QStringList{"a", "b"}));
    QCOMPARE(Items(Child<QListWidget>(&w, "ListTense")),
             (QStringList{"#1# -- Present", "#2# -- Past"}));
    QVERIFY(TabShown(w, "TabTenses"));
    // No description line: the editor keeps the page it showed.
    QVERIFY(w.DescriptionEditor()->GetContent().contains("shown before"));
    QVERIFY(!w.Modified());
  }

  void untitledProjectSavesThroughSaveAs() {
    TMainForm& w = *m_window;
    w.New1Execute();
    Type(&w, "EditWord", "x");
    QTest::mouseClick(Child<QPushButton>(&w, "ButtonNewWord"), Qt::LeftButton);
    const int before = flexel::test::AnsweredBoxes();
    // An untitled project saves through SaveAsDialog; rejecting it counts as one answered box,
    // saves nothing and leaves the mark set.
    flexel::test::RejectDialog("SaveAsDialog");
    QVERIFY(!w.FileSaveExecute());
    QCOMPARE(flexel::test::AnsweredBoxes(), before + 1);
    QVERIFY(w.Modified());
    // The untitled name in the program folder is never written on its own.
    QVERIFY(!QFile::exists(TMainForm::ProgramFolder() + "untitled.txt"));
  }

  void helpTopic701() {
    TMainForm& w = *m_window;
    w.Action1Execute();
    QVERIFY(w.HelpWindow()->isVisible());
    QVERIFY(w.HelpWindow()->Browser()->toPlainText().contains("VLX Constructor"));
  }

  // The sample project: open, edit one page by typing, save, compile in the compile window,
  // and read the page back from the VLX file through the VLX engine.
  void swedishEditSaveCompileRead() {
    QTemporaryDir dir;
    // The sample is copied into the temporary folder, so saving and compiling write only there.
    flexel::test::CopyFolder(QString(FLEXEL_SOURCE_DIR) + "/data/projects/swedish", dir.path());
    const QString source = dir.filePath("swedish.txt");
    TMainForm& w = *m_window;
    w.FileOpen1Accept(source);
    QVERIFY(!w.Modified());
    QVERIFY(TabShown(w, "TabTenses"));
    auto* words = Child<QListWidget>(&w, "ListWord");
    const auto found = words->findItems("tala", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    words->setCurrentItem(found[0]);
    auto* chooser = Child<QComboBox>(&w, "TntComboBox1");
    // Entry 1 of the chooser is Preteritum; choosing it loads that tense's page for tala, which
    // contains "talade".
    QCOMPARE(chooser->itemText(1), QStringLiteral("Preteritum"));
    chooser->setCurrentIndex(1);
    w.TntComboBox1Click();
    QTRY_VERIFY(w.FormsEditor()->GetContent().contains("talade"));

    // Type at the start of the page, as the author does after clicking into it.
    EnterEditor(w);
    // Selecting all and collapsing the selection to its start puts the caret at the top of the
    // page, where the keys are then typed.
    QVERIFY(w.FormsEditor()->ExecCommand("SelectAll"));
    w.FormsEditor()->RunScript("getSelection().collapseToStart()");
    QTest::keyClicks(w.FormsEditor()->Browser()->focusProxy(), "Nytt");
    QTRY_VERIFY(w.FormsEditor()->GetContent().contains("Nytt"));
    // Moving focus out of the editor stores the typed page, which sets the modified mark polled
    // next.
    Child<QLineEdit>(&w, "EditWord")->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w.Modified());

    AnswerBox("SavedBox", QMessageBox::Ok);
    QVERIFY(w.SaveProject());
    QVERIFY(FileLines(source).join('\n').contains("Nytt"));

    // The spy is attached to the compile window before CompileFiles starts the compile.
    QSignalSpy finished(w.CompileWindow(), &flexel::ui::TCompileForm::compileFinished);
    w.CompileFiles({source});
    QVERIFY(w.CompileWindow()->isVisible());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    const QString log = w.CompileWindow()->LogText();
    // The log opens with the source path and the picture check, lists each word on a tab-indented
    // line and ends with the verification result.
    QVERIFY2(log.startsWith("\nCompiling: " + source + "\nChecking pictures\n"), qPrintable(log));
    QVERIFY(log.contains("\n\ttala\n"));
    QVERIFY(log.contains("\nREADY\nFile verified:\nOK.\n"));

    // Through the VLX engine, registered in a registry folder of this test.
    const QString registry = dir.filePath("registry");
    // The VLX plugin is registered in a registry folder inside the temporary folder, which the
    // conjugate call then reads through the same --registry option.
    QProcess reg;
    reg.start(FLEXEL_CLI, {"--registry", registry, "regsvr", FLEXEL_LEXORO5VLX_PLUGIN});
    QVERIFY(reg.waitForFinished(60000));
    QCOMPARE(reg.exitCode(), 0);
    QProcess conjugate;
    conjugate.start(FLEXEL_CLI, {"--registry", registry, "conjugate", "--format", "json",
                                 dir.filePath("swedish.vlx"), "tala"});
    QVERIFY(conjugate.waitForFinished(60000));
    QCOMPARE(conjugate.exitCode(), 0);
    const QByteArray json = conjugate.readAllStandardOutput();
    const QJsonObject word = QJsonDocument::fromJson(json).object();
    // One inflection per tense, in the order of the tense list.
    const QJsonArray inflections = word["inflections"].toArray();
    QVERIFY2(inflections.size() >= 2, json.constData());
    // The HTML of the first tense entry of the inflection at the given index.
    auto pageOf = [&](int at) {
      return inflections.at(at).toObject()["tenses"].toArray().at(0).toObject()["html"].toString();
    };
    QCOMPARE(inflections.at(1).toObject()["name"].toString(), QStringLiteral("Preteritum"));
    // Only the Preteritum page, inflection 1, was edited, so the first inflection must not contain
    // the typed text.
    QVERIFY(!pageOf(0).contains("Nytt"));
    const QString edited = pageOf(1);
    QVERIFY2(edited.contains("Nytt") && edited.contains("talade"), qPrintable(edited));
  }

 private:
  // Owned here and reset in cleanup, so each test starts with a new window.
  std::unique_ptr<TMainForm> m_window;
};

QTEST_MAIN(MainFormTest)
#include "mainform_test.moc"
