/*
 * Checks the conversion between a font's one-line text form and TFontSpec. That text is a quoted
 * name, a size, bracketed style flags and a bracketed colour. Also covered are the colour name and
 * number helpers, the CSS written for a font, and how StyleSheetText and GenerateStyleSheet build
 * a style sheet from TFlexelSettings. Round-trip cases read text into a spec and write it back, so
 * both directions must agree on spacing, flag order and colour form. Failure cases check the
 * ConvertError reason and that the target spec keeps its old value.
 */
#include "desktop/font_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "desktop/style_sheet.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "tests/expect_message.h"

namespace flexel::desktop {
namespace {

// One round-trip case: name becomes the test-name suffix, and text must both parse to font and be
// produced from it exactly.
struct RoundTrip {
  const char* name;
  const char* text;
  // Filled as name, size, four style flags and colour; the Purple case shows the third flag is
  // Underline.
  TFontSpec font;
};

class FontTextRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(FontTextRoundTrip, ReadsAndWritesBackUnchanged) {
  TFontSpec font;
  // Starting from a different name shows that FontFromText overwrites the name rather than leaving
  // a default that happens to match.
  font.Name = "Other";
  FontFromText(GetParam().text, &font);
  EXPECT_EQ(font, GetParam().font);
  // Writing back must reproduce the input character for character, which fixes the spacing, the
  // flag order Bold|Italic|Underline|Strikeout and that named colours such as clRed come back as
  // names.
  EXPECT_EQ(FontToText(font), GetParam().text);
}

// Colours hold red in the lowest byte: clRed is 0x0000FF, clPurple is 0x800080, and the hex text
// $00123456 reads as 0x123456.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontTextRoundTrip,
    testing::Values(
        RoundTrip{"Default", "\"Arial\", 10, [], [clBlack]", {"Arial", 10, false, false, false, false, 0}},
        RoundTrip{"BoldItalicRed", "\"Arial\", 10, [Bold|Italic], [clRed]",
                  {"Arial", 10, true, true, false, false, 0x0000FF}},
        RoundTrip{"AllStylesHexColour", "\"Noto Sans\", 14, [Bold|Italic|Underline|Strikeout], [$00123456]",
                  {"Noto Sans", 14, true, true, true, true, 0x123456}},
        RoundTrip{"Purple", "\"Times\", 8, [Underline], [clPurple]",
                  {"Times", 8, false, false, true, false, 0x800080}}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// Empty text resets every field to the TFontSpec default, wiping the Size of 30 set before.
TEST(FontText, EmptyTextIsTheDefaultAndNoFontIsIgnored) {
  TFontSpec font;
  font.Size = 30;
  FontFromText("", &font);
  EXPECT_EQ(font, TFontSpec{});
  // Nothing to compare here: the call only has to return normally when given a null font pointer.
  FontFromText("\"Arial\", 10, [], [clBlack]", nullptr);
}

// Names are matched in any case, as CLBLUE shows; a colour with no name is written as $ and eight
// hex digits.
TEST(FontText, ColourNamesAndNumbers) {
  EXPECT_EQ(ColorToString(0x808080), "clGray");
  EXPECT_EQ(ColorToString(0x00ABCDEF), "$00ABCDEF");
  EXPECT_EQ(StringToColor("CLBLUE"), 0xFF0000u);
  EXPECT_EQ(StringToColor("$0000FF00"), 0x00FF00u);
}

// The quoted reason is the piece that failed: the whole text when its layout is wrong, the size
// token, or a colour token that is no known name and then fails as an integer.
TEST(FontText, UnreadableTextsFailWithTheirReason) {
  TFontSpec font;
  EXPECT_THROW_MSG(FontFromText("Arial 10", &font), ConvertError,
                   "'Arial 10' is not a valid font text");
  EXPECT_THROW_MSG(FontFromText("\"Arial\", ten, [], [clBlack]", &font), ConvertError,
                   "'ten' is not a valid integer value");
  EXPECT_THROW_MSG(FontFromText("\"Arial\", 10, [], [clPink]", &font), ConvertError,
                   "'clPink' is not a valid integer value");
  EXPECT_EQ(font, TFontSpec{});  // a failed read leaves the font as it was
}

// Lines end in CRLF with mixed indentation, and the colour is written #RRGGBB, so 0x0000FF becomes
// #FF0000 and 0x123456 becomes #563412. font-style appears only for italic, text-decoration joins
// underline and line-through or reads none, and a null font gives an empty string.
TEST(FontCss, ExactLines) {
  EXPECT_EQ(FontToCss(nullptr), "");
  TFontSpec red{"Arial", 10, false, false, false, false, 0x0000FF};
  EXPECT_EQ(FontToCss(&red),
            "\tfont-family: Arial;\r\n\tfont-size: 10pt;\r\ncolor:#FF0000;\r\n"
            "  font-weight: normal;\r\n  text-decoration:none;");
  TFontSpec all{"Noto Sans", 12, true, true, true, true, 0x123456};
  EXPECT_EQ(FontToCss(&all),
            "\tfont-family: Noto Sans;\r\n\tfont-size: 12pt;\r\ncolor:#563412;\r\n"
            "  font-weight: bold;\r\n  font-style: italic;\r\n"
            "  text-decoration: underline line-through;");
  // CssFromFontText parses first, so Strikeout alone gives line-through and clBlack gives #000000.
  EXPECT_EQ(CssFromFontText("\"Arial\", 10, [Strikeout], [clBlack]"),
            "\tfont-family: Arial;\r\n\tfont-size: 10pt;\r\ncolor:#000000;\r\n"
            "  font-weight: normal;\r\n  text-decoration: line-through;");
}

// Placeholder numbers are one-based, so %font2% takes Fonts[1] and %FONT7% Fonts[6], and every
// occurrence is replaced, not only the first.
TEST(StyleSheet, PlaceholdersInAnyCaseTakeTheirFonts) {
  TFlexelSettings settings;
  settings.Fonts[1] = "\"Arial\", 11, [], [clRed]";
  const std::string sheet =
      StyleSheetText(settings, ".irregular {\n%font2%\n}\nP {%FONT7%}\n%Font2%", nullptr);
  const std::string font2 = CssFromFontText(settings.Fonts[1]);
  EXPECT_EQ(sheet, ".irregular {\n" + font2 + "\n}\nP {" + CssFromFontText(settings.Fonts[6]) +
                       "}\n" + font2);
}

// In expert mode the stored FontsCSS replaces the template outright, so %FONT1% is not expanded.
TEST(StyleSheet, ExpertModeTakesTheStoredTextAndReadsNoTemplate) {
  TFlexelSettings settings;
  settings.FontsExpertMode = true;
  settings.FontsCSS = "body { color: red }";
  EXPECT_EQ(StyleSheetText(settings, "%FONT1%", nullptr), "body { color: red }");
  // No template in this folder: expert mode does not look for it.
  const std::string dir = testing::TempDir() + "/expert-style/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The folder was just emptied, so success shows expert mode writes style.css without a template;
  // turning expert mode off makes the same call throw FileError.
  GenerateStyleSheet(dir, settings, nullptr);
  EXPECT_EQ(file::ReadFileWhole(dir + "style.css", 1000), "body { color: red }");
  settings.FontsExpertMode = false;
  EXPECT_THROW(GenerateStyleSheet(dir, settings, nullptr), FileError);
}

// An unreadable slot takes the CSS of the same slot in a fresh TFlexelSettings, and a single
// warning names it as font2 with the ConvertError reason; the readable Fonts[2] adds no warning.
TEST(StyleSheet, AnUnreadableFontFallsBackToItsDefaultAndSaysSo) {
  TFlexelSettings settings;
  settings.Fonts[1] = "\"Arial\", 10, [Bold], [notacolour]";
  std::vector<std::string> warnings;
  const std::string sheet = StyleSheetText(settings, "%FONT2%|%FONT3%", &warnings);
  EXPECT_EQ(sheet, CssFromFontText(TFlexelSettings().Fonts[1]) + "|" +
                       CssFromFontText(settings.Fonts[2]));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "The font setting \"font2\" cannot be read ('notacolour' is not a valid integer "
            "value); its default font is used.");
}

}  // namespace
}  // namespace flexel::desktop
