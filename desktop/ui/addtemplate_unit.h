#pragma once
// `TAddTemplate`, the dialog that picks an HTML file and a description for a new custom
// template; the caller reads Edit1 (the file) and Edit2 (the description) after OK.

#include <QDialog>
#include <memory>

class QLineEdit;

namespace Ui {
class TAddTemplate;
}

namespace flexel::desktop {

class TAddTemplate : public QDialog {
  Q_OBJECT
 public:
  explicit TAddTemplate(QWidget* parent);
  ~TAddTemplate() override;

  [[nodiscard]] QLineEdit* Edit1() const;
  [[nodiscard]] QLineEdit* Edit2() const;
  // "...": the open dialog; a chosen file's full path goes into Edit1.
  void Button1Click();
  // Edit1 changed: an empty description gets the file name part.
  void Edit1Change(const QString& text);

 private:
  std::unique_ptr<Ui::TAddTemplate> m_ui;
  bool m_autoDescription = true;
};

}  // namespace flexel::desktop
