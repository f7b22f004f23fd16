/*
 * Sets up the About dialog. It fixes the dialog's size, sets the memo's tab stop to four spaces,
 * fills the memo with the technical report for the viewer kind the settings select, and centres
 * the dialog on the primary screen.
 */
#include "desktop/ui/aboutbox.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include "desktop/technical_report.h"
#include "desktop/ui/browserframe.h"
#include "ui_aboutbox.h"

namespace flexel::desktop {

Taboutbox::Taboutbox(const TFlexelSettings& settings, const TFlexelLanguage& language,
                     QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Taboutbox>()) {
  m_ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(size());
  m_ui->ReportMemo->setTabStopDistance(m_ui->ReportMemo->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
  // Kind 1 is the web-engine viewer. When the browser type is neither 1 nor 2, the kind depends on
  // WebEngineUsable.
  const bool webEngine = ViewerKindFor(settings.BrowserType) == 1;
  m_ui->ReportMemo->setPlainText(
      QString::fromStdString(TechnicalReport(webEngine, language)).replace(QStringLiteral("\r\n"),
                                                                           QStringLiteral("\n")));
  // Without a primary screen, the dialog keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

Taboutbox::~Taboutbox() = default;

QPlainTextEdit* Taboutbox::ReportMemo() const { return m_ui->ReportMemo; }

}  // namespace flexel::desktop
