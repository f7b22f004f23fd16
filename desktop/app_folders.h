#pragma once
// Where the desktop program keeps its files: the per-user working folder (`AppDataDir`, with
// the pages of `HtmlDir`), the program data shipped beside the executable, and the program's
// version and title.

#include <string>

namespace flexel::desktop {

// $XDG_DATA_HOME/freeflexel/ (default ~/.local/share/freeflexel/), created with its parents when
// missing. Ends in "/". Throws flexel::Error "Error in GetSpecialFolderLocation" when neither
// XDG_DATA_HOME nor HOME names a folder.
[[nodiscard]] std::string GetAppDataDir();
// AppDataDir + "html/": every generated page lives here.
[[nodiscard]] std::string HtmlDirOf(const std::string& appDataDir);
// The program data folder: "../share/flexel/" from the folder of the running executable, so a
// build tree and an installed copy both work. Ends in "/".
[[nodiscard]] std::string ProgramDataDir();
// Major and minor number of the program's version: "0.1".
[[nodiscard]] std::string ProgramVersion();
// "FreeFlexel %s" filled with ProgramVersion().
[[nodiscard]] std::string ProgramTitle();

}  // namespace flexel::desktop
