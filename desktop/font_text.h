#pragma once
// A font as the settings store it: "\"Arial\", 10, [Bold|Italic], [clRed]" (name in quotes, size
// in points, styles Bold, Italic, Underline, Strikeout joined by "|", colour as a name such as
// "clBlack" or "$00BBGGRR"), and as the CSS declarations of the style sheet.

#include <cstdint>
#include <string>

namespace flexel::desktop {

// Colour values are 0x00BBGGRR, as the stored texts write them.
struct TFontSpec {
  std::string Name = "Arial";
  int Size = 10;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikeout = false;
  std::uint32_t Color = 0;

  bool operator==(const TFontSpec&) const = default;
};

// "clBlack", "clRed", ... for the sixteen named colours, else "$00BBGGRR" (upper case).
[[nodiscard]] std::string ColorToString(std::uint32_t color);
// A colour name (any case) or a number ("$00FF0000", "255"). Throws ConvertError.
[[nodiscard]] std::uint32_t StringToColor(const std::string& text);

// Reads a font text into font (nothing when font is null); the empty text is the default
// "\"Arial\", 10, [], [clBlack]". Throws ConvertError for a text that cannot be read.
void FontFromText(const std::string& text, TFontSpec* font);
[[nodiscard]] std::string FontToText(const TFontSpec& font);
// The declarations of one style-sheet rule (empty for no font).
[[nodiscard]] std::string FontToCss(const TFontSpec* font);
[[nodiscard]] std::string CssFromFontText(const std::string& text);

}  // namespace flexel::desktop
