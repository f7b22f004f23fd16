/*
 * Splits paths into folder, name and extension with "/" and "\" treated alike, replaces every
 * occurrence of a substring, and tests for a regular file. All three path helpers find where the
 * name starts through NameStart.
 */
#include "constructor/text_helpers.h"

#include <cstring>
#include <filesystem>

namespace flexel::detail {

namespace {

// Projects made elsewhere may separate folders by "\" as well as "/".
std::size_t NameStart(std::string_view path) {
  const std::size_t at = path.find_last_of("/\\");
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  // The search resumes after the inserted text, so a replacement that contains from (for example
  // "a" to "aa") is not scanned again and the loop still ends.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, NameStart(path)));
}

std::string ExtractFileExt(std::string_view path) {
  const std::string_view name = path.substr(NameStart(path));
  // Only the name is searched, so a dot in a folder ("a.b/c") gives "", and "x.tar.gz" gives ".gz"
  // with its dot.
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

}  // namespace flexel::detail
