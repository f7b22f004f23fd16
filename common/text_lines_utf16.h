#pragma once
// Text kept as a list of lines, as VLX text streams and project sources store it.

#include <string>
#include <string_view>
#include <vector>

namespace flexel {

// The lines of a text stream. The first bytes say the encoding: FF FE UTF-16 little endian,
// FE FF big endian, EF BB BF UTF-8, anything else legacy 8-bit text; the mark is not part of
// the first line. A line ends at CR LF, CR, LF or U+2028; a NUL ends the text.
[[nodiscard]] std::vector<std::string> LoadTextLines(std::string_view bytes);
// Lines as written: the mark FF FE, then UTF-16 little endian, every line followed by CR LF.
[[nodiscard]] std::string SaveTextLines(const std::vector<std::string>& lines);

}  // namespace flexel
