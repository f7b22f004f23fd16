#pragma once
// The desktop program's settings (`CurrentSettings`): every value of the store with its default,
// loaded once at start-up from the HKEY_CURRENT_USER hive of the registry folder and written
// back by the Options dialog. Loading never fails: whatever cannot be read keeps its default.

#include <array>
#include <string>

namespace flexel::desktop {

struct TFlexelLanguage;

// The translation-memory record; kept and written back only.
struct TFlexelTM {
  std::string Name = "<Default>";
  std::string ConnectionString;
};


struct TFlexelSettings {
  int WindowTop = 0;         // "window.top"
  int WindowLeft = 0;        // "window.left"
  int WindowHeight = 600;    // "window.height"
  int WindowWidth = 800;     // "window.width"
  bool OnlineOptions = true;            // "onlineoptions"
  bool VerbTableCustomization = false;  // "verbtablecustomization"
  bool WordExtraInfoPane = true;        // "wordextra_infopane"
  bool WarnNonExistent = true;          // "warnnonexistent"
  int SameCount = 0;                    // "samecount"
  int BrowserType = 0;  // "browsertype": 0 automatic, 1 Qt WebEngine, 2 internal viewer
  bool FontsExpertMode = false;         // "FontsExpertmode"
  std::string FontsCSS = "\xc3\xb6";    // "FontsCSS" (one character, o with diaeresis)
  // "font1" .. "font8"; Fonts[0] is "font1".
  std::array<std::string, 8> Fonts = {
      "\"Arial\", 10, [], [clBlack]",  "\"Arial\", 10, [Bold], [clRed]",
      "\"Arial\", 10, [], [clBlue]",   "\"Arial\", 10, [], [clPurple]",
      "\"Arial\", 10, [], [clGray]",   "\"Arial\", 10, [], [clGreen]",
      "\"Arial\", 10, [], [clBlack]",  "\"Arial\", 10, [], [clBlack]"};
  std::string ComObject;       // "comobject": ProgID of the previous run
  std::string ComString;       // "comstring": extension file of the previous run
  std::string SilCode = "SPN";  // "silcode": language code of the previous run
  TFlexelTM TM;                 // "tm.name", "tm.connectionstring"
  // Base address of the program's web service ("webservice"); empty: nothing is ever sent.
  std::string WebService;
  // Kept and written back; nothing depends on them.
  int OutlookFolder = 0;       // "outlookfolder"
  int OutlookItem = 0;         // "outlookitem"
  int LanguageListFilter = 0;  // "languagelist_filter"
  int RichLayout = 0;          // "richlayout"
  std::string LanguageListFilterFamily;  // "languagelist_filter_family"
  bool LanguageListToolbar = true;      // "languagelist_toolbar"
  bool LanguageListInfoPane = true;     // "languagelist_infopane"
  bool ConjugatorMorphoPane = true;     // "conjugator_morphopane"
  bool GeneralOutlookBar = true;        // "general_outlookbar"
  bool GeneralLanguageHeader = true;    // "general_langaugeheader"
  bool CheckSystemDirectory = true;     // "checksystemdirectory"
  bool ShowAboutBox = true;             // "showaboutbox"
  bool ShowArchaic = false;             // "showarchaic"
};

// "Software/Flexel/FreeFlexel/" + ProgramVersion().
[[nodiscard]] std::string SettingsKey();

// The settings stored under SettingsKey() in HKEY_CURRENT_USER; a missing key or value, a value
// of the wrong type, an empty text or an unreadable hive each give the default. Never throws.
[[nodiscard]] TFlexelSettings LoadSettings() noexcept;
// Writes every value under SettingsKey() (creating it); "comobject", "comstring" and "silcode"
// come from the open language. Throws FileError when the hive cannot be written.
void SaveSettings(const TFlexelSettings& settings, const TFlexelLanguage& language);

}  // namespace flexel::desktop
