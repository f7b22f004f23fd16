/*
 * Implements the XMLaid conversions as plain string functions: a picture file becomes hexadecimal
 * text, and ImageItemXml or TextItemXml wraps that data, or a flattened text, in an item element
 * with escaped attributes.
 */
#include "constructor/xmlaid.h"

#include <algorithm>

#include "common/flexel_strings.h"
#include "constructor/project_source.h"
#include "constructor/text_helpers.h"
#include "platform/file/whole_file.h"

namespace flexel {

std::string FileToHex(const std::string& path) {
  if (!detail::FileExists(path)) return {};
  // Read whole, capped at kMaxXmlaidPictureBytes.
  const std::string bytes = file::ReadFileWhole(path, kMaxXmlaidPictureBytes);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The high nibble comes first: byte 175 gives 175 >> 4 = 10, which is 'A', then 175 & 15 = 15,
    // which is 'F', so "AF".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

bool IsFlagPicture(int width, int height, const std::string& path) {
  std::string extension = detail::ExtractFileExt(path);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
  return width == 20 && height == 14 && extension == ".BMP";
}

std::string EscapeXml(std::string_view text) { return MarkupEscape(text); }

std::string ImageItemXml(const std::string& imageFile, const std::string& data,
                         const std::string& description, bool flag) {
  // A flag item carries neither the format nor the description.
  if (flag) return "<item type=\"flag\">" + data + "</item>";
  std::string format = detail::ExtractFileExt(imageFile);
  // The leading dot is dropped: "pic.png" gives the format "png", and a file without an extension
  // gives an empty one.
  if (!format.empty()) format.erase(0, 1);
  return "<item format=\"" + EscapeXml(format) + "\" description=\"" + EscapeXml(description) +
         "\">" + data + "</item>";
}

std::string TextItemXml(const std::string& header, const std::string& text) {
  return "<item name=\"" + EscapeXml(header) + "\">" +
         EscapeXml(TProjectSource::FlattenSummary(text)) + "</item>";
}

}  // namespace flexel
