/*
 * Loads and saves TFlexelSettings in the current user's registry hive under SettingsKey(). One
 * table pairs each stored name with a member pointer, and the same visitor-based read and write
 * walk it, so a value added to the table is both loaded and saved. Fonts and the
 * translation-memory record are handled by name after the table. Loading reads into copies and
 * keeps the defaults for whatever fails. Saving takes the engine, extension file and language code
 * from the open language rather than from the settings.
 */
#include "desktop/flexel_settings.h"

#include <cstdint>
#include <exception>
#include <type_traits>
#include <variant>

#include "desktop/app_folders.h"
#include "desktop/flexel_language.h"
#include "platform/registry/registry.h"

namespace flexel::desktop {

namespace {

// One stored value: its name and where it lives in the record. Booleans and integers are
// registry integers, texts registry strings.
struct SettingField {
  const char* name;
  // One pointer-to-member per type lets a single table drive both directions; std::visit picks the
  // branch by which alternative the variant holds.
  std::variant<int TFlexelSettings::*, bool TFlexelSettings::*, std::string TFlexelSettings::*>
      member;
};

const SettingField kFields[] = {
    {"window.top", &TFlexelSettings::WindowTop},
    {"window.left", &TFlexelSettings::WindowLeft},
    {"window.height", &TFlexelSettings::WindowHeight},
    {"window.width", &TFlexelSettings::WindowWidth},
    {"onlineoptions", &TFlexelSettings::OnlineOptions},
    {"verbtablecustomization", &TFlexelSettings::VerbTableCustomization},
    {"wordextra_infopane", &TFlexelSettings::WordExtraInfoPane},
    {"warnnonexistent", &TFlexelSettings::WarnNonExistent},
    {"samecount", &TFlexelSettings::SameCount},
    {"browsertype", &TFlexelSettings::BrowserType},
    {"FontsExpertmode", &TFlexelSettings::FontsExpertMode},
    {"FontsCSS", &TFlexelSettings::FontsCSS},
    {"comobject", &TFlexelSettings::ComObject},
    {"comstring", &TFlexelSettings::ComString},
    {"silcode", &TFlexelSettings::SilCode},
    {"webservice", &TFlexelSettings::WebService},
    {"outlookfolder", &TFlexelSettings::OutlookFolder},
    {"outlookitem", &TFlexelSettings::OutlookItem},
    {"languagelist_filter", &TFlexelSettings::LanguageListFilter},
    {"richlayout", &TFlexelSettings::RichLayout},
    {"languagelist_filter_family", &TFlexelSettings::LanguageListFilterFamily},
    {"languagelist_toolbar", &TFlexelSettings::LanguageListToolbar},
    {"languagelist_infopane", &TFlexelSettings::LanguageListInfoPane},
    {"conjugator_morphopane", &TFlexelSettings::ConjugatorMorphoPane},
    {"general_outlookbar", &TFlexelSettings::GeneralOutlookBar},
    {"general_langaugeheader", &TFlexelSettings::GeneralLanguageHeader},
    {"checksystemdirectory", &TFlexelSettings::CheckSystemDirectory},
    {"showaboutbox", &TFlexelSettings::ShowAboutBox},
    {"showarchaic", &TFlexelSettings::ShowArchaic},
};

void ReadString(const registry::Key& key, const char* name, std::string& target) {
  // A missing or empty text leaves the default in place, so an empty stored value never clears,
  // for example, FontsCSS.
  if (auto value = key.GetString(name); value && !value->empty()) target = std::move(*value);
}

void ReadField(const registry::Key& key, const SettingField& field, TFlexelSettings& settings) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<T, std::string>) {
          ReadString(key, field.name, settings.*member);
        } else if (const auto value = key.GetInteger(field.name)) {
          if constexpr (std::is_same_v<T, bool>) {
            settings.*member = *value != 0;
          } else {
            // The value is narrowed to 32 bits, so a window position stored as 0xFFFFFFF8 reads
            // back as -8.
            settings.*member = static_cast<std::int32_t>(*value);
          }
        }
      },
      field.member);
}

void WriteField(registry::Key& key, const SettingField& field, const TFlexelSettings& settings) {
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<T, std::string>) {
          key.SetString(field.name, settings.*member);
        } else {
          // Booleans go out as 0 or 1, and integers as their 32-bit pattern, e.g. -8 as
          // 0xFFFFFFF8.
          key.SetInteger(field.name, static_cast<std::uint32_t>(settings.*member));
        }
      },
      field.member);
}

}  // namespace

// Each program version reads and writes its own key, so settings stored by another version are not
// seen.
std::string SettingsKey() { return "Software/Flexel/FreeFlexel/" + ProgramVersion(); }

TFlexelSettings LoadSettings() noexcept {
  TFlexelSettings settings;
  try {
    const auto root = registry::ReadHive(registry::Hive::kCurrentUser);
    const registry::Key* key = root->Find(SettingsKey());
    if (key == nullptr) return settings;
    for (const SettingField& field : kFields) {
      // Each field is read into a copy and committed only on success, so a value that throws keeps
      // its default and the later fields are still read.
      TFlexelSettings one = settings;
      try {
        ReadField(*key, field, one);
        settings = std::move(one);
      } catch (const std::exception&) {
      }
    }
    // Fonts[0] is "font1" through Fonts[7] "font8". These reads and the TM reads have no per-value
    // try, so a throw here ends loading with what was read so far.
    for (std::size_t i = 0; i < settings.Fonts.size(); ++i) {
      ReadString(*key, ("font" + std::to_string(i + 1)).c_str(), settings.Fonts[i]);
    }
    ReadString(*key, "tm.name", settings.TM.Name);
    ReadString(*key, "tm.connectionstring", settings.TM.ConnectionString);
  } catch (const std::exception&) {
    // An unreadable hive leaves what was read so far and the defaults.
  }
  return settings;
}

void SaveSettings(const TFlexelSettings& settings, const TFlexelLanguage& language) {
  TFlexelSettings stored = settings;
  // These three replace the settings' own members, so what is stored is the open language, not
  // what was loaded.
  stored.ComObject = language.EngineProgID;
  stored.ComString = language.ExtensionFileName;
  stored.SilCode = language.SilCode;
  // Unlike loading, write failures are not caught and reach the caller.
  registry::UpdateHive(registry::Hive::kCurrentUser, [&](registry::Key& root) {
    registry::Key& key = root.Create(SettingsKey());
    for (const SettingField& field : kFields) WriteField(key, field, stored);
    for (std::size_t i = 0; i < stored.Fonts.size(); ++i) {
      key.SetString("font" + std::to_string(i + 1), stored.Fonts[i]);
    }
    key.SetString("tm.name", stored.TM.Name);
    key.SetString("tm.connectionstring", stored.TM.ConnectionString);
  });
}

}  // namespace flexel::desktop
