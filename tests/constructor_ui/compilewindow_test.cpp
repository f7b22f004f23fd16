// The compile window: the compile runs off the UI thread, its log lines appear while it runs,
// and the verdict (verified, failed verification, stopped by an error) ends it.

#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/vlx_reader.h"
#include "constructor/ui/compilewindow_unit.h"
#include "platform/file/whole_file.h"

using flexel::ui::TCompileForm;

namespace {

// Writes the lines through SaveTextLines, the encoding the constructor itself uses for project
// files, so the compile reads them as it would read a saved project.
void WriteProject(const QString& path, const std::vector<std::string>& lines) {
  flexel::file::WriteFileWhole(path.toStdString(), flexel::SaveTextLines(lines));
}

}  // namespace

// Each slot gets a fresh compile window: init builds it and cleanup destroys it, so the running
// state, log and verdicts of one test never carry into the next.
class CompileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_owner = std::make_unique<QWidget>();
    // The form is a child of m_owner, so resetting m_owner in cleanup deletes the form too; m_form
    // then dangles until the next init assigns it again.
    m_form = new TCompileForm(m_owner.get());
    m_form->show();
  }
  void cleanup() { m_owner.reset(); }

  // 10,000 words: the window keeps handling events, and shows log lines, while it compiles.
  void staysResponsiveDuringALargeCompile() {
    QTemporaryDir dir;
    std::vector<std::string> lines{"#NAME:Big", "#TENSES", "1:Present", "#WORDS"};
    for (int i = 0; i < 10000; ++i) {
      lines.push_back("word" + std::to_string(i));
      lines.push_back("1:<html><body><p>form " + std::to_string(i) + "</p></body></html>");
      lines.push_back("#");
    }
    const QString source = dir.filePath("big.txt");
    WriteProject(source, lines);
    // The spy is attached before the compile starts, so a compileFinished emitted early is still
    // recorded.
    QSignalSpy finished(m_form, &TCompileForm::compileFinished);
    int ticks = 0;
    bool logWhileRunning = false;
    QTimer tick;
    // The 5 ms timer only fires while the event loop runs; more than one tick during the compile
    // shows the UI thread was not blocked by it.
    tick.setInterval(5);
    connect(&tick, &QTimer::timeout, this, [&] {
      ++ticks;
      if (m_form->Running() && !m_form->LogText().isEmpty()) logWhileRunning = true;
    });
    tick.start();
    QVERIFY(m_form->CompileFiles({source}, true));
    QVERIFY(m_form->Running());
    // A second compile is refused while one runs.
    QVERIFY(!m_form->CompileFiles({source}, true));
    // wait spins the event loop for up to two minutes, which lets the compile's log lines and its
    // finish signal be delivered.
    QVERIFY(finished.wait(120000));
    tick.stop();
    // The first argument of compileFinished is the verdict: true only when the file was compiled
    // and verified.
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY2(ticks > 1, qPrintable(QString::number(ticks)));
    QVERIFY(logWhileRunning);
    const QString log = m_form->LogText();
    QVERIFY(log.contains("\n\tword9999\nREADY\nFile verified:\nOK.\n"));
    // 10,008 lines: eight of the compile and one per word.
    QCOMPARE(log.count('\n'), 10008 - 1);
    QCOMPARE(m_form->StatusText(), QStringLiteral("Compiled and verified: 1 file(s)"));
  }

  void failedVerificationIsTheVerdict() {
    QTemporaryDir dir;
    const QString source = dir.filePath("bare.txt");
    // With no #NAME line the compile still produces bare.vlx beside the source, but its empty
    // header fails verification, which the status text names with the .vlx path.
    WriteProject(source, {"#TENSES", "#WORDS"});
    QSignalSpy finished(m_form, &TCompileForm::compileFinished);
    QVERIFY(m_form->CompileFiles({source}, true));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(m_form->LogText().endsWith("READY\nFile verified:\nFailed!\n"));
    QCOMPARE(m_form->StatusText(),
             "Verification failed: " + dir.filePath("bare.vlx") + ": its header is empty");
    QCOMPARE(m_form->Verdicts().size(), std::size_t(1));
  }

  void errorStopsTheBatchAndIsShown() {
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.txt");
    const QString next = dir.filePath("next.txt");
    // The broken project lists a word under an empty tense list; its error must stop the batch
    // before next.txt is reached, so that name never appears in the log.
    WriteProject(broken, {"#NAME:x", "#TENSES", "#WORDS", "w"});
    WriteProject(next, {"#NAME:y", "#TENSES", "#WORDS"});
    QSignalSpy finished(m_form, &TCompileForm::compileFinished);
    QVERIFY(m_form->CompileFiles({broken, next}, true));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(m_form->StatusText(), QStringLiteral("Compile stopped: List index out of bounds (0)"));
    // The error is shown in a message box found among the form's children by the name
    // CompileErrorBox; its text is the bare error, while the status line adds the "Compile
    // stopped: " prefix.
    auto* box = m_form->findChild<QMessageBox*>("CompileErrorBox");
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("List index out of bounds (0)"));
    QVERIFY(!m_form->LogText().contains("next.txt"));
  }

 private:
  std::unique_ptr<QWidget> m_owner;
  TCompileForm* m_form = nullptr;
};

QTEST_MAIN(CompileWindowTest)
#include "compilewindow_test.moc"
