#pragma once
// What the program does with errors: every exception that reaches the event loop ends in a
// message box with its text (TFlexelApplication::notify); internal failures the user should
// report go to ReportFatalError, which can write the error-report page and open it.

#include <QApplication>
#include <QString>

#include "desktop/flexel_language.h"
#include "desktop/flexel_settings.h"

namespace flexel::desktop {

class TFlexelApplication : public QApplication {
  Q_OBJECT
 public:
  TFlexelApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The application's error box for an error that reached the top: a message box with its text.
void ShowTopLevelError(const QString& text);

// "Fatal error in Flexel: ..."; modes 1 and 2 ask whether to send a report and, on Yes, write
// and open it (true). Other modes show nothing and return false.
bool ReportFatalError(const QString& message, int mode, int code, const TFlexelSettings& settings,
                      const TFlexelLanguage& language, const QString& htmlDir, QWidget* parent);
// Writes htmlDir + "errorreport.html" from the "errorreport" template and opens it with the
// system's browser; returns the page's path. Throws FileError when it cannot be written.
QString WriteErrorReport(const QString& message, int code, const TFlexelSettings& settings,
                         const TFlexelLanguage& language, const QString& htmlDir);

}  // namespace flexel::desktop
