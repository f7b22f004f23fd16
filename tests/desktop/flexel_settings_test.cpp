/*
 * Tests LoadSettings and SaveSettings against the per-test registry folder from
 * RegistryFolderTest. The tests cover the defaults when no key exists, a save and load round trip,
 * wrong-typed and empty values, and a hive file that cannot be parsed. The engine id, extension
 * file and code of the language passed to SaveSettings come back as ComObject, ComString and
 * SilCode.
 */
#include "desktop/flexel_settings.h"

#include <gtest/gtest.h>

#include "desktop/flexel_language.h"
#include "platform/file/whole_file.h"
#include "tests/desktop/desktop_fixture.h"

namespace flexel::desktop {
namespace {

using SettingsTest = RegistryFolderTest;

// The key ends with the program version.
TEST(SettingsKey, FollowsTheVersion) { EXPECT_EQ(SettingsKey(), "Software/Flexel/FreeFlexel/0.1"); }

TEST_F(SettingsTest, NoKeyGivesEveryDefault) {
  // The fixture's folder is empty, so no key exists and every field holds its default.
  const TFlexelSettings s = LoadSettings();
  EXPECT_EQ(s.WindowTop, 0);
  EXPECT_EQ(s.WindowLeft, 0);
  EXPECT_EQ(s.WindowHeight, 600);
  EXPECT_EQ(s.WindowWidth, 800);
  EXPECT_TRUE(s.OnlineOptions);
  EXPECT_FALSE(s.VerbTableCustomization);
  EXPECT_TRUE(s.WordExtraInfoPane);
  EXPECT_TRUE(s.WarnNonExistent);
  EXPECT_EQ(s.SameCount, 0);
  EXPECT_EQ(s.BrowserType, 0);
  EXPECT_FALSE(s.FontsExpertMode);
  EXPECT_EQ(s.FontsCSS, "\xc3\xb6");
  EXPECT_EQ(s.Fonts[0], "\"Arial\", 10, [], [clBlack]");
  EXPECT_EQ(s.Fonts[1], "\"Arial\", 10, [Bold], [clRed]");
  EXPECT_EQ(s.Fonts[2], "\"Arial\", 10, [], [clBlue]");
  EXPECT_EQ(s.Fonts[3], "\"Arial\", 10, [], [clPurple]");
  EXPECT_EQ(s.Fonts[4], "\"Arial\", 10, [], [clGray]");
  EXPECT_EQ(s.Fonts[5], "\"Arial\", 10, [], [clGreen]");
  EXPECT_EQ(s.Fonts[6], "\"Arial\", 10, [], [clBlack]");
  EXPECT_EQ(s.Fonts[7], "\"Arial\", 10, [], [clBlack]");
  EXPECT_EQ(s.ComObject, "");
  EXPECT_EQ(s.ComString, "");
  EXPECT_EQ(s.SilCode, "SPN");
  EXPECT_EQ(s.TM.Name, "<Default>");
  EXPECT_EQ(s.TM.ConnectionString, "");
  EXPECT_EQ(s.WebService, "");
  EXPECT_EQ(s.OutlookFolder + s.OutlookItem + s.LanguageListFilter + s.RichLayout, 0);
  EXPECT_EQ(s.LanguageListFilterFamily, "");
  EXPECT_TRUE(s.LanguageListToolbar && s.LanguageListInfoPane && s.ConjugatorMorphoPane &&
              s.GeneralOutlookBar && s.GeneralLanguageHeader && s.CheckSystemDirectory &&
              s.ShowAboutBox);
  EXPECT_FALSE(s.ShowArchaic);
}

TEST_F(SettingsTest, SavedValuesReadBackAndPreviousRunComesFromTheLanguage) {
  TFlexelSettings s;
  s.WindowTop = -20;
  s.WindowWidth = 1024;
  s.OnlineOptions = false;
  s.BrowserType = 2;
  s.Fonts[4] = "\"Noto Sans\", 12, [Italic], [$00123456]";
  s.TM.Name = "memory";
  s.ShowArchaic = true;
  s.LanguageListFilterFamily = "Romance";
  s.WebService = "http://127.0.0.1:8080";
  // Only these three language fields are checked; they become ComObject, ComString and SilCode
  // after the load.
  TFlexelLanguage language;
  language.EngineProgID = "lexoro5xml.languages";
  language.ExtensionFileName = "/data/spanish.xml";
  language.SilCode = "spa";
  SaveSettings(s, language);

  const TFlexelSettings read = LoadSettings();
  EXPECT_EQ(read.WindowTop, -20);
  EXPECT_EQ(read.WindowWidth, 1024);
  EXPECT_FALSE(read.OnlineOptions);
  EXPECT_EQ(read.BrowserType, 2);
  EXPECT_EQ(read.Fonts[4], s.Fonts[4]);
  EXPECT_EQ(read.TM.Name, "memory");
  EXPECT_TRUE(read.ShowArchaic);
  EXPECT_EQ(read.LanguageListFilterFamily, "Romance");
  EXPECT_EQ(read.WebService, "http://127.0.0.1:8080");
  EXPECT_EQ(read.ComObject, "lexoro5xml.languages");
  EXPECT_EQ(read.ComString, "/data/spanish.xml");
  EXPECT_EQ(read.SilCode, "spa");
}

TEST_F(SettingsTest, WrongTypesAndEmptyTextsGiveDefaults) {
  // Values are written straight into the hive to bypass SaveSettings and give each one the wrong
  // type or an empty text.
  registry::UpdateHive(registry::Hive::kCurrentUser, [](registry::Key& root) {
    registry::Key& key = root.Create(SettingsKey());
    key.SetString("window.height", "tall");     // text where an integer belongs
    key.SetInteger("font1", 3);                 // integer where a text belongs
    key.SetString("silcode", "");               // empty text
    // An integer 0 reads as false for a flag whose default is true.
    key.SetInteger("warnnonexistent", 0);
  });
  const TFlexelSettings s = LoadSettings();
  // A text where an integer belongs falls back to 600, an integer where a text belongs falls back
  // to the first default font, and empty text falls back to SPN.
  EXPECT_EQ(s.WindowHeight, 600);
  EXPECT_EQ(s.Fonts[0], "\"Arial\", 10, [], [clBlack]");
  EXPECT_EQ(s.SilCode, "SPN");
  EXPECT_FALSE(s.WarnNonExistent);
}

TEST_F(SettingsTest, AnUnreadableHiveNeverStopsLoading) {
  // A hive file that cannot be parsed still yields defaults, and loading does not throw.
  file::WriteFileWhole(registry::HivePath(registry::Hive::kCurrentUser), "not a hive\n[[[");
  const TFlexelSettings s = LoadSettings();
  EXPECT_EQ(s.WindowWidth, 800);
  EXPECT_EQ(s.SilCode, "SPN");
}

}  // namespace
}  // namespace flexel::desktop
