#pragma once
// `Taboutbox`: "About FreeFlexel", the banner and the technical report in a read-only memo.

#include <QDialog>
#include <memory>

#include "desktop/flexel_language.h"
#include "desktop/flexel_settings.h"

namespace Ui {
class Taboutbox;
}

class QPlainTextEdit;

namespace flexel::desktop {

class Taboutbox : public QDialog {
  Q_OBJECT
 public:
  Taboutbox(const TFlexelSettings& settings, const TFlexelLanguage& language, QWidget* parent);
  ~Taboutbox() override;
  [[nodiscard]] QPlainTextEdit* ReportMemo() const;

 private:
  std::unique_ptr<Ui::Taboutbox> m_ui;
};

}  // namespace flexel::desktop
