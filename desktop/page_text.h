#pragma once
// Text helpers shared by the desktop's page writers: HTML escaping of what a person typed,
// replacement without regard to case, and the CR LF lines every page file is made of.

#include <string>
#include <string_view>
#include <vector>

namespace flexel::desktop {

inline constexpr std::string_view kCrLf = "\r\n";

// s as HTML text: "&", "<", ">" and the double quote become entities.
[[nodiscard]] std::string EscapeHtml(std::string_view s);
// Every occurrence of what in s, compared code point by code point without regard to case,
// replaced by with. An empty what changes nothing.
[[nodiscard]] std::string ReplaceIgnoringCase(std::string_view s, std::string_view what,
                                              std::string_view with);
// Each line followed by CR LF, as a page file holds them.
[[nodiscard]] std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace flexel::desktop
