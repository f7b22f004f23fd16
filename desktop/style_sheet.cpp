/*
 * Fills the style-sheet template with CSS made from the seven font settings, or, in expert mode,
 * returns the stored CSS unchanged. StyleSheetText converts each font setting and replaces its
 * placeholder wherever it appears, ignoring case. GenerateStyleSheet reads the template only
 * outside expert mode and writes the result whole.
 */
#include "desktop/style_sheet.h"

#include "desktop/font_text.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

namespace {

// The template read is bounded at 4 MiB.
constexpr std::size_t kTemplateLimit = 4 * 1024 * 1024;

// Replaces every occurrence of placeholder (ASCII, any case) in text.
void ReplaceNoCase(std::string& text, const std::string& placeholder, const std::string& by) {
  // Each text byte is upper-cased and compared with the upper-cased placeholder, so "%font3%" and
  // "%FONT3%" both match; the match is byte-wise ASCII only.
  const std::string upper = nls::ToUpper(placeholder);
  std::size_t at = 0;
  while (at + placeholder.size() <= text.size()) {
    bool same = true;
    for (std::size_t i = 0; i < placeholder.size() && same; ++i) {
      same = std::toupper(static_cast<unsigned char>(text[at + i])) ==
             static_cast<unsigned char>(upper[i]);
    }
    if (same) {
      text.replace(at, placeholder.size(), by);
      // Scanning resumes after the inserted text, so a replacement that itself contains the
      // placeholder is not replaced again.
      at += by.size();
    } else {
      ++at;
    }
  }
}

}  // namespace

std::string StyleSheetText(const TFlexelSettings& settings, const std::string& templateText,
                           std::vector<std::string>* warnings) {
  if (settings.FontsExpertMode) return settings.FontsCSS;
  const TFlexelSettings defaults;
  std::string text = templateText;
  for (int n = 1; n <= 7; ++n) {
    const std::string& fontText = settings.Fonts[n - 1];
    std::string css;
    try {
      css = CssFromFontText(fontText);
    } catch (const Error& error) {
      // This call is outside the try, so if the default font text also fails, its error reaches
      // the caller.
      css = CssFromFontText(defaults.Fonts[n - 1]);
      if (warnings != nullptr) {
        warnings->push_back("The font setting \"font" + std::to_string(n) + "\" cannot be read (" +
                            error.what() + "); its default font is used.");
      }
    }
    // n runs from 1 to 7 for the placeholders, while Fonts is indexed from 0 to 6.
    ReplaceNoCase(text, "%FONT" + std::to_string(n) + "%", css);
  }
  return text;
}

void GenerateStyleSheet(const std::string& htmlDir, const TFlexelSettings& settings,
                        std::vector<std::string>* warnings) {
  const std::string templateText =
      settings.FontsExpertMode
          ? std::string()
          : file::ReadFileWhole(htmlDir + "style_template.css", kTemplateLimit);
  file::WriteFileWhole(htmlDir + "style.css", StyleSheetText(settings, templateText, warnings));
}

}  // namespace flexel::desktop
