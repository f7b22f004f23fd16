#pragma once
// Field and list access in delimited text: the TAB-, "/"-, "|"- and ";"-separated record lines
// in which the engines keep their derived tables. Positions and counts are in code points.

#include <string>
#include <string_view>
#include <vector>

namespace flexel {

// Field k (from 0) of s separated by d; the empty text when s has fewer than k separators.
[[nodiscard]] std::string Field(int k, std::string_view d, std::string_view s);
// Item n (from 1; below 1 means 1) of a "/"-terminated list; an unterminated item is empty.
[[nodiscard]] std::string SlashItem(std::string_view s, int n);
[[nodiscard]] int SlashCount(std::string_view s) noexcept;
// Code-point position (from 1) of the last occurrence of t in s, 0 when none.
[[nodiscard]] int LastPos(std::string_view t, std::string_view s);
[[nodiscard]] std::string ReplaceLast(std::string_view s, std::string_view oldText,
                                      std::string_view newText);
[[nodiscard]] std::string SemicolonItem(std::string_view s, int n);
[[nodiscard]] int SemicolonCount(std::string_view s);
// The text between the first open and the first close after it, when open comes before the
// first close.
[[nodiscard]] bool Between(std::string_view s, char32_t open, char32_t close, std::string& inner);
// s without open + inner text + close when open occurs before the first close; otherwise s.
[[nodiscard]] std::string RemoveBetween(std::string_view s, std::string_view open,
                                        std::string_view close);
[[nodiscard]] int LetterValue(std::string_view s) noexcept;
[[nodiscard]] int CodeIndex(std::string_view s) noexcept;
[[nodiscard]] std::string RightStr(std::string_view s, int n);
[[nodiscard]] int HexToInt(std::string_view s) noexcept;
[[nodiscard]] std::string HtmlEscape(std::string_view s);
// Text put into HTML or XML as text: "&" (first, so a typed entity shows as typed), "<", ">"
// and the double quote escaped.
void AppendMarkupEscaped(std::string& out, std::string_view text);
// The lines of a text ended by CR LF, LF or CR; a last line without an end still counts, an
// empty text has none.
[[nodiscard]] std::vector<std::string> SplitTextLines(std::string_view text);
[[nodiscard]] std::string MarkupEscape(std::string_view text);
// Tag and attribute names are ASCII, so their letter case is ignored the ASCII way: only a-z
// and A-Z match across case, every other byte (UTF-8 included) only itself. The first position
// at or after from where what occurs in text; npos when it does not, or when what is empty.
[[nodiscard]] std::size_t FindNoCase(std::string_view text, std::string_view what,
                                     std::size_t from = 0);
[[nodiscard]] bool ContainsNoCase(std::string_view text, std::string_view what);
// Whether text holds an IMG or EMBED start tag (the pictures of a page).
[[nodiscard]] bool HasPictureTag(std::string_view text);

}  // namespace flexel
