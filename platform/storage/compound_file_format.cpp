/*
 * Validates and compares compound file element names. NameProblem rejects empty names, forbidden
 * characters, invalid UTF-8 and names over 31 UTF-16 units; CheckElementName turns a problem into
 * a thrown Error. UpperCodePoints and FoldKey build upper-cased forms used for case-insensitive
 * equality and as map keys. DirectoryCompare orders UTF-16 names by length first, then by
 * upper-cased code units.
 */
#include "platform/storage/compound_file_format.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "platform/core/error.h"
#include "platform/nls/nls.h"
#include "platform/storage/compound_file.h"

namespace flexel::storage {
namespace detail {
namespace {

// Returns a quoted description of the first forbidden character found, or nullptr when the name
// has none.
const char* ForbiddenCharacter(std::string_view name) noexcept {
  for (char c : name) {
    switch (c) {
      case '/':
        return "\"/\"";
      case '\\':
        return "\"\\\"";
      case ':':
        return "\":\"";
      case '!':
        return "\"!\"";
      case '\0':
        return "a NUL character";
      default:
        break;
    }
  }
  return nullptr;
}

}  // namespace

// Applies u_toupper to each code point on its own, with no multi-character mappings. Invalid UTF-8
// gives nothing.
std::optional<std::u32string> UpperCodePoints(std::string_view name) {
  std::u32string out;
  const auto* s = reinterpret_cast<const uint8_t*>(name.data());
  const int32_t length = static_cast<int32_t>(name.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return std::nullopt;
    out.push_back(static_cast<char32_t>(u_toupper(c)));
  }
  return out;
}

// ASCII names only have a to z raised, so "Foo" gives "FOO". Names that are not valid UTF-8 come
// back unchanged.
std::string FoldKey(std::string_view name) {
  if (std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; })) {
    std::string key(name);
    for (char& c : key) c = c >= 'a' && c <= 'z' ? char(c - 32) : c;
    return key;
  }
  const auto upper = UpperCodePoints(name);
  return upper ? nls::ToUtf8(*upper) : std::string(name);
}

// An empty result means the name is acceptable. Length is counted in UTF-16 units: a code point
// above U+FFFF counts 2, so 16 such characters (32 units) are too long.
std::string NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (const char* bad = ForbiddenCharacter(name)) return std::string("the name contains ") + bad;
  const auto* s = reinterpret_cast<const uint8_t*>(name.data());
  const int32_t length = static_cast<int32_t>(name.size());
  std::size_t units = 0;
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return "the name is not valid UTF-8";
    units += c > 0xFFFF ? 2 : 1;
  }
  if (units > kMaxElementNameLength) return "the name is longer than 31 characters";
  return {};
}

// A shorter name always sorts first, whatever its content. Surrogate units are compared raw
// because u_toupper applies to whole code points.
int DirectoryCompare(std::u16string_view a, std::u16string_view b) noexcept {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const auto ua = U16_IS_SURROGATE(a[i]) ? UChar32(a[i]) : u_toupper(a[i]);
    const auto ub = U16_IS_SURROGATE(b[i]) ? UChar32(b[i]) : u_toupper(b[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return 0;
}

}  // namespace detail

void CheckElementName(std::string_view name) {
  const std::string problem = detail::NameProblem(name);
  if (!problem.empty()) {
    throw Error("Cannot create element \"" + std::string(name) + "\": " + problem);
  }
}

bool IsValidElementName(std::string_view name) noexcept {
  try {
    return detail::NameProblem(name).empty();
  } catch (...) {  // only allocation can fail here
    return false;
  }
}

bool SameElementName(std::string_view a, std::string_view b) {
  // Exact equality is accepted before any case folding or UTF-8 checks.
  if (a == b) return true;
  const auto ua = detail::UpperCodePoints(a);
  const auto ub = detail::UpperCodePoints(b);
  return ua && ub && *ua == *ub;
}

}  // namespace flexel::storage
