/*
 * Builds the program's self-description texts. OSDescription takes the first readable os-release
 * file and the uname data, and OSDescriptionFrom formats them. RegisteredEnginePlugins and
 * DllCopyrights list the plug-ins the COM finder reports. TechnicalReport joins these with the
 * version and the active language into CR LF lines. ErrorReportPage escapes a report and
 * substitutes it, the error code and the web service address into the error-report template.
 */
#include "desktop/technical_report.h"

#include <sys/utsname.h>

#include <filesystem>
#include <map>

#include "desktop/app_folders.h"
#include "desktop/com_finder.h"
#include "platform/file/whole_file.h"

namespace flexel::desktop {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& by) {
  // The search resumes after the inserted text, so a replacement that contains the searched text,
  // such as "&" becoming "&amp;", is not rescanned.
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + by.size())) {
    text.replace(at, what.size(), by);
  }
}

// The fields of an os-release text, their values without quotes.
std::map<std::string, std::string> OsReleaseFields(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  // Lines are split on LF, and the last line does not need to end with one.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = line.find('=');
    // Comments, blank lines and lines without '=' are skipped. A later line with the same key
    // overwrites an earlier one.
    if (line.empty() || line.front() == '#' || equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    // Exactly one pair of matching quotes is stripped, so NAME="Foo Linux" gives Foo Linux. A
    // value with mismatched quotes is kept as it stands.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    fields[line.substr(0, equals)] = value;
  }
  return fields;
}

}  // namespace

std::string OSDescriptionFrom(const std::string& osRelease, const std::string& kernel,
                              const std::string& release, const std::string& machine) {
  const auto fields = OsReleaseFields(osRelease);
  std::string name;
  // An empty PRETTY_NAME falls through to NAME plus VERSION: NAME=Foo with VERSION="2 (x)" gives
  // "Foo 2 (x)".
  if (auto it = fields.find("PRETTY_NAME"); it != fields.end() && !it->second.empty()) {
    name = it->second;
  } else if (auto nameIt = fields.find("NAME"); nameIt != fields.end()) {
    name = nameIt->second;
    if (auto version = fields.find("VERSION"); version != fields.end()) {
      name += " " + version->second;
    }
  }
  // With an empty os-release text and the values "Linux", "6.1" and "x86_64", the result is
  // "Unknown operating system, kernel Linux 6.1, x86_64".
  if (name.empty()) name = "Unknown operating system";
  return name + ", kernel " + (kernel.empty() ? std::string("?") : kernel) + " " + release + ", " +
         machine;
}

std::string OSDescription() {
  std::string osRelease;
  // The first file that can be read wins. If neither can be read, osRelease stays empty.
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    try {
      osRelease = file::ReadFileWhole(path, 64 * 1024);
      break;
    } catch (const std::exception&) {
    }
  }
  struct utsname name {};
  // When uname fails, the kernel is shown as "?" and the release and machine are left empty.
  if (uname(&name) != 0) return OSDescriptionFrom(osRelease, "", "", "");
  return OSDescriptionFrom(osRelease, name.sysname, name.release, name.machine);
}

std::string FileVersion() {
  std::string version = FLEXEL_VERSION;
  int parts = 1;
  for (char c : version) parts += c == '.' ? 1 : 0;
  for (; parts < 4; ++parts) version += ".0";
  return version;
}

std::string DllCopyrights(const std::vector<EnginePlugin>& plugins) {
  std::string text = "DLL-file copyrights\r\n";
  for (const EnginePlugin& plugin : plugins) {
    text += "\t" + plugin.file + " : " + plugin.versionText + "\r\n";
  }
  return text;
}

std::vector<EnginePlugin> RegisteredEnginePlugins() {
  std::vector<EnginePlugin> plugins;
  const TCOMFinder finder("lexoro.*.languages");
  for (int i = 0; i < finder.Count(); ++i) {
    std::string path = finder.ServerPath(i);
    // Only the text before any CR is kept as the path. Entries with an empty path are skipped.
    path = path.substr(0, path.find('\r'));
    if (path.empty()) continue;
    plugins.push_back({std::filesystem::path(path).filename().string(),
                       finder.ClassDescription(i) + " (" + finder.ProgID(i) + ")"});
  }
  return plugins;
}

std::string TechnicalReport(const TechnicalReportInput& input) {
  std::vector<std::string> lines;
  lines.push_back("Versions:");
  lines.push_back("\tFreeFlexel v. " + FileVersion() + ", copyright the Flexel developers; ");
  lines.push_back("Operating system:");
  lines.push_back("\t" + input.osDescription);
  lines.push_back(input.webEngine ? "Page producer: Qt WebEngine." : "Page producer: [Internal].");
  lines.push_back("Additional COM object information");
  lines.push_back(input.engineReport);
  lines.push_back("Active language:");
  const TFlexelLanguage empty;
  // A null language is reported with the fields of a default-constructed TFlexelLanguage.
  const TFlexelLanguage& language = input.language != nullptr ? *input.language : empty;
  lines.push_back("\t" + language.SilCode + " (" + language.Name + "): " + language.EngineProgID +
                  "[" + language.ExtensionFileName + "] ");
  lines.push_back(input.dllCopyrights);
  std::string text;
  // CR LF goes between entries but not after the last one. The engine report and plug-in text may
  // carry their own line breaks.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

std::string TechnicalReport(bool webEngine, const TFlexelLanguage& language) {
  TechnicalReportInput input;
  input.webEngine = webEngine;
  input.osDescription = OSDescription();
  input.engineReport = TCOMFinder("lexoro.*.languages").Report();
  input.dllCopyrights = DllCopyrights(RegisteredEnginePlugins());
  input.language = &language;
  return TechnicalReport(input);
}

std::string FatalErrorText(const std::string& message, int code) {
  return "Fatal error in Flexel: " + message + "\r\nError code: #" + std::to_string(code);
}

std::string ErrorReportPage(const std::string& templateText, std::string report,
                            const std::string& message, int code, const std::string& webService) {
  if (!message.empty()) report = "Error message: " + message + ".\r\n" + report;
  // The report holds texts from files and engines: as markup it would change the page.
  ReplaceAll(report, "&", "&amp;");
  ReplaceAll(report, "<", "&lt;");
  ReplaceAll(report, ">", "&gt;");
  ReplaceAll(report, "\"", "'");
  std::string page = templateText;
  // The hidden-field copy keeps its CR LF and tabs. Only the visible copy below turns line breaks
  // into <br> and tabs into two non-breaking spaces.
  ReplaceAll(page, "#TECHNICAL2", report);
  std::string shown = report;
  ReplaceAll(shown, "\r\n", "<br>");
  ReplaceAll(shown, "\t", "&nbsp;&nbsp;");
  ReplaceAll(page, "#TECHNICAL1", shown);
  // A code of 0 leaves #ERRORCODE empty.
  ReplaceAll(page, "#ERRORCODE", code == 0 ? std::string() : std::to_string(code));
  std::string base = webService;
  while (!base.empty() && base.back() == '/') base.pop_back();
  ReplaceAll(page, "#WEBSERVICE", base);
  // The note is inserted only when no base address remains. Otherwise the placeholder is removed.
  ReplaceAll(page, "#SENDNOTE",
             base.empty() ? "No web service is set (setting \"webservice\"), so this form cannot "
                            "be sent; copy the information above into a message instead.<br>"
                          : "");
  return page;
}

}  // namespace flexel::desktop
