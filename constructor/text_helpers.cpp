#include "constructor/text_helpers.h"

#include <cstring>
#include <filesystem>

namespace flexel::detail {

namespace {

// Tag and attribute names are ASCII, so letter case is ignored the ASCII way.
constexpr char AsciiUpper(char c) noexcept { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// Projects made elsewhere may separate folders by "\" as well as "/".
std::size_t NameStart(std::string_view path) {
  const std::size_t at = path.find_last_of("/\\");
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from) {
  if (what.empty() || text.size() < what.size()) return std::string_view::npos;
  const char upper = AsciiUpper(what[0]);
  const char lower = upper >= 'A' && upper <= 'Z' ? char(upper + 32) : upper;
  const std::size_t last = text.size() - what.size();
  for (std::size_t i = from; i <= last; ++i) {
    // Candidates are found by the first character alone (memchr when it has no case).
    if (upper == lower) {
      const void* hit = std::memchr(text.data() + i, upper, last - i + 1);
      if (!hit) return std::string_view::npos;
      i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    } else if (text[i] != upper && text[i] != lower) {
      continue;
    }
    std::size_t k = 1;
    while (k < what.size() && AsciiUpper(text[i + k]) == AsciiUpper(what[k])) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view what) {
  return FindNoCase(text, what) != std::string_view::npos;
}

bool IsPictureTag(std::string_view text) {
  return ContainsNoCase(text, "<IMG") || ContainsNoCase(text, "<EMBED");
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool FileExists(const std::string& path) {
  std::error_code error;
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
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

}  // namespace flexel::detail
