// The parts of the conjugation view on their own: the morphology view against a fake Morphology
// object, the word extras pane, the add-template dialog, and in the main window the templates
// menu and the highlighting of a chosen guess.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "desktop/ui/addtemplate_unit.h"
#include "desktop/ui/mainform.h"
#include "desktop/ui/morphology_unit.h"
#include "desktop/ui/wordextras_unit.h"
#include "desktop/ui/wordframe_unit.h"
#include "platform/automation/client.h"
#include "platform/file/whole_file.h"
#include "tests/desktop/fake_object.h"

using namespace flexel::desktop;
using flexel::automation::Dispatch;
using flexel::automation::IDispatch;
using flexel::automation::RefPtr;
using flexel::automation::Variant;
using flexel::testing::FakeCollection;
using flexel::testing::FakeObject;

namespace {

// Returns a language object whose only property is "morphology". That morphology reports
// "isimplemented" as given, offers the next word "hablaba", and lists three guesses: "hablar" at
// 80 twice and "hablarse" at 37. The repeated guess lets the view test check that a duplicate is
// shown once.
Dispatch FakeAnalysingLanguage(bool implemented) {
  std::vector<Variant> guesses;
  for (const auto& [name, percentage] :
       std::vector<std::pair<std::string, int>>{{"hablar", 80}, {"hablar", 80}, {"hablarse", 37}}) {
    auto guess = FakeObject::Make();
    guess->Set("name", Variant(name)).Set("percentage", Variant(percentage));
    // Each guess goes into the collection as an IDispatch reference wrapped in a Variant, so the
    // view reads "name" and "percentage" from automation objects.
    guesses.emplace_back(RefPtr<IDispatch>(guess.get()));
  }
  auto morphology = FakeObject::Make();
  morphology->Set("isimplemented", Variant(implemented));
  morphology->Set("guesses", Variant(RefPtr<IDispatch>(FakeCollection(guesses).get())));
  morphology->Set("nextword", Variant("hablaba"));
  auto language = FakeObject::Make();
  language->Set("morphology", Variant(RefPtr<IDispatch>(morphology.get())));
  return Dispatch(RefPtr<IDispatch>(language.get()));
}

// Runs act on the next modal window to show (a dialog's own event loop runs meanwhile).
void WhenModalShown(QObject* owner, std::function<void(QWidget*)> act) {
  // The timer polls every 20 ms because the call that shows the modal blocks in the modal's own
  // event loop. A timer parented to owner keeps firing from inside that loop.
  auto* poll = new QTimer(owner);
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, owner, [poll, act] {
    QWidget* modal = QApplication::activeModalWidget();
    // Until some modal widget is active, a tick does nothing and polling goes on.
    if (!modal) return;
    // The timer is stopped before act runs, so act runs once. It is deleted later rather than at
    // once because it is still emitting this timeout.
    poll->stop();
    poll->deleteLater();
    act(modal);
    // If act returned without closing the modal, for example after a failed QVERIFY, it is closed
    // here so the blocked call returns and the test cannot hang.
    if (modal->isVisible()) modal->close();
  });
  poll->start();
}

// The program's web service in small: every request is answered 200, with "Flexel:NOINFO" for
// the verb "hablar" and a page for any other; the paths asked are kept.
class WordService : public QObject {
 public:
  // Each accepted socket is parented to the service so it is destroyed with it. Answer is called
  // on every readyRead, because a request can arrive in several chunks.
  explicit WordService(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
      }
    });
  }
  // The server listens on loopback on a port the system picks. Base builds the address from the
  // port actually chosen.
  bool Listen() { return m_server->listen(QHostAddress::LocalHost); }
  [[nodiscard]] std::string Base() const {
    return "http://127.0.0.1:" + std::to_string(m_server->serverPort());
  }
  // Request targets in arrival order, which the strip test reads to see what was asked.
  QStringList paths;

 private:
  void Answer(QTcpSocket* socket) {
    const QByteArray request = socket->readAll();
    // A chunk without the blank line that ends the headers is skipped.
    if (!request.contains("\r\n\r\n")) return;
    // The request line is "GET <path> HTTP/1.1", so the second space-separated field is the path.
    // value(1) gives an empty array if it is missing.
    const QByteArray path = request.split(' ').value(1);
    paths << QString::fromUtf8(path);
    const QByteArray body = path.contains("verb=hablar") ? "Flexel:NOINFO" : "<p>a page</p>";
    // Content-Length and "Connection: close" let the client tell where the body ends.
    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
  }
  QTcpServer* m_server;
};

}  // namespace

class ConjugationPartsTest : public QObject {
  Q_OBJECT

 private slots:
  // The variable is set in initTestCase, so it is in place before any window in the tests below is
  // built.
  void initTestCase() {
    qputenv("FLEXEL_NO_WEBENGINE", "1");
    flexel::automation::RegisterServer(FLEXEL_LEXORO5XML_PLUGIN);
  }

  void morphologyViewListsGuessesAndAnnouncesTheChosenOne() {
    QWidget host;
    auto* view = new TMorphology(&host);
    // The host is shown so that isVisible reflects the view's own showing and hiding. isVisible is
    // false for any child of a hidden parent.
    host.show();
    view->SetLanguage(FakeAnalysingLanguage(true));
    QVERIFY(view->TntPanel2()->isVisible());
    QVERIFY(!view->TntShape1()->isVisible());
    QVERIFY(view->CheckBox1()->isChecked());
    // Typing "hablo" is what fills the tree from the fake guesses.
    QTest::keyClicks(view->TntEdit1(), QStringLiteral("hablo"));
    QTreeWidget* tree = view->MorphoTree();
    QCOMPARE(tree->topLevelItemCount(), 3);  // the repeated guess shows once, then the next word
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("hablar"));
    QCOMPARE(tree->topLevelItem(2)->text(0), QStringLiteral("hablaba"));
    QSignalSpy chosen(view, &TMorphology::GuessChosen);
    // Row 1 is "hablarse" because the repeated "hablar" collapsed into row 0. Selecting it emits
    // GuessChosen once, with the guess and the typed word.
    tree->setCurrentItem(tree->topLevelItem(1));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("hablarse"));
    QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("hablo"));
    // With CheckBox1 unchecked, the typed word is left out of the signal, and its second argument
    // comes out empty.
    view->CheckBox1()->setChecked(false);
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(chosen.at(1).at(1).toString(), QString());
    // Clearing the edit empties the tree.
    view->TntEdit1()->clear();
    QCOMPARE(tree->topLevelItemCount(), 0);

    // With "isimplemented" false, the panel hides and TntShape1 shows instead.
    view->SetLanguage(FakeAnalysingLanguage(false));
    QVERIFY(!view->TntPanel2()->isVisible());
    QVERIFY(view->TntShape1()->isVisible());
  }

  void extrasPaneAsksOnceAndShowsEmptyTabs() {
    // The pane writes its pages under XDG_DATA_HOME/extras/, so the folder is made first.
    const std::string html = qEnvironmentVariable("XDG_DATA_HOME").toStdString() + "/extras/";
    QDir().mkpath(QString::fromStdString(html));
    TWordExtras pane(2, html, nullptr);
    pane.show();
    QSignalSpy asked(&pane, &TWordExtras::OnNeedExtras);
    // Two identical requests are made in a row; only one OnNeedExtras is expected.
    pane.RequestExtras("spa", "hablar");
    pane.RequestExtras("spa", "hablar");
    QVERIFY(asked.wait());
    // After the first signal, an extra 250 ms gives a late second emit time to show up before
    // counting.
    QTest::qWait(250);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(1).toString(), QStringLiteral("hablar"));
    // There is one text per tab. An empty text disables its button (here 0 and 2); a non-empty one
    // enables it.
    pane.SetTexts({"", "to speak", "", "", ""});
    QVERIFY(!pane.Button(0)->isEnabled());
    QVERIFY(pane.Button(1)->isEnabled());
    QVERIFY(!pane.Button(2)->isEnabled());
    QVERIFY(pane.Button(4)->isEnabled());
    QTest::mouseClick(pane.Button(1), Qt::LeftButton);
    // The page file carries the shown text between CRLF lines; at most 64 KiB is read.
    QVERIFY(flexel::file::ReadFileWhole(pane.PageFile(), 1u << 16).find("\r\nto speak\r\n") !=
            std::string::npos);
    // Tab 2 has an empty text, so its page carries the "No synonyms" placeholder.
    pane.JvNavPaneToolPanel1ButtonClick(2);
    QVERIFY(flexel::file::ReadFileWhole(pane.PageFile(), 1u << 16)
                .find("<p>No synonyms available.</p>") != std::string::npos);
    // Without a web service the strip stays hidden and nothing is asked.
    QVERIFY(!pane.WordInfoFrame1()->isVisible());
  }

  void theWebStripAsksTheServiceAndReadsItsAnswer() {
    WordService service(this);
    QVERIFY(service.Listen());
    TWordInfoFrame strip(nullptr);
    // The second argument turns asking the service on; it is turned off further down.
    strip.SetService(service.Base(), true);
    QSignalSpy answered(&strip, &TWordInfoFrame::AnswerShown);
    strip.SetWord("spa", "hablar");
    // AnswerShown comes only after the round trip to the local server, so the wait is up to 15 s.
    QVERIFY(answered.wait(15000));
    QVERIFY(service.paths.contains(
        QStringLiteral("/windowsflexel/v7/moreinfo7.0.php?language=spa&verb=hablar")));
    // The "Flexel:NOINFO" body becomes a plain caption naming the verb, and the label is disabled.
    QCOMPARE(strip.OvcURL1()->text(), QStringLiteral("No info for 'hablar' "));
    QVERIFY(!strip.OvcURL1()->isEnabled());
    strip.SetWord("spa", "comer");
    QVERIFY(answered.wait(15000));
    // For any other body, InfoURL points at index.php with the same language and verb, and the
    // label becomes an enabled link.
    QCOMPARE(strip.InfoURL(),
             QString::fromStdString(service.Base()) +
                 QStringLiteral("/windowsflexel/v7/index.php?language=spa&verb=comer"));
    QVERIFY(strip.OvcURL1()->text().startsWith(QStringLiteral("More info of <a href=")));
    QVERIFY(strip.OvcURL1()->isEnabled());

    // With "onlineoptions" off nothing is asked and the caption stays.
    const int asked = service.paths.size();
    strip.SetService(service.Base(), false);
    strip.SetWord("spa", "vivir");
    // A 300 ms wait gives any stray request time to reach the server before the count is compared.
    QTest::qWait(300);
    QCOMPARE(service.paths.size(), asked);
    QVERIFY(!strip.OvcURL1()->isEnabled());
    // Without a service the strip is hidden and asks nobody.
    strip.SetService("", true);
    strip.SetWord("spa", "vivir");
    QTest::qWait(300);
    QCOMPARE(service.paths.size(), asked);
  }

  void addTemplateDialogFollowsTheFileNameUntilADescriptionIsTyped() {
    TAddTemplate dialog(nullptr);
    // Typing a path fills Edit2 with its file name part.
    QTest::keyClicks(dialog.Edit1(), QStringLiteral("/tmp/verbs.html"));
    QCOMPARE(dialog.Edit2()->text(), QStringLiteral("verbs.html"));
    // Once a description of one's own is typed, further typing in Edit1 no longer changes Edit2.
    dialog.Edit2()->clear();
    QTest::keyClicks(dialog.Edit2(), QStringLiteral("Mine"));
    QTest::keyClicks(dialog.Edit1(), QStringLiteral("x"));
    QCOMPARE(dialog.Edit2()->text(), QStringLiteral("Mine"));
  }

  void templatesMenuAddsUsesAndDeletesATemplate() {
    Tmainform window;
    // The setting is turned on before the window is shown. The test then expects ToolButton2 to be
    // enabled once "hablar" is conjugated.
    window.CurrentSettings().VerbTableCustomization = true;
    window.show();
    QVERIFY(window.OpenFile(QStringLiteral(FLEXEL_SOURCE_DIR "/data/languages/spanish.xml")));
    auto* frame = window.findChild<TWordFrame*>(QStringLiteral("WordFrame"));
    QTest::keyClicks(frame->WordEdit(), QStringLiteral("hablar"));
    QTest::keyClick(frame->WordEdit(), Qt::Key_Return);
    QVERIFY(frame->findChild<QToolButton*>(QStringLiteral("ToolButton2"))->isEnabled());

    const std::string source = window.AppDataDir() + "mine.html";
    // The template holds one "<flexel:{1-0}>" marker, which the conjugation is expected to replace
    // with a table.
    flexel::file::WriteFileWhole(source, "<html><body><flexel:{1-0}></body></html>");
    // The handler is registered before Addtemplate1Click, which blocks in the dialog. The handler
    // types the source path and presses OK.
    WhenModalShown(this, [source](QWidget* modal) {
      auto* dialog = qobject_cast<TAddTemplate*>(modal);
      QVERIFY(dialog);
      QTest::keyClicks(dialog->Edit1(), QString::fromStdString(source));
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    frame->Addtemplate1Click();
    // After the dialog, the tense combo lists just the added template, under its file name.
    QCOMPARE(frame->TenseCombo()->count(), 1);
    QCOMPARE(frame->TenseCombo()->itemText(0), QStringLiteral("mine.html"));
    const std::string page = flexel::file::ReadFileWhole(frame->PageFile(), 1u << 20);
    // QVERIFY2 prints the whole page on failure. Success means the marker became a table holding
    // "hablo".
    QVERIFY2(page.starts_with("<html><body><table cellspacing=0") &&
                 page.find(">hablo<") != std::string::npos,
             page.c_str());

    // Gettenselist1Click shows a message box. The handler only checks its type, and WhenModalShown
    // closes it.
    WhenModalShown(this, [](QWidget* modal) { QVERIFY(qobject_cast<QMessageBox*>(modal)); });
    frame->Gettenselist1Click();
    // The clipboard holds the template's markers, each ending in CRLF.
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("<flexel:{1-0}>\r\n")));

    frame->Deletetemplate1Click();
    // After deletion, the combo is expected to show "<All inflections>" at index 1.
    QCOMPARE(frame->TenseCombo()->itemText(1), QStringLiteral("<All inflections>"));

    // Closing the extras pane turns its setting off.
    QVERIFY(frame->WordExtras1()->isVisible());
    // The pane's close button is found by its object name "ExtrasClose".
    QTest::mouseClick(frame->WordExtras1()->findChild<QToolButton*>(QStringLiteral("ExtrasClose")),
                      Qt::LeftButton);
    QVERIFY(!frame->WordExtras1()->isVisible());
    QVERIFY(!window.CurrentSettings().WordExtraInfoPane);
  }

  void aChosenGuessIsHighlightedInTheTables() {
    Tmainform window;
    window.show();
    QVERIFY(window.OpenFile(QStringLiteral(FLEXEL_SOURCE_DIR "/data/languages/spanish.xml")));
    auto* frame = window.findChild<TWordFrame*>(QStringLiteral("WordFrame"));
    // The signal is emitted directly, as if the guess had been chosen in the morphology view.
    emit frame->Morphology1()->GuessChosen(QStringLiteral("hablar"), QStringLiteral("hablo"));
    const std::string page = flexel::file::ReadFileWhole(frame->PageFile(), 1u << 20);
    // The matching form is wrapped in a bold span with a Lime background.
    QVERIFY(page.find("<span class=normal><span style=\"background-color: Lime; font-weight: "
                      "bolder;\">hablo</span></span>") != std::string::npos);
    // The next conjugation is not highlighted.
    frame->WordEdit()->clear();
    QTest::keyClicks(frame->WordEdit(), QStringLiteral("comer"));
    QTest::keyClick(frame->WordEdit(), Qt::Key_Return);
    // Conjugating another word drops the highlight, so "Lime" appears nowhere in the new page.
    QVERIFY(flexel::file::ReadFileWhole(frame->PageFile(), 1u << 20).find("Lime") ==
            std::string::npos);
  }

  void anUnknownWordIsConjugatedOnlyWhenTheUserAgrees() {
    Tmainform window;
    window.show();
    QVERIFY(window.OpenFile(QStringLiteral(FLEXEL_SOURCE_DIR "/data/languages/spanish.xml")));
    auto* frame = window.findChild<TWordFrame*>(QStringLiteral("WordFrame"));
    QSignalSpy written(frame, &TWordFrame::PageWritten);
    QString text;
    WhenModalShown(this, [&text](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      text = box->text();
      // Answering No must leave the word unconjugated.
      box->button(QMessageBox::No)->click();
    });
    QTest::keyClicks(frame->WordEdit(), QStringLiteral("blogear"));
    QTest::keyClick(frame->WordEdit(), Qt::Key_Return);
    QCOMPARE(text, QStringLiteral("blogear is an unknown word for Flexel.\nConjugate anyway?"));
    // No page is written after the refusal.
    QCOMPARE(written.count(), 0);

    // With "warnnonexistent" off it is conjugated without asking.
    window.CurrentSettings().WarnNonExistent = false;
    // "blogear" is still in the edit, so Return submits it again, this time without a question.
    QTest::keyClick(frame->WordEdit(), Qt::Key_Return);
    QCOMPARE(written.count(), 1);
    QVERIFY(flexel::file::ReadFileWhole(frame->PageFile(), 1u << 20).find("<h1>blogear</h1>") !=
            std::string::npos);
  }
};

QTEST_MAIN(ConjugationPartsTest)
#include "conjugation_parts_test.moc"
