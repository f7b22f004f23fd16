#include "common/text_lines_utf16.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "platform/nls/nls.h"

namespace flexel {
namespace {

// Splits decoded UTF-8 text into lines; a break at the very end opens no further line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    std::size_t breakLength = 0;
    if (c == '\r') {
      breakLength = i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    } else if (c == '\n') {
      breakLength = 1;
    } else if (c == '\xE2' && text.substr(i, 3) == "\xE2\x80\xA8") {
      breakLength = 3;
    }
    if (breakLength == 0) {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    i += breakLength;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string_view UpToNul(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

}  // namespace

namespace {

// UTF-16 bytes (after the mark) decoded and split into lines in one pass, up to the first NUL
// code unit; an odd last byte is dropped. A surrogate pair is one code point, a lone surrogate
// U+FFFD.
std::vector<std::string> Utf16Lines(std::string_view bytes, bool bigEndian) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t i) -> char16_t {
    return static_cast<char16_t>(bigEndian ? (p[2 * i] << 8) | p[2 * i + 1]
                                           : p[2 * i] | (p[2 * i + 1] << 8));
  };
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t c = unit(i);
    breaks += c == u'\r' || c == u'\n' || c == 0x2028;
  }
  std::vector<std::string> lines;
  lines.reserve(breaks + 1);
  std::string line;
  bool open = false;  // text since the last break
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t c = unit(i);
    if (c == 0) break;
    if (c == u'\r' || c == u'\n' || c == 0x2028) {
      if (c == u'\r' && i + 1 < units && unit(i + 1) == u'\n') ++i;
      lines.push_back(std::move(line));
      line = std::string();
      open = false;
      continue;
    }
    if (!open) {
      // Room for the whole line at once: one byte a unit for most text, and a line of ASCII
      // taken in one go.
      std::size_t end = i;
      char16_t any = 0;
      for (char16_t u;
           end < units && (u = unit(end)) != 0 && u != u'\r' && u != u'\n' && u != 0x2028; ++end) {
        any |= u;
      }
      if (any < 0x80) {
        line.resize(end - i);
        for (std::size_t k = i; k < end; ++k) line[k - i] = static_cast<char>(unit(k));
        i = end - 1;
        open = true;
        continue;
      }
      line.reserve(end - i);
    }
    open = true;
    if (c < 0x80) {
      line.push_back(static_cast<char>(c));
      continue;
    }
    char32_t cp = c;
    if (U16_IS_LEAD(c) && i + 1 < units && U16_IS_TRAIL(unit(i + 1))) {
      cp = U16_GET_SUPPLEMENTARY(c, unit(i + 1));
      ++i;
    } else if (U16_IS_SURROGATE(c)) {
      cp = 0xFFFD;
    }
    nls::AppendUtf8(cp, line);
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::vector<std::string> LoadTextLines(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Lines(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16Lines(bytes.substr(2), true);
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    // A mark does not make the bytes after it valid UTF-8; what is not is legacy text.
    return SplitLines(nls::DecodeLegacy(UpToNul(bytes.substr(3))));
  }
  return SplitLines(nls::DecodeLegacy(UpToNul(bytes)));
}

std::string SaveTextLines(const std::vector<std::string>& lines) {
  std::size_t length = 2;
  for (const auto& line : lines) length += 2 * line.size() + 4;
  std::string bytes;
  bytes.reserve(length);  // every UTF-8 byte gives at most one UTF-16 unit
  bytes.append("\xFF\xFE", 2);
  auto put = [&bytes](char16_t unit) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  };
  for (const auto& line : lines) {
    const auto* s = reinterpret_cast<const uint8_t*>(line.data());
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n;) {
      if (s[i] < 0x80) {
        put(s[i++]);
        continue;
      }
      UChar32 c;
      U8_NEXT_OR_FFFD(s, i, n, c);
      if (c <= 0xFFFF) {
        put(static_cast<char16_t>(c));
      } else {
        put(U16_LEAD(c));
        put(U16_TRAIL(c));
      }
    }
    bytes.append("\r\0\n\0", 4);
  }
  return bytes;
}

}  // namespace flexel
