#pragma once
// "style.css", the one style sheet every page links: the template "style_template.css" with its
// placeholders %FONT1% .. %FONT7% filled from the font settings, or in expert mode the stored
// style-sheet text unchanged.

#include <string>
#include <vector>

#include "desktop/flexel_settings.h"

namespace flexel::desktop {

// The style sheet text. A font setting that cannot be read gives its default font, and a line
// saying so is added to warnings (when given). Placeholders match without regard to case.
[[nodiscard]] std::string StyleSheetText(const TFlexelSettings& settings,
                                         const std::string& templateText,
                                         std::vector<std::string>* warnings);

// Writes htmlDir + "style.css" (UTF-8) whole. The template is read from htmlDir +
// "style_template.css" unless expert mode is on. Throws FileError when the template cannot be
// read or the sheet cannot be written.
void GenerateStyleSheet(const std::string& htmlDir, const TFlexelSettings& settings,
                        std::vector<std::string>* warnings);

}  // namespace flexel::desktop
