/*
 * Converts a font between the stored settings text, a TFontSpec and CSS declarations, and converts
 * a colour between its cl name and a "$" hex number. FontFromText cuts the text at commas into
 * name, size, styles and colour. It fills a local spec and assigns it to the target only at the
 * end, so a throw at any step leaves the target as it was. FontToText writes the same layout back,
 * and CssFromFontText chains FontFromText with FontToCss.
 */
#include "desktop/font_text.h"

#include <cstdio>
#include <string_view>

#include "platform/core/error.h"
#include "platform/core/integer_text.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t value;
};

// Sixteen names with distinct values in 0x00BBGGRR order, so clRed is 0x0000FF and clBlue
// 0xFF0000. Both lookups scan the table from the start and take the first match.
constexpr NamedColor kColors[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080},  {"clNavy", 0x800000},   {"clPurple", 0x800080},
    {"clTeal", 0x808000},   {"clGray", 0x808080},   {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},    {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
};

ConvertError BadFontText(const std::string& text) {
  return ConvertError("'" + text + "' is not a valid font text");
}

}  // namespace

std::string ColorToString(std::uint32_t color) {
  for (const NamedColor& named : kColors) {
    if (named.value == color) return std::string(named.name);
  }
  char text[16];
  // Eight upper-case hex digits, zero-padded: 0x123456 becomes "$00123456", ten bytes with the
  // terminator.
  std::snprintf(text, sizeof text, "$%.8X", color);
  return text;
}

std::uint32_t StringToColor(const std::string& text) {
  // Both sides are lowered, so "CLRED" finds clRed. Text that names no colour goes to StrToInt,
  // and the cast keeps its bits.
  const std::string lower = nls::ToLower(text);
  for (const NamedColor& named : kColors) {
    if (nls::ToLower(named.name) == lower) return named.value;
  }
  return static_cast<std::uint32_t>(StrToInt(text));
}

void FontFromText(const std::string& given, TFontSpec* font) {
  if (font == nullptr) return;
  const std::string text = given.empty() ? std::string("\"Arial\", 10, [], [clBlack]") : given;
  // "\"name\", size, [styles], [colour]": each part sits between fixed marks.
  const std::size_t nameEnd = text.find(',');
  // Tracing "\"Arial\", 10, [Bold|Italic], [clRed]": the first comma is at 7, so the name is
  // characters 1 to 5, "Arial". sizeText skips the space after the next comma and gives "10".
  // styles becomes "|Bold|Italic" and colorText "clRed". The length guards keep every substr count
  // from going negative.
  if (nameEnd == std::string::npos || nameEnd < 2) throw BadFontText(text);
  std::string rest = text.substr(nameEnd + 1);
  const std::size_t sizeEnd = rest.find(',');
  if (sizeEnd == std::string::npos || sizeEnd < 1) throw BadFontText(text);
  const std::string sizeText = rest.substr(1, sizeEnd - 1);
  rest.erase(0, sizeEnd + 1);
  const std::size_t stylesEnd = rest.find(',');
  if (stylesEnd == std::string::npos || stylesEnd < 3 || rest.size() < 3) throw BadFontText(text);
  // The leading bar lets every style, the first included, be found as "|Name".
  const std::string styles = "|" + rest.substr(2, stylesEnd - 3);
  rest.erase(0, stylesEnd + 1);
  if (rest.size() < 3) throw BadFontText(text);
  const std::string colorText = rest.substr(2, rest.size() - 3);

  TFontSpec read;
  read.Name = text.substr(1, nameEnd - 2);
  read.Size = StrToInt(sizeText);
  read.Color = StringToColor(colorText);
  read.Bold = styles.find("|Bold") != std::string::npos;
  read.Italic = styles.find("|Italic") != std::string::npos;
  read.Underline = styles.find("|Underline") != std::string::npos;
  read.Strikeout = styles.find("|Strikeout") != std::string::npos;
  *font = std::move(read);
}

std::string FontToText(const TFontSpec& font) {
  std::string styles;
  const auto add = [&styles](bool on, const char* name) {
    if (!on) return;
    // Bars go only between names, so Bold and Underline give "Bold|Underline", and no style gives
    // "[]".
    if (!styles.empty()) styles += '|';
    styles += name;
  };
  add(font.Bold, "Bold");
  add(font.Italic, "Italic");
  add(font.Underline, "Underline");
  add(font.Strikeout, "Strikeout");
  return "\"" + font.Name + "\", " + std::to_string(font.Size) + ", [" + styles + "], [" +
         ColorToString(font.Color) + "]";
}

std::string FontToCss(const TFontSpec* font) {
  if (font == nullptr) return {};
  std::string css = "\tfont-family: " + font->Name + ";\r\n";
  css += "\tfont-size: " + std::to_string(font->Size) + "pt;\r\n";
  char color[32];
  // Bytes are swapped from 0x00BBGGRR to #RRGGBB: clRed, 0x0000FF, gives "#FF0000".
  std::snprintf(color, sizeof color, "color:#%.2X%.2X%.2X;\r\n", font->Color & 0xFF,
                (font->Color >> 8) & 0xFF, (font->Color >> 16) & 0xFF);
  css += color;
  css += font->Bold ? "  font-weight: bold;\r\n" : "  font-weight: normal;\r\n";
  if (font->Italic) css += "  font-style: italic;\r\n";
  if (font->Underline || font->Strikeout) {
    std::string decoration;
    if (font->Underline) decoration += " underline";
    if (font->Strikeout) decoration += " line-through";
    css += "  text-decoration:" + decoration + ";";
  } else {
    css += "  text-decoration:none;";
  }
  return css;
}

std::string CssFromFontText(const std::string& text) {
  TFontSpec font;
  FontFromText(text, &font);
  return FontToCss(&font);
}

}  // namespace flexel::desktop
