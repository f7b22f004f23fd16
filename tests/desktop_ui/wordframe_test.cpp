// The conjugation view in the main window: typing, searching, conjugating, the tense list, two
// parts of speech, the homonym chooser and the word list model, against the real engines.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

#include "desktop/ui/browserframe.h"
#include "desktop/ui/infoframe_unit.h"
#include "desktop/ui/mainform.h"
#include "desktop/ui/multipleverb_unit.h"
#include "desktop/ui/wordframe_unit.h"
#include "desktop/ui/wordlist_model.h"
#include "platform/automation/client.h"
#include "platform/file/whole_file.h"

using namespace flexel::desktop;

namespace {

// Opens language files in a shown Tmainform and drives its TWordFrame with key presses and clicks.
// It checks the HTML page each action writes and the word list model behind the list. Open makes a
// fresh window per test and finds the frame by object name, and cleanup drops the frame pointer
// before destroying the window. Page reads the frame's current page file, and PageWritten spies
// count how many pages an action wrote. Modal dialogs run their own event loop, so WhenModalShown
// and WhenChooserShown arm a polling timer before the action that opens one.
QString Source(const char* relative) {
  return QString::fromUtf8(FLEXEL_SOURCE_DIR) + QLatin1Char('/') + QString::fromUtf8(relative);
}

}  // namespace

class WordFrameTest : public QObject {
  Q_OBJECT

 private:
  // Owned here and reset in cleanup, so every test starts with a new window.
  std::unique_ptr<Tmainform> m_window;
  // Points into m_window; it is meaningful only between Open and cleanup.
  TWordFrame* m_frame = nullptr;

  // The window must be active before OpenFile so that focus checks and typed keys reach the frame.
  void Open(const QString& file) {
    m_window = std::make_unique<Tmainform>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(m_window->OpenFile(file));
    m_frame = m_window->findChild<TWordFrame*>(QStringLiteral("WordFrame"));
    QVERIFY(m_frame);
  }
  std::string Page() const { return flexel::file::ReadFileWhole(m_frame->PageFile(), 1u << 24); }
  // Types a word and presses Enter in the word box, as a person does.
  void Conjugate(const QString& word) {
    QSignalSpy written(m_frame, &TWordFrame::PageWritten);
    m_frame->WordEdit()->clear();
    QTest::keyClicks(m_frame->WordEdit(), word);
    QTest::keyClick(m_frame->WordEdit(), Qt::Key_Return);
    // The spy exists before Enter, so a page written synchronously is already counted; otherwise
    // wait() gives time for one written later.
    QVERIFY(written.count() >= 1 || written.wait());
  }
  // Runs act on the homonym chooser as soon as it shows (it runs its own event loop); a chooser
  // left open after act is closed so a failing test does not hang.
  void WhenModalShown(std::function<void(QWidget*)> act) {
    // Parented to the test so an unused timer goes with the test object. On the first tick that
    // finds a modal widget, the timer stops and schedules its own deletion, so act runs only once.
    auto* poll = new QTimer(this);
    poll->setInterval(20);
    connect(poll, &QTimer::timeout, this, [poll, act] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      poll->deleteLater();
      poll->stop();
      act(modal);
      // Closing a modal that act left open ends its event loop, so the action that opened it can
      // return.
      if (modal->isVisible()) modal->close();
    });
    poll->start();
  }
  void WhenChooserShown(std::function<void(TMultipleVerb*)> act) {
    auto* poll = new QTimer(this);
    poll->setInterval(20);
    connect(poll, &QTimer::timeout, this, [poll, act] {
      // qobject_cast yields null for any other modal widget, so only a TMultipleVerb triggers act.
      auto* chooser = qobject_cast<TMultipleVerb*>(QApplication::activeModalWidget());
      if (!chooser) return;
      poll->deleteLater();
      poll->stop();
      act(chooser);
      // reject rather than close, so a chooser left open ends as cancelled.
      if (chooser->isVisible()) chooser->reject();
    });
    poll->start();
  }
  // Returns the single selected word's name, or text such as <0 rows selected> otherwise, so a
  // failed comparison shows the row count.
  QString SelectedWord() const {
    const QModelIndexList rows = m_frame->WordList()->selectionModel()->selectedRows();
    if (rows.size() != 1) return QStringLiteral("<%1 rows selected>").arg(rows.size());
    return QString::fromStdString(m_frame->WordListModel()->Record(rows.first()).Name);
  }

 private slots:
  void initTestCase() {
    // Pages are checked as files; the internal viewer shows them without a browser process.
    qputenv("FLEXEL_NO_WEBENGINE", "1");
    flexel::automation::RegisterServer(FLEXEL_LEXORO5XML_PLUGIN);
    flexel::automation::RegisterServer(FLEXEL_LEXORO5VLX_PLUGIN);
  }
  // m_frame is cleared first because the window reset on the next line owns it.
  void cleanup() {
    m_frame = nullptr;
    m_window.reset();
  }

  // Typing a full word selects it in the list. Enter then writes verb.html in the HTML folder,
  // shows it in the frame's browser and leaves the tense list on All inflections. Conjugating ser
  // afterwards checks that irregular forms are marked.
  void focusIsInTheWordBoxAndEnterWritesThePage() {
    Open(Source("data/languages/spanish.xml"));
    QTRY_VERIFY(m_frame->WordEdit()->hasFocus());
    QTest::keyClicks(m_frame->WordEdit(), QStringLiteral("hablar"));
    QCOMPARE(SelectedWord(), QStringLiteral("hablar"));
    QSignalSpy written(m_frame, &TWordFrame::PageWritten);
    QTest::keyClick(m_frame->WordEdit(), Qt::Key_Return);
    QCOMPARE(written.count(), 1);
    const std::string page = Page();
    QCOMPARE(m_frame->PageFile(), m_window->HtmlDir() + "verb.html");
    QVERIFY2(page.find("<title>Spanish: verbs: hablar</title>") != std::string::npos, page.c_str());
    QVERIFY(page.find("<h1>hablar</h1>\r\n") != std::string::npos);
    QVERIFY(page.find("<span class=normal>hablo</span>") != std::string::npos);
    QCOMPARE(m_frame->TenseCombo()->currentText(), QStringLiteral("<All inflections>"));
    QCOMPARE(m_frame->Browser()->PageFile(), QString::fromStdString(m_frame->PageFile()));

    Conjugate(QStringLiteral("ser"));
    QVERIFY(Page().find("<span class=irregular>") != std::string::npos);
  }

  void aPrefixScrollsToTheNextWordWithoutSelecting() {
    Open(Source("data/languages/spanish.xml"));
    const int readBefore = m_frame->WordListModel()->Index().RowsRead();
    QTest::keyClicks(m_frame->WordEdit(), QStringLiteral("habl"));
    QCOMPARE(SelectedWord(), QStringLiteral("<0 rows selected>"));
    // A prefix only scrolls, so the row at the view's top-left corner is hablar while nothing is
    // selected.
    const QModelIndex top = m_frame->WordList()->indexAt(QPoint(2, 2));
    QCOMPARE(QString::fromStdString(m_frame->WordListModel()->Record(top).Name),
             QStringLiteral("hablar"));
    // Each keystroke is a bisection: a few rows read from the engine, not a walk.
    QTreeView* list = m_frame->WordList();
    // Rows on screen are the viewport height divided by one row's height (at least 1, so never
    // zero), plus 2 partly shown rows; a 300-pixel view of 20-pixel rows gives 17. The limit
    // allows ten reads for each of the four typed characters, plus those rows.
    const int shown = list->viewport()->height() / std::max(1, list->visualRect(top).height()) + 2;
    const int read = m_frame->WordListModel()->Index().RowsRead() - readBefore;
    QVERIFY2(read <= 4 * 10 + shown, qPrintable(QStringLiteral("%1 rows read").arg(read)));
  }

  // A click on the row selected by typing conjugates that word and writes exactly one page.
  void clickingAWordConjugatesIt() {
    Open(Source("data/languages/spanish.xml"));
    QTest::keyClicks(m_frame->WordEdit(), QStringLiteral("comer"));
    const QModelIndex row = m_frame->WordList()->selectionModel()->selectedRows().value(0);
    QVERIFY(row.isValid());
    QSignalSpy written(m_frame, &TWordFrame::PageWritten);
    QTest::mouseClick(m_frame->WordList()->viewport(), Qt::LeftButton, {},
                      m_frame->WordList()->visualRect(row).center());
    QCOMPARE(written.count(), 1);
    QVERIFY(Page().find("<h1>comer</h1>") != std::string::npos);
  }

  // Entry 0 is Complete info and entry 1 is All inflections. Each later entry is one tense, whose
  // page must be smaller than the all-inflections page and must contain the tense name. Complete
  // info is checked last and must be at least as large.
  void everyTenseListEntryWritesItsPage() {
    Open(Source("data/languages/spanish.xml"));
    Conjugate(QStringLiteral("hablar"));
    QComboBox* tenses = m_frame->TenseCombo();
    QCOMPARE(tenses->itemText(0), QStringLiteral("<Complete info>"));
    QCOMPARE(tenses->itemText(1), QStringLiteral("<All inflections>"));
    QVERIFY(tenses->count() > 4);
    const std::string all = Page();
    for (int entry = 2; entry < tenses->count(); ++entry) {
      tenses->setCurrentIndex(entry);
      m_frame->TenseComboChange(entry);
      const std::string page = Page();
      QVERIFY(page.size() < all.size());
      QVERIFY2(page.find(tenses->itemText(entry).trimmed().toStdString()) != std::string::npos,
               qPrintable(tenses->itemText(entry)));
    }
    tenses->setCurrentIndex(0);
    m_frame->TenseComboChange(0);
    QVERIFY(Page().size() >= all.size());
  }

  // two_parts.xml has two parts of speech, so the part list is visible. Choosing the second with
  // Down makes casa conjugate as a noun, and the word list then holds two words.
  void thePartOfSpeechStaysWithTheActiveWord() {
    Open(Source("tests/data/desktop/two_parts.xml"));
    QComboBox* parts = m_frame->PartOfSpeechList();
    QVERIFY(parts->isVisible());
    QCOMPARE(parts->count(), 2);
    parts->setFocus();
    QTest::keyClick(parts, Qt::Key_Down);
    QTRY_COMPARE(m_frame->PartOfSpeechIndex(), 1);
    Conjugate(QStringLiteral("casa"));
    const std::string page = Page();
    QVERIFY2(page.find("<title>Twoish: nouns: casa</title>") != std::string::npos, page.c_str());
    QVERIFY(page.find(">casas<") != std::string::npos);
    QCOMPARE(m_frame->WordListModel()->rowCount(), 2);
  }

  // The part list stays on its first entry here, so casa cannot be conjugated. A message box says
  // so, trailing space included, and no page is written.
  void aWordWithoutConjugationWritesNoPage() {
    Open(Source("tests/data/desktop/two_parts.xml"));
    QString text;
    // Armed before Enter, because the box's own event loop would otherwise hold the test inside
    // keyClick.
    WhenModalShown([&text](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      text = box->text();
      box->accept();
    });
    QSignalSpy written(m_frame, &TWordFrame::PageWritten);
    QTest::keyClicks(m_frame->WordEdit(), QStringLiteral("casa"));  // a noun, not a verb
    QTest::keyClick(m_frame->WordEdit(), Qt::Key_Return);
    QCOMPARE(text, QStringLiteral("Can't conjugate 'casa' "));
    QCOMPARE(written.count(), 0);
  }

  void theHomonymChooserDecides() {
    Open(Source("tests/data/desktop/two_parts.xml"));
    // Double-click on the second candidate once the chooser is up.
    bool shown = false;
    // The chooser offers two candidates for doblar; a double-click on the second, "to double",
    // picks it, and the page then holds dobli.
    WhenChooserShown([&shown](TMultipleVerb* chooser) {
      shown = true;
      QCOMPARE(chooser->windowTitle(), QStringLiteral("Flexel: Choose Verb"));
      QVERIFY(QTest::qWaitForWindowExposed(chooser));
      QTreeWidget* list = chooser->ListBox1();
      QCOMPARE(list->topLevelItemCount(), 2);
      QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("to double"));
      const QRect rect = list->visualItemRect(list->topLevelItem(1));
      QVERIFY(rect.isValid());
      // A double click as the system delivers it: press, release, double-click, release.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
      QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
    });
    Conjugate(QStringLiteral("doblar"));
    QVERIFY(shown);
    QVERIFY2(Page().find(">dobli<") != std::string::npos, Page().c_str());

    // Closing the chooser keeps the first (another word first: the engine asks again only
    // for a word other than the one it holds).
    Conjugate(QStringLiteral("bailar"));
    // Armed before Conjugate, whose Enter runs the chooser's loop until close ends it.
    WhenChooserShown([](TMultipleVerb* chooser) { chooser->close(); });
    Conjugate(QStringLiteral("doblar"));
    QVERIFY2(Page().find(">doblo<") != std::string::npos, Page().c_str());
  }

  // QAbstractItemModelTester turns any model rule the list breaks into a test failure as the test
  // runs. The rows under hablar come from the glossary: row 0 is the bold caption and rows 1 and 2
  // are meanings. Making the caption current writes no page, while making the meaning in row 2
  // current writes one.
  void theWordListModelIsSound() {
    Open(Source("data/languages/spanish.xml"));
    TWordListModel* model = m_frame->WordListModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model->rowCount() > 400);
    // The shipped glossary gives rows under "hablar": its caption, then the meanings.
    QTest::keyClicks(m_frame->WordEdit(), QStringLiteral("hablar"));
    const QModelIndex hablar = m_frame->WordList()->selectionModel()->selectedRows().value(0);
    QCOMPARE(model->rowCount(hablar), 3);
    QCOMPARE(model->index(0, 0, hablar).data().toString(),
             QStringLiteral("Spanish-English glossary"));
    QCOMPARE(model->index(1, 0, hablar).data().toString(), QStringLiteral("to speak"));
    QVERIFY(model->index(0, 0, hablar).data(Qt::FontRole).value<QFont>().bold());
    m_frame->WordList()->expand(hablar);
    // A separator row does not conjugate; a meaning row conjugates its word.
    QSignalSpy written(m_frame, &TWordFrame::PageWritten);
    m_frame->WordList()->setCurrentIndex(model->index(0, 0, hablar));
    QCOMPARE(written.count(), 0);
    m_frame->WordList()->setCurrentIndex(model->index(2, 0, hablar));
    QCOMPARE(written.count(), 1);
    QVERIFY(Page().find("<h1>hablar</h1>") != std::string::npos);
  }

  // Row 400 is confirmed unread first, so that it is read only after SilCode changes. It then
  // shows <Error> with a record naming the failure, while row 401 reads normally, so the mark
  // covers that one row.
  void aRowReadForAnotherLanguageIsMarkedOnce() {
    Open(Source("data/languages/spanish.xml"));
    TWordListModel* model = m_frame->WordListModel();
    QVERIFY(!model->Index().IsRead(400));
    // The open language changed under the list (the consistency guard of the list).
    m_window->CurrentLanguage().SilCode = "zzz";
    QCOMPARE(model->index(400, 0).data().toString(), QStringLiteral("<Error>"));
    QCOMPARE(model->Record(model->index(400, 0)).Name, std::string("Error: 10 part of speech (0)"));
    QVERIFY(model->index(401, 0).data().toString() != QStringLiteral("<Error>"));
  }

  // Opening the file writes the info page once, and choosing language index 0 again does not write
  // it a second time.
  void theInfoTabShowsTheLanguage() {
    Open(Source("data/languages/spanish.xml"));
    auto* info = m_window->findChild<TInfoFrame*>();
    QVERIFY(info);
    QCOMPARE(info->PagesWritten(), 1);
    const std::string page = flexel::file::ReadFileWhole(info->PageFile(), 1u << 20);
    QVERIFY(
        page.find(
            "<h1>Spanish</h1><p><b>SIL code: </b>spa</p><p><b>Classification: </b>Indo-European") !=
        std::string::npos);
    QVERIFY(page.find("<h2>Geographic distribution</h2>Spain, ") != std::string::npos);
    m_window->LanguageComboChange(0);
    QCOMPARE(info->PagesWritten(), 1);
  }

  // Skips when the swedish.vlx sample has not been built. Typed letters go to the list, and the
  // prefix dan alone conjugates dansa, writing one page.
  void aVlxFileConjugatesFromItsPages() {
    const QString vlx = QString::fromUtf8(FLEXEL_BUILD_DIR) + QStringLiteral("/data/swedish.vlx");
    if (!QFileInfo::exists(vlx)) QSKIP("build/data/swedish.vlx is not built");
    Open(vlx);
    // A VLX file conjugates only its own words: no word box, typing goes to the list.
    QVERIFY(!m_frame->WordEdit()->isVisible());
    QTRY_VERIFY(m_frame->WordList()->hasFocus());
    QSignalSpy written(m_frame, &TWordFrame::PageWritten);
    QTest::keyClicks(m_frame->WordList(), QStringLiteral("dan"));
    QCOMPARE(written.count(), 1);
    const std::string page = Page();
    QVERIFY2(page.find("<h1>dansa</h1>") != std::string::npos, page.c_str());
    QVERIFY(page.find("dansar") != std::string::npos);
  }
};

QTEST_MAIN(WordFrameTest)
#include "wordframe_test.moc"
