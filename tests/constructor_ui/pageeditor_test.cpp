// The page editor through the real browser: the document written by SetContent comes back from
// GetContent as the browser serialises it, and the toolbar's commands change the document.

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

#include "constructor/project_source.h"
#include "constructor/ui/mshtmlframe_unit.h"

using flexel::ui::Tmshtmledit;

class PageEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    m_window = new QWidget();
    m_window->resize(640, 480);
    m_editor = new Tmshtmledit(m_window);
    m_editor->resize(640, 480);
    m_window->show();
  }
  void cleanupTestCase() { delete m_window; }

  void emptyPageRoundTrip() {
    QVERIFY(!m_editor->Loaded());
    m_editor->Clear();
    QVERIFY(m_editor->Loaded());
    const QString html = m_editor->GetContent();
    QVERIFY2(html.startsWith("<html><head>"), qPrintable(html));
    QVERIFY(html.contains("<link rel=\"stylesheet\" href=\"style.css\">"));
    QVERIFY(html.endsWith("<body></body></html>"));
  }

  void contentRoundTrip() {
    const QString page = QStringLiteral(
        "<html><head><title>t</title></head><body><table><tr><td class=\"pronoun\">jag</td>"
        "<td><span class=\"normal\">talar</span></td></tr></table></body></html>");
    m_editor->SetContent(page);
    QVERIFY(m_editor->Loaded());
    // The browser's own serialisation: the table gains its implied tbody.
    QString expected = page;
    expected.replace("<table><tr>", "<table><tbody><tr>")
        .replace("</tr></table>", "</tr></tbody></table>");
    QCOMPARE(m_editor->GetContent(), expected);
    // Written back, the serialisation is stable.
    m_editor->SetContent(expected);
    QCOMPARE(m_editor->GetContent(), expected);
  }

  void boldButtonChangesTheDocument() {
    m_editor->SetContent("<html><head></head><body><p>word</p></body></html>");
    QVERIFY(m_editor->ExecCommand("SelectAll"));
    // The "Bold" button of the formatting band, as the author presses it.
    m_editor->findChild<QCheckBox*>("CheckToolbars")->click();
    auto* bold = m_editor->findChild<QToolButton*>("ButtonBold");
    QVERIFY(bold && bold->isVisible());
    QTest::mouseClick(bold, Qt::LeftButton);
    QTRY_VERIFY(m_editor->GetContent().contains("<b>word</b>"));
    QCOMPARE(m_editor->GetContent(),
             QStringLiteral("<html><head></head><body><p><b>word</b></p></body></html>"));
  }

  void colorValue() {
    QCOMPARE(Tmshtmledit::ColorValue(255, 0, 0), QStringLiteral("#FF0000"));
    QCOMPARE(Tmshtmledit::ColorValue(1, 171, 15), QStringLiteral("#01AB0F"));
  }

  void stopWaitingEndsTheFirstLoad() {
    // A second editor told to stop before its first page: SetContent returns without it.
    Tmshtmledit editor(m_window);
    editor.StopWaiting();
    editor.Clear();
    QVERIFY(!editor.Loaded());
    QCOMPARE(editor.GetContent(), QString());
  }

 private:
  QWidget* m_window = nullptr;
  Tmshtmledit* m_editor = nullptr;
};

QTEST_MAIN(PageEditorTest)
#include "pageeditor_test.moc"
