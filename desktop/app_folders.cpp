/*
 * Finds the desktop program's folders and version. The per-user folder follows the XDG data rule
 * and is created on demand; the program data folder is derived from the running executable's path;
 * the version and title are cut from the build's version string. WithSlash keeps every returned
 * folder ending in "/".
 */
#include "desktop/app_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/error.h"

namespace flexel::desktop {

namespace {

std::string WithSlash(std::string path) {
  // An empty path becomes "/".
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is unset and one set to the empty string both come back empty.
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::string GetAppDataDir() {
  std::string base = NonEmptyEnv("XDG_DATA_HOME");
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  if (base.empty() || base.front() != '/') {
    const std::string home = NonEmptyEnv("HOME");
    if (home.empty()) throw Error("Error in GetSpecialFolderLocation");
    // With HOME=/home/u and XDG_DATA_HOME unset, the result is "/home/u/.local/share/freeflexel/".
    base = WithSlash(home) + ".local/share";
  }
  const std::string dir = WithSlash(base) + "freeflexel/";
  std::error_code error;
  // create_directories reports no error when the folder already exists, so repeated calls are
  // cheap.
  std::filesystem::create_directories(dir, error);
  if (error) throw FileError("Cannot create the folder " + dir + ": " + error.message());
  return dir;
}

std::string HtmlDirOf(const std::string& appDataDir) { return WithSlash(appDataDir) + "html/"; }

std::string ProgramDataDir() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without the executable's link, the fallback is relative to the current working directory.
  if (error) return "share/flexel/";
  // An executable at /opt/x/bin/flexel gives "/opt/x/share/flexel/".
  return WithSlash((executable.parent_path().parent_path() / "share" / "flexel").string());
}

std::string ProgramVersion() {
  const std::string full = FLEXEL_VERSION;
  const auto first = full.find('.');
  const auto second = first == std::string::npos ? first : full.find('.', first + 1);
  // Only text up to the second dot is kept: "0.1.5" gives "0.1", and a string with fewer than two
  // dots is returned whole.
  return second == std::string::npos ? full : full.substr(0, second);
}

std::string ProgramTitle() { return "FreeFlexel " + ProgramVersion(); }

}  // namespace flexel::desktop
