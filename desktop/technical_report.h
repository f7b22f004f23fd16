#pragma once
// The program's self-description: the technical report of the About box and of error reports
// (versions, operating system, page producer, engines, active language, engine plug-ins), the
// fatal-error text and the error-report page made from the "errorreport" template.

#include <string>
#include <vector>

#include "desktop/flexel_language.h"

namespace flexel::desktop {

// "<distribution>, kernel <release>, <machine>" from the text of /etc/os-release (PRETTY_NAME,
// else NAME and VERSION) and uname; "Unknown operating system" stands for a missing name.
[[nodiscard]] std::string OSDescriptionFrom(const std::string& osRelease, const std::string& kernel,
                                            const std::string& release, const std::string& machine);
// The same for this computer.
[[nodiscard]] std::string OSDescription();

// "%d.%d.%d.%d" of the program's version (missing parts are 0).
[[nodiscard]] std::string FileVersion();

struct EnginePlugin {
  std::string file;         // plug-in file name without folder
  std::string versionText;  // what the registration says of it
};
// "DLL-file copyrights\r\n", then "\t<file> : <version text>\r\n" per plug-in.
[[nodiscard]] std::string DllCopyrights(const std::vector<EnginePlugin>& plugins);
// The engine plug-ins registered for "lexoro.*.languages".
[[nodiscard]] std::vector<EnginePlugin> RegisteredEnginePlugins();

struct TechnicalReportInput {
  bool webEngine = false;    // page producer: Qt WebEngine, else the internal viewer
  std::string osDescription;
  std::string engineReport;  // TCOMFinder("lexoro.*.languages").Report()
  std::string dllCopyrights;
  const TFlexelLanguage* language = nullptr;
};
// The report lines joined by CR LF.
[[nodiscard]] std::string TechnicalReport(const TechnicalReportInput& input);
// The report of this computer: OS, registered engines and plug-ins looked up now.
[[nodiscard]] std::string TechnicalReport(bool webEngine, const TFlexelLanguage& language);

// "Fatal error in Flexel: <message>\r\nError code: #<code>".
[[nodiscard]] std::string FatalErrorText(const std::string& message, int code);

// The error-report page: the template with #TECHNICAL1 (report as HTML lines), #TECHNICAL2
// (report for a hidden field), #ERRORCODE (empty for 0), #WEBSERVICE (the service's base
// address) and #SENDNOTE (a note when no service is set) filled in.
[[nodiscard]] std::string ErrorReportPage(const std::string& templateText, std::string report,
                                          const std::string& message, int code,
                                          const std::string& webService);

}  // namespace flexel::desktop
