// XMLaid: the flag check on the picture loaded, and the XML items it makes, escaped so they can
// be pasted into a language file.

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "constructor/ui/xmlform_unit.h"
#include "tests/constructor_ui/ui_support.h"

using flexel::test::AnswerBox;
using flexel::ui::TXMLform;

// Each test gets a fresh form parented to a throwaway widget, so deleting the owner also deletes
// the form.
class XmlFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before every test slot, so no state carries over from one test to the next.
  void init() {
    m_owner = std::make_unique<QWidget>();
    m_form = new TXMLform(m_owner.get());
    m_form->show();
  }
  // Destroys the form with its owner; m_form dangles until the next init sets it again.
  void cleanup() { m_owner.reset(); }

  // A 20 by 14 PNG is refused with the FlagBox message and the check stays clear; the same picture
  // saved as a bitmap is accepted, and its item starts with the hex of the file's leading bytes.
  void flagMustBeA20By14Bitmap() {
    QTemporaryDir dir;
    QImage picture(20, 14, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir.filePath("flag.png")));
    QVERIFY(picture.save(dir.filePath("flag.bmp")));
    auto* flag = m_form->findChild<QCheckBox*>("isflag");

    m_form->LoadImage(dir.filePath("flag.png"));
    // The answered count is process-wide, so the test compares against the value read just before
    // arming.
    const int before = flexel::test::AnsweredBoxes();
    // Armed before the click because the box runs its own event loop and would otherwise block the
    // test.
    AnswerBox("FlagBox", QMessageBox::Ok);
    QTest::mouseClick(flag, Qt::LeftButton);
    QCOMPARE(flexel::test::AnsweredBoxes(), before + 1);
    QVERIFY(!flag->isChecked());

    m_form->LoadImage(dir.filePath("flag.bmp"));
    QTest::mouseClick(flag, Qt::LeftButton);
    QVERIFY(flag->isChecked());
    QTest::mouseClick(m_form->findChild<QPushButton*>("TntBitBtn1"), Qt::LeftButton);
    const QString xml = m_form->findChild<QPlainTextEdit*>("MemoImageXml")->toPlainText();
    QVERIFY2(xml.startsWith("<item type=\"flag\">424D"), qPrintable(xml.left(40)));
  }

  // With no picture loaded, the memo keeps its empty template and the create button leaves it
  // unchanged.
  void createXmlWithoutPictureChangesNothing() {
    auto* memo = m_form->findChild<QPlainTextEdit*>("MemoImageXml");
    const QString before = memo->toPlainText();
    QCOMPARE(before, QStringLiteral("<item format=\"\" type=\"\" description=\"\"></item>"));
    QTest::mouseClick(m_form->findChild<QPushButton*>("TntBitBtn1"), Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), before);
  }

  void descriptionIsEscaped() {
    QTemporaryDir dir;
    QFile file(dir.filePath("p.gif"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three raw bytes give the body 01ABFF, so the item is the file's bytes in upper-case hex, and
    // the format is taken from the extension.
    file.write("\x01\xAB\xFF", 3);
    file.close();
    m_form->LoadImage(file.fileName());
    QTest::keyClicks(m_form->findChild<QPlainTextEdit*>("MemoDescription"), "a \"b\" <c> & d");
    QTest::mouseClick(m_form->findChild<QPushButton*>("TntBitBtn1"), Qt::LeftButton);
    QCOMPARE(m_form->findChild<QPlainTextEdit*>("MemoImageXml")->toPlainText(),
             QStringLiteral("<item format=\"gif\" description=\"a &quot;b&quot; &lt;c&gt; &amp; "
                            "d\">01ABFF</item>"));
  }

  // Doubled spaces collapse to one and the newline becomes a space, while the header is escaped
  // into the name attribute.
  void textConverter() {
    QTest::keyClicks(m_form->findChild<QLineEdit*>("EditHeader"), "Verbs <& more>");
    auto* source = m_form->findChild<QPlainTextEdit*>("MemoSource");
    source->setPlainText("first  line\nsecond \"line\"");
    QTest::mouseClick(m_form->findChild<QPushButton*>("TntBitBtn3"), Qt::LeftButton);
    QCOMPARE(m_form->findChild<QPlainTextEdit*>("MemoTextXml")->toPlainText(),
             QStringLiteral("<item name=\"Verbs &lt;&amp; more&gt;\">first line second "
                            "&quot;line&quot;</item>"));
  }

 private:
  std::unique_ptr<QWidget> m_owner;
  TXMLform* m_form = nullptr;
};

QTEST_MAIN(XmlFormTest)
#include "xmlform_test.moc"
