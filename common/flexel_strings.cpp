/*
 * Splits, counts, searches and escapes the delimited record lines. It works on UTF-8 bytes and
 * decodes to code points only where a position or count is returned (LastPos, RightStr). The ";"
 * functions reuse the "/" ones on a "/"-terminated copy, and HasPictureTag rests on
 * ContainsNoCase, which rests on FindNoCase.
 */
#include "common/flexel_strings.h"

#include <cstdint>
#include <cstring>

#include "platform/nls/nls.h"

namespace flexel {

// UTF-8 is self-synchronising: a byte search for valid UTF-8 text only finds whole code
// points, so the functions below search bytes and count code points only where a position or
// length is part of the result.

std::string Field(int k, std::string_view d, std::string_view s) {
  // An empty separator never occurs.
  for (int i = 0; i < k; ++i) {
    // An empty separator finds nothing, so field 0 is then the whole text and any later field is
    // empty. Field(1, "\t", "a\tb\tc") skips "a\t" and returns "b".
    const std::size_t at = d.empty() ? std::string_view::npos : s.find(d);
    if (at == std::string_view::npos) {
      return {};
    }
    s.remove_prefix(at + d.size());
  }
  const std::size_t end = d.empty() ? std::string_view::npos : s.find(d);
  return std::string(s.substr(0, end));
}

// Each pass drops one item with its "/", so an n of 1 or below reads the first item.
// SlashItem("ab/cd", 2) is empty because "cd" has no closing slash.
std::string SlashItem(std::string_view s, int n) {
  for (int i = 1; i < n; ++i) {
    const std::size_t at = s.find('/');
    if (at == std::string_view::npos) {
      return {};
    }
    s.remove_prefix(at + 1);
  }
  const std::size_t end = s.find('/');
  if (end == std::string_view::npos) {
    return {};
  }
  return std::string(s.substr(0, end));
}

int SlashCount(std::string_view s) noexcept {
  int count = 0;
  for (char c : s) {
    count += c == '/' ? 1 : 0;
  }
  return count;
}

int LastPos(std::string_view t, std::string_view s) {
  if (t.empty()) {
    return 0;
  }
  const std::size_t at = s.rfind(t);
  if (at == std::string_view::npos) {
    return 0;
  }
  // The byte offset becomes a code-point count before the shift to 1-based: in "äb" (three bytes)
  // "b" sits at byte 2, and the result is 2.
  return static_cast<int>(nls::CodePointCount(s.substr(0, at))) + 1;
}

std::string ReplaceLast(std::string_view s, std::string_view oldText, std::string_view newText) {
  std::string result(s);
  // An empty old text counts as found at the end, so the new text is appended.
  if (oldText.empty()) {
    result.append(newText);
    return result;
  }
  const std::size_t at = s.rfind(oldText);
  if (at != std::string_view::npos) {
    result.replace(at, oldText.size(), newText);
  }
  return result;
}

namespace {

std::string SemicolonsAsSlashes(std::string_view s) {
  std::string list(s);
  for (char& c : list) {
    if (c == ';') {
      c = '/';
    }
  }
  // The added slash terminates the last item, so "a;b" reads as "a/b/" with two items, and an
  // empty text counts as one empty item.
  list.push_back('/');
  return list;
}

}  // namespace

std::string SemicolonItem(std::string_view s, int n) {
  return SlashItem(SemicolonsAsSlashes(s), n);
}

int SemicolonCount(std::string_view s) { return SlashCount(SemicolonsAsSlashes(s)); }

bool Between(std::string_view s, char32_t open, char32_t close, std::string& inner) {
  inner.clear();
  const std::string openText = nls::ToUtf8(open);
  const std::string closeText = nls::ToUtf8(close);
  const std::size_t openAt = s.find(openText);
  const std::size_t closeAt = s.find(closeText);
  // Both searches start at the beginning, so when the first close comes before the first open
  // there is no second try: "a)(b)" gives false.
  if (openAt == std::string_view::npos || closeAt == std::string_view::npos || openAt >= closeAt) {
    return false;
  }
  const std::size_t innerStart = openAt + openText.size();
  inner.assign(s.substr(innerStart, closeAt - innerStart));
  return true;
}

std::string RemoveBetween(std::string_view s, std::string_view open, std::string_view close) {
  // The group Between finds, with open and close as whole texts; its first occurrence starts at
  // the first open.
  if (open.empty() || close.empty()) {
    return std::string(s);
  }
  const std::size_t openAt = s.find(open);
  const std::size_t closeAt = s.find(close);
  if (openAt == std::string_view::npos || closeAt == std::string_view::npos ||
      closeAt < openAt + open.size()) {
    return std::string(s);
  }
  std::string result(s);
  result.erase(openAt, closeAt + close.size() - openAt);
  return result;
}

int LetterValue(std::string_view s) noexcept {
  if (s.empty()) {
    return -1;
  }
  const char c = s.front();
  if (c == '_') {
    return 0;
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a' + 1;
  }
  return -1;
}

int CodeIndex(std::string_view s) noexcept {
  // Every letter is ASCII, so a byte length of 3..5 is also the character count of a valid code.
  if (s.size() < 3 || s.size() > 5) {
    return -1;
  }
  std::int64_t index = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const int value = LetterValue(s.substr(i));
    // Anything outside "_a".."z" would alias another code's number.
    if (value < 0) {
      return -1;
    }
    // Base 27 with "_" as 0 and a..z as 1..26: "abc" is 1*729 + 2*27 + 3 = 786. Five letters stay
    // below 27^5, within int.
    index = index * 27 + value;
  }
  return static_cast<int>(index);
}

std::string RightStr(std::string_view s, int n) {
  if (n <= 0) {
    return {};
  }
  // The count is in code points, so the text is decoded first. RightStr("äbc", 2) is "bc", and an
  // n at or above the length returns s unchanged.
  const std::u32string chars = nls::ToUtf32(s);
  const std::size_t count = static_cast<std::size_t>(n);
  if (count >= chars.size()) {
    return std::string(s);
  }
  return nls::ToUtf8(std::u32string_view(chars).substr(chars.size() - count));
}

int HexToInt(std::string_view s) noexcept {
  // An odd number of digits or any non-hex character gives 0, as does the empty text; "1F" gives
  // 31.
  if (s.size() % 2 != 0) {
    return 0;
  }
  // More than eight digits keep the low 32 bits, as a machine word would.
  std::uint32_t value = 0;
  for (char c : s) {
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      return 0;
    }
    value = (value << 4) | digit;
  }
  return static_cast<int>(value);
}

// Unlike AppendMarkupEscaped, "&" passes through unchanged, so entities already in s stay as
// written.
std::string HtmlEscape(std::string_view s) {
  std::string result;
  result.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '<':
        result += "&lt;";
        break;
      case '>':
        result += "&gt;";
        break;
      case '"':
        result += "&quot;";
        break;
      default:
        result.push_back(c);
    }
  }
  return result;
}

void AppendMarkupEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end, while LF CR or CR CR end two lines. "a\r\nb\n"
    // gives {"a", "b"}, with no empty line after the last end.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string MarkupEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendMarkupEscaped(out, text);
  return out;
}

namespace {

constexpr char AsciiUpper(char c) noexcept { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from) {
  if (what.empty() || text.size() < what.size()) return std::string_view::npos;
  const char upper = AsciiUpper(what[0]);
  // Both cases of the first character are prepared, so candidates are found by plain byte
  // compares. For a non-letter both are the same byte.
  const char lower = upper >= 'A' && upper <= 'Z' ? char(upper + 32) : upper;
  // last is the final start position that leaves room for what. A from beyond it returns npos
  // without a pass.
  const std::size_t last = text.size() - what.size();
  for (std::size_t i = from; i <= last; ++i) {
    // Candidates are found by the first character alone (memchr when it has no case).
    if (upper == lower) {
      const void* hit = std::memchr(text.data() + i, upper, last - i + 1);
      if (!hit) return std::string_view::npos;
      // memchr scans only up to last. After a failed candidate the loop's ++i moves past it, so
      // the next scan starts one byte later.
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

bool HasPictureTag(std::string_view text) {
  return ContainsNoCase(text, "<IMG") || ContainsNoCase(text, "<EMBED");
}

}  // namespace flexel
