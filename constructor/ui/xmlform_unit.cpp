/*
 * Forms the XMLaid window, whose buttons feed the conversions of xmlaid. LoadImage records the
 * picture's path and pixel size; the flag check uses that size, and the image button turns the
 * recorded file into hexadecimal and wraps it in an item. The text button builds a name item from
 * the header and the source text. Until a picture loads, the recorded size is invalid, so the flag
 * box cannot stay checked.
 */
#include "constructor/ui/xmlform_unit.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>

#include "constructor/xmlaid.h"
#include "ui_xmlform_unit.h"

namespace flexel::ui {

TXMLform::TXMLform(QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<::Ui::TXMLform>()) {
  m_ui->setupUi(this);
  connect(m_ui->TntBitBtn2, &QPushButton::clicked, this, &TXMLform::TntBitBtn2Click);
  connect(m_ui->isflag, &QCheckBox::clicked, this, &TXMLform::isflagClick);
  connect(m_ui->TntBitBtn1, &QPushButton::clicked, this, &TXMLform::TntBitBtn1Click);
  connect(m_ui->TntBitBtn3, &QPushButton::clicked, this, &TXMLform::TntBitBtn3Click);
}

TXMLform::~TXMLform() = default;

void TXMLform::TntBitBtn2Click() {
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Load image"), QString(), tr("Pictures (*.bmp *.png *.gif *.jpg *.jpeg)"));
  if (!path.isEmpty()) LoadImage(path);
}

void TXMLform::LoadImage(const QString& path) {
  m_imageFile = path;
  m_ui->LabelImage->setText(QStringLiteral("image: %1").arg(path));
  const QPixmap picture(path);
  // A QSize() here is (-1, -1), so IsFlagPicture fails for a file that does not load as a picture.
  m_imageSize = picture.isNull() ? QSize() : picture.size();
  m_ui->Image1->setPixmap(picture);
  m_ui->Image1->setVisible(!picture.isNull());
}

void TXMLform::isflagClick(bool checked) {
  // Only checking is validated; unchecking always passes.
  if (!checked) return;
  if (!IsFlagPicture(m_imageSize.width(), m_imageSize.height(), m_imageFile.toStdString())) {
    QMessageBox box(QMessageBox::Information, windowTitle(),
                    QString::fromUtf8(kFlagMessage.data(), kFlagMessage.size()), QMessageBox::Ok,
                    this);
    box.setObjectName("FlagBox");
    box.exec();
    // The box is unchecked again when the picture is not a 20 by 14 BMP.
    m_ui->isflag->setChecked(false);
  }
}

void TXMLform::TntBitBtn1Click() {
  std::string data;
  try {
    data = FileToHex(m_imageFile.toStdString());
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    return;
  }
  // An empty result means the file was not found; the image memo then keeps its old text.
  if (data.empty()) return;
  m_ui->MemoImageXml->setPlainText(QString::fromStdString(
      ImageItemXml(m_imageFile.toStdString(), data,
                   m_ui->MemoDescription->toPlainText().toStdString(), m_ui->isflag->isChecked())));
}

void TXMLform::TntBitBtn3Click() {
  m_ui->MemoTextXml->setPlainText(QString::fromStdString(TextItemXml(
      m_ui->EditHeader->text().toStdString(), m_ui->MemoSource->toPlainText().toStdString())));
}

}  // namespace flexel::ui
