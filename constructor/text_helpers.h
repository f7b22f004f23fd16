#pragma once
// Text helpers of the constructor's picture handling, shared by the compiler and the editing of
// pages. Tag and attribute names are ASCII, so letter case is ignored the ASCII way.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace flexel::detail {

[[nodiscard]] std::size_t FindNoCase(std::string_view text, std::string_view what,
                                     std::size_t from = 0);
[[nodiscard]] bool ContainsNoCase(std::string_view text, std::string_view what);
// Whether text holds an IMG or EMBED start tag.
[[nodiscard]] bool IsPictureTag(std::string_view text);
[[nodiscard]] std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
[[nodiscard]] bool FileExists(const std::string& path);
// The parts of a path; "/" and "\" both separate folders.
[[nodiscard]] std::string ExtractFileName(std::string_view path);
[[nodiscard]] std::string ExtractFilePath(std::string_view path);
[[nodiscard]] std::string ExtractFileExt(std::string_view path);

}  // namespace flexel::detail
