/*
 * Renders a tense's forms text as plain cells, HTML cells, HTML tables and whole verb pages. The
 * forms text is rows each ended by "/", cells within a row split by tabs, and alternatives within
 * a cell split by ";"; an alternative may carry marker characters and a homonym-number prefix.
 * RenderCell is the common path: it enforces size limits, strips homonym numbers and markers, and
 * passes each alternative through the display or native step of a CellRendering. For HTML it wraps
 * each alternative in a span chosen by its markers. PageHTML fills "<flexel:{N}>" tags in a
 * template with tables from a callback, and LanguageInfoHTML writes a language's pictures to disk
 * beside the page that links them.
 */
#include "engine_xml/flexel_render.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "common/flexel_strings.h"
#include "engine_xml/flexel_transliterator.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"

namespace flexel::xml {
namespace {

// The marker's first byte is 0xC2, so the byte scans below test for '\xC2' alone; any cell holding
// that byte takes the slower path even when it is part of another character.
constexpr std::string_view kArchaicMarker = "\xC2\xBD";  // "½" in UTF-8
constexpr std::string_view kPageTagStart = "<flexel:{";
constexpr std::string_view kPageTagEnd = "}>";

// Rows are the texts before each "/"; text after the last "/" is no row.
std::vector<std::string_view> SplitRows(std::string_view forms) {
  std::vector<std::string_view> rows;
  std::size_t start = 0;
  // "a/b/c" gives rows "a" and "b"; the trailing "c" is dropped, which agrees with TenseRowCount
  // counting slashes.
  for (std::size_t slash = forms.find('/'); slash != std::string_view::npos;
       slash = forms.find('/', start)) {
    rows.push_back(forms.substr(start, slash - start));
    start = slash + 1;
  }
  return rows;
}

// Row from 1, below 1 meaning 1; a row past the last is empty.
std::string_view RowText(std::string_view forms, int row) {
  std::size_t start = 0;
  // Row 3 of "a/b/c/" skips two slashes, starts at "c" and ends at the third slash; a row with no
  // closing "/" comes back empty, as in SplitRows.
  for (int r = std::max(row, 1); r > 1; --r) {
    const std::size_t slash = forms.find('/', start);
    if (slash == std::string_view::npos) return {};
    start = slash + 1;
  }
  const std::size_t end = forms.find('/', start);
  if (end == std::string_view::npos) return {};
  return forms.substr(start, end - start);
}

std::string_view CellText(std::string_view row, int column) {
  if (column < 0) return {};
  std::size_t start = 0;
  // Columns count from 0: column 2 of "x\ty\tz" skips two tabs and yields "z". Too few tabs yield
  // an empty cell, and the last cell runs to the row's end.
  for (int c = column; c > 0; --c) {
    const std::size_t tab = row.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  const std::size_t end = row.find('\t', start);
  return row.substr(start, end == std::string_view::npos ? end : end - start);
}

std::string Position(int row, int column) {
  return " (row " + std::to_string(row) + ", column " + std::to_string(column) + ")";
}

void AppendStripped(std::string& out, std::string_view alternative) {
  // Most forms carry no marker at all; one look at each byte tells.
  const bool marked = std::any_of(alternative.begin(), alternative.end(), [](char c) {
    // A '\xC2' that does not begin the marker still sends the alternative through the loop, which
    // copies such bytes unchanged.
    return c == '_' || c == '*' || c == '+' || c == '\xC2';
  });
  if (!marked) {
    out += alternative;
    return;
  }
  out.reserve(out.size() + alternative.size());
  for (std::size_t i = 0; i < alternative.size(); ++i) {
    const char c = alternative[i];
    if (c == '_' || c == '*' || c == '+') continue;
    if (alternative.substr(i).starts_with(kArchaicMarker)) {
      // This skips the marker's second byte, and the loop's own increment skips the first.
      ++i;
      continue;
    }
    out.push_back(c);
  }
}

std::string Render(const std::function<std::string(std::string_view)>& step,
                   std::string_view text) {
  return step ? step(text) : std::string(text);
}

// Refuses a cell that holds what a form may not, before any of it is shown.
void CheckAlternatives(std::string_view cell, int row, int column) {
  // The ';' count is one less than the number of alternatives, so a cell is refused once it has
  // more than kMaxAlternatives alternatives.
  if (static_cast<std::size_t>(std::count(cell.begin(), cell.end(), ';')) >= kMaxAlternatives) {
    throw Error("Cell with more than " + std::to_string(kMaxAlternatives) + " alternatives" +
                Position(row, column));
  }
  // Bytes bound code points from above: most cells need no count.
  if (cell.size() <= kMaxAlternativeLength) return;
  for (std::size_t start = 0;;) {
    const std::size_t end = cell.find(';', start);
    // On the last alternative, end is npos and end - start wraps around, but substr clamps the
    // length to the remainder.
    const std::string_view alternative = cell.substr(start, end - start);
    if (nls::CodePointCount(alternative) > kMaxAlternativeLength) {
      throw Error("Alternative longer than " + std::to_string(kMaxAlternativeLength) +
                  " characters" + Position(row, column));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

// "2@haben" names the second homonym; only an integer before "@" is such a number.
std::string_view StripHomonymNumber(std::string_view alternative) {
  const std::size_t at = alternative.find('@');
  // "2@haben" gives "haben", while "@x" and "a2@x" are kept whole. Because at is above 0, the
  // number is never empty.
  if (at == std::string_view::npos || at == 0) return alternative;
  const std::string_view number = alternative.substr(0, at);
  const bool digits =
      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? alternative.substr(at + 1) : alternative;
}

// One cell, plain or in marker spans; row and column only name the cell in errors.
// A plain cell of one alternative without a marker, a homonym number or a "\" (most cells):
// shown as it stands where the display keeps plain text.
bool ShownAsItStands(std::string_view cell, const CellRendering& rendering) {
  // When a display step exists and may change plain text, every cell must pass through it.
  if (rendering.display && !rendering.displayKeepsPlainText) return false;
  if (cell.size() > kMaxAlternativeLength) return false;
  bool ascii = true;
  for (const char c : cell) {
    switch (c) {
      case ';':
      case '@':
      case '_':
      case '*':
      case '+':
      case '\\':
      case '\xC2':
        return false;
      default:
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        break;
    }
  }
  // Invalid UTF-8 goes the long way; there the step is applied, since unchanged also demands valid
  // UTF-8.
  return ascii || nls::IsValidUtf8(cell);
}

std::string RenderCell(std::string_view cell, int row, int column, const CellRendering& rendering,
                       bool html) {
  if (cell.empty()) return {};
  // HTML never takes the shortcut, because each alternative needs its span and escaping.
  if (!html && ShownAsItStands(cell, rendering)) return std::string(cell);
  bool native = false;
  // A leading pair of backslashes marks a native cell. In HTML its alternatives go through the
  // native step; in plain output the prefix is only removed and the display step is used.
  if (cell.starts_with("\\\\")) {
    cell.remove_prefix(2);
    native = html;  // the plain cell is always the display text
  }
  CheckAlternatives(cell, row, column);
  std::string out;
  std::string text;
  for (std::size_t start = 0;;) {
    const std::size_t end = cell.find(';', start);
    const std::string_view raw = cell.substr(start, end - start);
    if (start > 0) out += "; ";
    const std::string_view alternative = StripHomonymNumber(raw);
    text.clear();
    AppendStripped(text, alternative);
    const auto& step = native ? rendering.native : rendering.display;
    // Column 0 always gets the pronoun span. Elsewhere MarkerCode reads the alternative before its
    // markers are stripped, so they still decide the span.
    if (html) out += MarkerOpenTag(column == 0 ? kMarkerPronoun : MarkerCode(alternative));
    // The step is skipped when it is absent, or when it is a display step that keeps plain text
    // and this text has no backslash and is valid UTF-8.
    const bool unchanged =
        !step || (!native && rendering.displayKeepsPlainText &&
                  text.find('\\') == std::string::npos && nls::IsValidUtf8(text));
    if (html) {
      // Forms carry no markup of their own; a typed root could, and must show as text.
      AppendMarkupEscaped(out, unchanged ? text : step(text));
      out += kMarkerCloseTag;
    } else {
      out += unchanged ? text : step(text);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

CellRendering TransliteratedRendering(const TTransliterator& display, const TTransliterator& native,
                                      std::string imeTransducer) {
  CellRendering rendering;
  // Both lambdas hold display and native by reference, so the returned rendering must not outlive
  // those transliterators; the IME string is moved in and owned by the closure.
  rendering.display = [&display](std::string_view text) { return display.Transliterate(text); };
  rendering.displayKeepsPlainText = display.KeepsPlainText();
  rendering.native = [&native, ime = std::move(imeTransducer)](std::string_view text) {
    return RenderNative(text, ime, native);
  };
  return rendering;
}

std::string_view MarkerOpenTag(int code) {
  static constexpr std::array<std::string_view, 6> kTags = {
      "<span class=normal>",  "<span class=orto>",    "<span class=irregular>",
      "<span class=archaic>", "<span class=notused>", "<span class=pronoun>"};
  // at() throws std::out_of_range for any code outside the six tags.
  return kTags.at(static_cast<std::size_t>(code));
}

int MarkerCode(std::string_view alternative) noexcept {
  // With several markers, the largest of the marker constants found decides the code.
  int code = kMarkerNormal;
  for (std::size_t i = 0; i < alternative.size(); ++i) {
    switch (alternative[i]) {
      case '_':
        code = std::max(code, kMarkerNotUsed);
        break;
      case '*':
        code = std::max(code, kMarkerIrregular);
        break;
      case '+':
        code = std::max(code, kMarkerOrto);
        break;
      default:
        if (alternative.substr(i).starts_with(kArchaicMarker)) {
          code = std::max(code, kMarkerArchaic);
        }
        break;
    }
  }
  return code;
}

std::string StripMarkers(std::string_view alternative) {
  std::string out;
  AppendStripped(out, alternative);
  return out;
}

int TenseRowCount(std::string_view forms) noexcept {
  return static_cast<int>(std::count(forms.begin(), forms.end(), '/'));
}

int TenseColCount(std::string_view forms) noexcept {
  // This is the widest row among those ended by "/": "a\tb/c/" gives 2, and text without a "/"
  // gives 0.
  std::size_t columns = 0;
  std::size_t cells = 1;
  for (const char c : forms) {
    if (c == '\t') {
      ++cells;
    } else if (c == '/') {
      columns = std::max(columns, cells);
      cells = 1;
    }
  }
  return static_cast<int>(columns);
}

std::string TenseCell(std::string_view forms, int row, int column, const CellRendering& rendering) {
  // Row is clamped to 1 here as RowText clamps it, so error positions name the cell actually read.
  return RenderCell(CellText(RowText(forms, row), column), std::max(row, 1), column, rendering,
                    false);
}

std::string TenseCellHTML(std::string_view forms, int row, int column,
                          const CellRendering& rendering) {
  return RenderCell(CellText(RowText(forms, row), column), std::max(row, 1), column, rendering,
                    true);
}

std::string TenseTableHTML(std::string_view forms, const CellRendering& rendering) {
  const std::vector<std::string_view> rows = SplitRows(forms);
  const std::size_t columns = static_cast<std::size_t>(TenseColCount(forms));
  // With no complete row or no column, nothing is produced, not even an empty table.
  if (rows.empty() || columns == 0) return {};
  if (rows.size() * columns > kMaxTableCells) {
    throw Error("Tense table with " + std::to_string(rows.size() * columns) +
                " cells is too large");
  }
  std::string html = "<table cellspacing=0 cellpadding=0>";
  // Room for the markup of every cell and twice its text, so the table grows once or twice.
  html.reserve(64 + 2 * forms.size() + rows.size() * (8 + columns * 64));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view row = rows[r];
    html += "<tr>";
    std::size_t start = 0;
    bool more = true;  // cells left in the row
    // Rows with fewer cells than the widest are padded with empty cells. Once no tab is left, more
    // turns false, and start's wrap from npos + 1 to 0 is never read.
    for (std::size_t c = 0; c < columns; ++c) {
      html += "<td><p>";
      if (more) {
        const std::size_t tab = row.find('\t', start);
        const std::string_view cell =
            row.substr(start, tab == std::string_view::npos ? tab : tab - start);
        html += RenderCell(cell, static_cast<int>(r + 1), static_cast<int>(c), rendering, true);
        more = tab != std::string_view::npos;
        start = tab + 1;
      }
      // Every cell, filled or padded, ends with a non-breaking space.
      html += "&nbsp;</p></td>";
    }
    html += "<tr>\r\n";
  }
  html += "</table>";
  return html;
}

std::string PageHTML(std::string_view htmlTemplate,
                     const std::function<std::string(int)>& tenseTable) {
  std::map<int, std::string> tables;
  std::string page;
  std::size_t pos = 0;
  for (std::size_t at = htmlTemplate.find(kPageTagStart); at != std::string_view::npos;
       at = htmlTemplate.find(kPageTagStart, pos)) {
    const std::size_t digits = at + kPageTagStart.size();
    // Up to three digits are read, so "<flexel:{123}>" has length 3 and is refused rather than
    // matched as 12.
    std::size_t end = digits;
    while (end < htmlTemplate.size() && end - digits < 3 && htmlTemplate[end] >= '0' &&
           htmlTemplate[end] <= '9') {
      ++end;
    }
    const std::size_t length = end - digits;
    // Exactly how "%d" writes 0..99: one or two digits, no leading zero.
    const bool tag = (length == 1 || (length == 2 && htmlTemplate[digits] != '0')) &&
                     htmlTemplate.substr(end).starts_with(kPageTagEnd);
    if (!tag) {
      // For a non-tag, the text is copied through its '<' and the search resumes one byte later,
      // so each byte is copied once.
      page.append(htmlTemplate.substr(pos, at + 1 - pos));
      pos = at + 1;
      continue;
    }
    int tense = 0;
    for (std::size_t i = digits; i < end; ++i) tense = tense * 10 + (htmlTemplate[i] - '0');
    auto found = tables.find(tense);
    // A tense's table is built once, however many of its tags the template holds.
    if (found == tables.end()) found = tables.emplace(tense, tenseTable(tense)).first;
    page.append(htmlTemplate.substr(pos, at - pos));
    page += found->second;
    pos = end + kPageTagEnd.size();
    // The size is checked after each substitution; the limit is in bytes, and shifting by 20 gives
    // it in MB for the message.
    if (page.size() > kMaxPageBytes) {
      throw Error("Verb page larger than " + std::to_string(kMaxPageBytes >> 20) + " MB");
    }
  }
  page.append(htmlTemplate.substr(pos));
  return page;
}

std::string WordDisplayText(std::string_view word, const CellRendering& rendering) {
  const std::string display = Render(rendering.display, word);
  const std::string native = Render(rendering.native, word);
  // A native form is shown first, with the display form in parentheses, only when it is non-empty
  // and differs.
  if (!native.empty() && native != display) return native + " (" + display + ")";
  return display;
}

std::string PictureFileName(int index, std::string_view format) {
  std::string extension;
  for (const char c : format) {
    // At most 16 characters are kept: letters are lowercased, digits kept and anything else
    // dropped, so "JPEG" gives "jpeg" and "image/png" gives "imagepng".
    if (extension.size() == 16) break;
    if (c >= 'A' && c <= 'Z') {
      extension.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      extension.push_back(c);
    }
  }
  // Pictures of an unknown format are read as bitmaps.
  if (extension.empty()) extension = "bmp";
  return "xmlverb" + std::to_string(index) + "." + extension;
}

std::string LanguageInfoHTML(const std::vector<std::string>& extraInfoLines,
                             const std::vector<InfoPicture>& pictures,
                             const std::string& htmlDirectory) {
  std::string html;
  if (!extraInfoLines.empty()) {
    html += "<h2>Additional information</h2>";
    for (const std::string& line : extraInfoLines) {
      const std::size_t tab = line.find('\t');
      const std::string_view name = std::string_view(line).substr(0, tab);
      // A line without a tab is all name with empty text.
      const std::string_view text =
          tab == std::string::npos ? std::string_view() : std::string_view(line).substr(tab + 1);
      if (name == "Summary") continue;
      html += "<h3>";
      html += name;
      html += "</h3><p>";
      html += text;
      html += "</p>\r\n";
    }
    html += "<hr>";
  }
  if (!pictures.empty()) {
    html += "<h2>Images</h2>";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const std::string fileName = PictureFileName(static_cast<int>(i), pictures[i].format);
      // Pictures are extracted again whenever the page is made: no need to wait for the disk.
      file::WriteFileWhole(htmlDirectory + fileName, pictures[i].bytes, false);
      html += "<p><img src=\"" + fileName + "\"><br>" + pictures[i].description + "</p>";
    }
    html += "<hr>";
  }
  return html;
}

}  // namespace flexel::xml
