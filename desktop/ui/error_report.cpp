/*
 * Turns errors into something the user sees. Any exception thrown while an event is delivered ends
 * in a modal error box. For modes 1 and 2, ReportFatalError asks whether to send a report, then
 * writes an error-report page from the "errorreport" template and opens it in the system's
 * browser.
 */
#include "desktop/ui/error_report.h"

#include <QMessageBox>
#include <exception>
#include <string_view>

#include "desktop/technical_report.h"
#include "desktop/ui/browserframe.h"
#include "desktop/ui/internet.h"
#include "desktop/ui/program_resources.h"
#include "platform/file/whole_file.h"

namespace flexel::desktop {

TFlexelApplication::TFlexelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// If an exception escaped here, it would leave the event loop. Instead its text is shown and the
// event counts as not handled (false).
bool TFlexelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowTopLevelError(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowTopLevelError(tr("An unknown error occurred."));
  }
  return false;
}

void ShowTopLevelError(const QString& text) {
  // The box is parented to the active window, so this modal box stays above whichever window was
  // in use.
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
}

QString WriteErrorReport(const QString& message, int code, const TFlexelSettings& settings,
                         const TFlexelLanguage& language, const QString& htmlDir) {
  // The technical report states whether the page view would be the WebEngine kind (1) under the
  // current "browsertype" setting.
  const bool webEngine = ViewerKindFor(settings.BrowserType) == 1;
  const QByteArray templateText = ResourceBytes(QStringLiteral("errorreport"));
  const std::string page =
      ErrorReportPage(templateText.toStdString(), TechnicalReport(webEngine, language),
                      message.toStdString(), code, settings.WebService);
  QString path = htmlDir;
  // A separator is added only when missing: "/tmp/html" and "/tmp/html/" both give
  // "/tmp/html/errorreport.html".
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  path += QStringLiteral("errorreport.html");
  file::WriteFileWhole(path.toStdString(), page);
  OpenExternal(path);
  return path;
}

bool ReportFatalError(const QString& message, int mode, int code, const TFlexelSettings& settings,
                      const TFlexelLanguage& language, const QString& htmlDir, QWidget* parent) {
  if (mode != 1 && mode != 2) return false;
  // CRLF is turned into LF once here, so both the message box and the report page get the same
  // text.
  const QString text = QString::fromStdString(FatalErrorText(message.toStdString(), code))
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const auto answer = QMessageBox::critical(
      parent, QApplication::applicationName(), text + QStringLiteral("\nSend report to Flexel about this?"),
      QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return false;
  WriteErrorReport(text, code, settings, language, htmlDir);
  return true;
}

}  // namespace flexel::desktop
