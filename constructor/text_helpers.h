#pragma once
// Text and path helpers of the constructor's picture handling, shared by the compiler and the
// editing of pages (the search without case of tags is common's FindNoCase).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace flexel::detail {

[[nodiscard]] std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
[[nodiscard]] bool FileExists(const std::string& path);
// The parts of a path; "/" and "\" both separate folders.
[[nodiscard]] std::string ExtractFileName(std::string_view path);
[[nodiscard]] std::string ExtractFilePath(std::string_view path);
[[nodiscard]] std::string ExtractFileExt(std::string_view path);

}  // namespace flexel::detail
