#pragma once
// XMLaid's conversions, free of any window: a picture file or a text turned into an XML item
// that the author pastes into an XML language extension. Every value is escaped, so the item
// can be pasted into a file the XML engine reads.

#include <cstddef>
#include <string>
#include <string_view>

namespace flexel {

// Larger pictures are refused rather than turned into hexadecimal text.
inline constexpr std::size_t kMaxXmlaidPictureBytes = 16u << 20;
inline constexpr std::string_view kFlagMessage =
    "Flag size must not differ from 20x14 pixels.\r\nFlag must be a bitmap file (BMP)";

// Every byte of the file as two upper-case hexadecimal digits; empty when the file does not
// exist. Throws FileError when it exists but cannot be read or is too large.
[[nodiscard]] std::string FileToHex(const std::string& path);
// A flag is a 20 by 14 picture in a ".BMP" file (extension compared in upper case).
[[nodiscard]] bool IsFlagPicture(int width, int height, const std::string& path);
// &, <, > and " as entities.
[[nodiscard]] std::string EscapeXml(std::string_view text);
// <item type="flag">data</item>, or <item format=".." description="..">data</item>; format is
// the extension of imageFile without its dot.
[[nodiscard]] std::string ImageItemXml(const std::string& imageFile, const std::string& data,
                                       const std::string& description, bool flag);
// <item name="header">text</item>: line breaks become one blank, then pairs of blanks one
// blank (one pass), then both are escaped.
[[nodiscard]] std::string TextItemXml(const std::string& header, const std::string& text);

}  // namespace flexel
