#include "desktop/ui/addtemplate_unit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include "ui_addtemplate_unit.h"

namespace flexel::desktop {

TAddTemplate::TAddTemplate(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TAddTemplate>()) {
  m_ui->setupUi(this);
  setSizeGripEnabled(true);
  connect(m_ui->Button1, &QToolButton::clicked, this, &TAddTemplate::Button1Click);
  connect(m_ui->Edit1, &QLineEdit::textChanged, this, &TAddTemplate::Edit1Change);
  connect(m_ui->Edit2, &QLineEdit::textEdited, this, [this] { m_autoDescription = false; });
  connect(m_ui->ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TAddTemplate::~TAddTemplate() = default;

QLineEdit* TAddTemplate::Edit1() const { return m_ui->Edit1; }
QLineEdit* TAddTemplate::Edit2() const { return m_ui->Edit2; }

void TAddTemplate::Button1Click() {
  const QString file = QFileDialog::getOpenFileName(this, tr("Template file"), m_ui->Edit1->text(),
                                                    tr("HTML files (*.htm *.html)"));
  if (!file.isEmpty()) m_ui->Edit1->setText(QFileInfo(file).absoluteFilePath());
}

void TAddTemplate::Edit1Change(const QString& text) {
  // The description follows the file name while the user has not typed one; a path typed
  // letter by letter would otherwise leave its first letter as the description.
  if (m_ui->Edit2->text().isEmpty()) m_autoDescription = true;
  if (m_autoDescription) m_ui->Edit2->setText(QFileInfo(text).fileName());
}

}  // namespace flexel::desktop
