#pragma once
// TXMLform (XMLaid): turns a picture file or a text into an XML item for an XML language
// extension. The conversions are the Qt-free functions of constructor/xmlaid.h.

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TXMLform;
}

namespace flexel::ui {

class TXMLform : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by the main window.
  explicit TXMLform(QWidget* parent);
  ~TXMLform() override;

  // Load image without the dialog: the picture is shown, or hidden when it cannot be loaded.
  void LoadImage(const QString& path);
  [[nodiscard]] const QString& ImageFile() const noexcept { return m_imageFile; }

 public slots:
  void TntBitBtn2Click();
  void isflagClick(bool checked);
  void TntBitBtn1Click();
  void TntBitBtn3Click();

 private:
  std::unique_ptr<::Ui::TXMLform> m_ui;
  QString m_imageFile;
  QSize m_imageSize;
};

}  // namespace flexel::ui
