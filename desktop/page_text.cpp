/*
 * Text helpers for page writing. ReplaceIgnoringCase matches in UTF-32 so that case folding works
 * per code point. JoinLines builds the CR LF text that page files are written from.
 */
#include "desktop/page_text.h"

#include "common/flexel_strings.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

std::string EscapeHtml(std::string_view s) { return MarkupEscape(s); }

std::string ReplaceIgnoringCase(std::string_view s, std::string_view what, std::string_view with) {
  // The size check is in bytes; either case returns s unchanged.
  if (what.empty() || s.size() < what.size()) {
    return std::string(s);
  }
  const std::u32string text = nls::ToUtf32(s);
  std::u32string pattern = nls::ToUtf32(what);
  for (char32_t& c : pattern) c = nls::ToLowerChar(c);
  std::u32string lowered = text;
  // Lowering one code point into one keeps every position in lowered valid in text, so matches
  // found in one are copied from the other.
  for (char32_t& c : lowered) c = nls::ToLowerChar(c);
  const std::u32string replacement = nls::ToUtf32(with);
  std::u32string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = lowered.find(pattern); at != std::u32string::npos;
       at = lowered.find(pattern, from)) {
    result.append(text, from, at - from);
    result += replacement;
    // Searching resumes after the match, so matches do not overlap and the replacement is never
    // rescanned. "Gehen geht" with "GEH" and "x" gives "xen xt".
    from = at + pattern.size();
  }
  result.append(text, from, std::u32string::npos);
  return nls::ToUtf8(result);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  // The 2 per line reserves room for the CR LF that follows each one.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += kCrLf;
  }
  return text;
}

}  // namespace flexel::desktop
