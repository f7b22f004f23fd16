// The page view: the 100-link rule of the internal viewer, help links, word links, web links
// opened outside, and the web engine's interception of navigation.

#include <QDesktopServices>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWebEngineView>

#include "desktop/ui/browserframe.h"
#include "desktop/ui/helpwindow.h"

namespace flexel::desktop {

namespace {

// Qt WebEngine shares OpenGL contexts with the widgets; set before the application exists.
const bool kShareContexts = [] {
  // Static initialisation runs this before QTEST_MAIN builds the application; initTestCase checks
  // the flag it returns.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();

void WriteText(const QString& path, const QString& text) {
  QFile file(path);
  // QVERIFY returns from this void helper on failure, leaving the file unwritten and the test
  // marked failed.
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

int CountLinks(const QTextDocument& document) {
  int links = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // Each anchor fragment counts once, so a link split across several formats counts once per
    // fragment.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isAnchor()) ++links;
    }
  }
  return links;
}

// Clicks the link whose text is text in the internal viewer, as a user would.
void ClickLink(QTextBrowser* view, const QString& text) {
  QTextCursor cursor = view->document()->find(text);
  QVERIFY2(!cursor.isNull(), qPrintable(text));
  // Moving one character into the match puts the click point inside the link instead of on its
  // left edge.
  cursor.setPosition(cursor.selectionStart() + 1);
  const QPoint at = view->cursorRect(cursor).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// Receives the addresses the system would open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  // The slot name must match the string given to setUrlHandler.
  void open(const QUrl& url) { opened << url; }
};

class BrowserframeTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(kShareContexts);
    QVERIFY(m_dir.isValid());
    // Routing these schemes here keeps clicks from opening a real mail program or browser, and
    // lets the tests count what would be opened.
    for (const char* scheme : {"mailto", "http", "https"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "open");
    }
    // The page holds five named links and some non-Latin text, then 150 numbered links, so the
    // internal viewer's hundred-link limit is crossed.
    QString page = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"><title>Links</title></head><body>\n"
        "<p>Links: <a href=\"help:2001\">HelpLink</a> <a href=\"?silcode=spa&verb=hablar\">QueryLink</a>"
        " <a href=\"flexel:comer\">FlexelLink</a> <a href=\"mailto:ana@example.org\">MailLink</a>"
        " <a href=\"hablar\">OwnerLink</a> \u0445\u043e\u0434\u0438\u0442\u044c "
        "\u0915\u093f\u0924\u093e\u092c \ud55c\uad6d\uc5b4 \u6c49\u5b57</p>\n");
    for (int i = 1; i <= 150; ++i) page += QStringLiteral("<a href=\"w%1\">w%1</a>\n").arg(i);
    page += QStringLiteral("</body></html>\n");
    m_page = m_dir.filePath(QStringLiteral("verb.html"));
    WriteText(m_page, page);
  }

  void internalViewerKeepsOnlyTheFirstHundredLinkLines() {
    QWidget owner;
    Tbrowserframe frame(2, &owner);
    QCOMPARE(frame.ViewerKind(), 2);
    frame.ShowFile(m_page);
    QCOMPARE(frame.PageFolder(), m_dir.path() + QLatin1Char('/'));
    const QTextDocument& document = *frame.TextView()->document();
    // The five named links and the first hundred numbered ones stay links. The rest remain as
    // plain text joined by commas, and the non-Latin text survives.
    QCOMPARE(CountLinks(document), 5 + 100);
    QVERIFY(document.toPlainText().contains(QStringLiteral("w101, w102, ")));
    QVERIFY(document.toPlainText().contains(QStringLiteral("\u0915\u093f\u0924\u093e\u092c")));
  }

  void internalViewerTakesTheLinkedStyleSheet() {
    QTemporaryDir dir;
    WriteText(dir.filePath(QStringLiteral("style.css")),
              QStringLiteral(".irregular { color:#FF0000; font-weight: bold; }"));
    const QString page = dir.filePath(QStringLiteral("styled.html"));
    WriteText(page, QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"style.css\"></head>"
                                   "<body><p>tengo <span class=\"irregular\">tuve</span></p></body></html>"));
    QWidget owner;
    Tbrowserframe frame(2, &owner);
    frame.ShowFile(page);
    QTextCursor cursor = frame.TextView()->document()->find(QStringLiteral("tuve"));
    QVERIFY(!cursor.isNull());
    // The colour and weight come from the class rule in the linked style.css beside the page.
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
  }

  void linksAreRoutedAndThePageStays() {
    QWidget owner;
    owner.resize(900, 700);
    Tbrowserframe frame(2, &owner);
    frame.resize(900, 700);
    // The window must be exposed so that cursorRect gives real coordinates for the clicks.
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    frame.ShowFile(m_page);
    QSignalSpy words(&frame, &Tbrowserframe::OnWordLink);
    QSignalSpy links(&frame, &Tbrowserframe::OnLink);
    QSignalSpy help(&frame, &Tbrowserframe::HelpTopicOpened);

    ClickLink(frame.TextView(), QStringLiteral("QueryLink"));
    QTRY_COMPARE(words.count(), 1);
    // The query link reports its silcode in upper case as the second argument and its verb as the
    // third.
    QCOMPARE(words.at(0).at(1).toString(), QStringLiteral("SPA"));
    QCOMPARE(words.at(0).at(2).toString(), QStringLiteral("hablar"));

    ClickLink(frame.TextView(), QStringLiteral("FlexelLink"));
    QTRY_COMPARE(words.count(), 2);
    // A flexel: link carries no language, only the word.
    QCOMPARE(words.at(1).at(1).toString(), QString());
    QCOMPARE(words.at(1).at(2).toString(), QStringLiteral("comer"));

    ClickLink(frame.TextView(), QStringLiteral("OwnerLink"));
    QTRY_COMPARE(links.count(), 1);
    // A plain relative link goes to OnLink instead of OnWordLink.
    QCOMPARE(links.at(0).at(1).toString(), QStringLiteral("hablar"));

    ClickLink(frame.TextView(), QStringLiteral("MailLink"));
    // A mailto link goes to the system handler, which here is the catcher.
    QTRY_COMPARE(m_catcher.opened.size(), 1);
    QCOMPARE(m_catcher.opened.front().toString(), QStringLiteral("mailto:ana@example.org"));

    // A numeric help link opens the help window on that topic and emits HelpTopicOpened.
    ClickLink(frame.TextView(), QStringLiteral("HelpLink"));
    QTRY_COMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 2001);
    THelpWindow* window = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* help = qobject_cast<THelpWindow*>(widget)) window = help;
    }
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->Topic(), 2001);
    QVERIFY(QFile::exists(HelpTopicFile(2001)));
    QVERIFY(window->Viewer()->toPlainText().contains(QStringLiteral("Languages and what they offer")));
    window->close();

    QCOMPARE(frame.PageFile(), m_page);  // no link navigated away
  }

  void helpLinkThatIsNoNumberDoesNothing() {
    QWidget owner;
    Tbrowserframe frame(2, &owner);
    QSignalSpy help(&frame, &Tbrowserframe::HelpTopicOpened);
    QSignalSpy links(&frame, &Tbrowserframe::OnLink);
    // A help link whose topic is not a number emits neither signal.
    frame.ProcessLink(QStringLiteral("help:contents"));
    QCOMPARE(help.count(), 0);
    QCOMPARE(links.count(), 0);
  }

  void webEngineShowsThePageAndInterceptsLinks() {
    QWidget owner;
    Tbrowserframe frame(1, &owner);
    QCOMPARE(frame.ViewerKind(), 1);
    QVERIFY(frame.WebView() != nullptr);
    QSignalSpy shown(&frame, &Tbrowserframe::PageShown);
    frame.ShowFile(m_page);
    // PageShown carries whether the page loaded; loading is given up to 30 seconds.
    QVERIFY(shown.wait(30000));
    QCOMPARE(shown.front().front().toBool(), true);
    QCOMPARE(frame.ViewerKind(), 1);
    QSignalSpy words(&frame, &Tbrowserframe::OnWordLink);
    const QString folder = QUrl::fromLocalFile(m_dir.path()).toString();
    // BeforeNavigate returns true to let the view go to the page itself or to an anchor in it. It
    // returns false when it takes the link over: a query becomes a word link and a web address
    // goes to the system.
    QVERIFY(frame.BeforeNavigate(QUrl::fromLocalFile(m_page)));                  // the page itself
    QVERIFY(frame.BeforeNavigate(QUrl(folder + QStringLiteral("/verb.html#top"))));  // an anchor
    QVERIFY(!frame.BeforeNavigate(QUrl(folder + QStringLiteral("/verb.html?silcode=spa&verb=ir"))));
    QTRY_COMPARE(words.count(), 1);
    QCOMPARE(words.front().at(2).toString(), QStringLiteral("ir"));
    QVERIFY(!frame.BeforeNavigate(QUrl(QStringLiteral("http://example.org/"))));
    // The catcher is shared by all test functions, which run in declaration order, so the count of
    // 2 includes the mailto from linksAreRoutedAndThePageStays; run alone, this test would see 1.
    QTRY_COMPARE(m_catcher.opened.size(), 2);
  }

  void webEngineFailureFallsBackToTheInternalViewer() {
    QWidget owner;
    Tbrowserframe frame(1, &owner);
    QSignalSpy shown(&frame, &Tbrowserframe::PageShown);
    frame.ShowFile(m_dir.filePath(QStringLiteral("missing.html")));
    // A page that fails to load switches the frame to the internal viewer and reports PageShown as
    // false.
    QTRY_COMPARE_WITH_TIMEOUT(frame.ViewerKind(), 2, 30000);
    QCOMPARE(shown.last().front().toBool(), false);
    frame.ShowFile(m_page);
    QCOMPARE(frame.ViewerKind(), 2);  // for good
    QCOMPARE(CountLinks(*frame.TextView()->document()), 105);
  }

 private:
  // Removed with its contents when the test object is destroyed.
  QTemporaryDir m_dir;
  QString m_page;
  UrlCatcher m_catcher;
};

}  // namespace flexel::desktop

QTEST_MAIN(flexel::desktop::BrowserframeTest)
#include "browserframe_test.moc"
