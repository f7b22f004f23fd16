/*
 * Reads the engine's class of each alternative from a cell's HTML spans and renders these marks
 * either as JSON names or, in text tables, as a sign or a terminal colour per alternative.
 * MarkedTables records in m_seen which of the four shown marks it drew, so TakeLegend can name
 * just those and reset them. Append must therefore run before TakeLegend for the legend to cover
 * its tables. Normal and pronoun marks are carried along but never drawn.
 */
#include "cli/form_marks.h"

#include <array>
#include <cstddef>

#include "cli/cli.h"
#include "cli/json_writer.h"
#include "platform/automation/client.h"

namespace flexel::cli {

namespace {

// Display data of one mark; kShownMarks holds an entry for each of the four shown marks, and
// normal and pronoun have none.
struct MarkLook {
  FormMark mark;
  std::string_view name;   // the engine's class
  std::string_view sign;   // after the form in plain text
  std::string_view color;  // SGR parameters on a terminal
  std::string_view meaning;
};

// The four marks a learner is shown, in the order of the legend.
constexpr std::array<MarkLook, 4> kShownMarks{{
    {FormMark::kIrregular, "irregular", "*", "1;31", "irregular"},
    {FormMark::kOrto, "orto", "°", "34", "orthographic change"},
    {FormMark::kArchaic, "archaic", "†", "35", "archaic"},
    {FormMark::kNotUsed, "notused", "~", "90", "not in use"},
}};

// Indexed by the FormMark value, so its order must match the enum: MarkName and CellMarksOf both
// convert through the index.
constexpr std::array<std::string_view, 6> kMarkNames{"normal",  "orto",    "irregular",
                                                     "archaic", "notused", "pronoun"};

// A null result means the mark is not drawn (normal or pronoun).
const MarkLook* LookOf(FormMark mark) {
  for (const MarkLook& look : kShownMarks) {
    if (look.mark == mark) return &look;
  }
  return nullptr;
}

constexpr std::string_view kSpanOpen = "<span class=";

// Wraps the text in an SGR start and a reset, e.g. ("x", "1;31") gives "\x1b[1;31mx\x1b[0m".
std::string Colored(std::string_view text, std::string_view color) {
  std::string out = "\x1b[";
  out += color;
  out += 'm';
  out += text;
  out += "\x1b[0m";
  return out;
}

}  // namespace

// The mark must be one of the six enum values; the index is not range-checked.
std::string_view MarkName(FormMark mark) { return kMarkNames[static_cast<std::size_t>(mark)]; }

CellMarks CellMarksOf(std::string_view cellHtml) {
  CellMarks marks;
  // Form text inside the spans is escaped, so every "<" starts the engine's own markup.
  for (std::size_t at = cellHtml.find(kSpanOpen); at != std::string_view::npos;
       at = cellHtml.find(kSpanOpen, at)) {
    // The class name is taken verbatim up to the next ">", so quotes or further attributes stay
    // part of it, and a name not in kMarkNames gives kNormal.
    at += kSpanOpen.size();
    const std::size_t end = cellHtml.find('>', at);
    const std::string_view name =
        cellHtml.substr(at, end == std::string_view::npos ? end : end - at);
    FormMark mark = FormMark::kNormal;
    for (std::size_t code = 0; code < kMarkNames.size(); ++code) {
      if (kMarkNames[code] == name) mark = static_cast<FormMark>(code);
    }
    marks.push_back(mark);
    // An unclosed span still adds one mark and ends the scan; otherwise the search resumes at the
    // ">". E.g. "<span class=orto>a</span>; <span class=archaic>b</span>" gives {kOrto, kArchaic}.
    if (end == std::string_view::npos) break;
    at = end;
  }
  return marks;
}

MarkRows ReadTenseMarks(const automation::Dispatch& tense, int rowCount, int columnCount) {
  MarkRows marks;
  // Engine rows are read from 1 and columns from 0; result row 0 holds engine row 1.
  for (int r = 1; r <= rowCount; ++r) {
    std::vector<CellMarks>& row = marks.emplace_back();
    for (int c = 0; c < columnCount; ++c) {
      row.push_back(CellMarksOf(tense.Get("ColHTML", {r, c}).ToString()));
    }
  }
  return marks;
}

void AppendJsonMarks(std::string& out, const automation::Dispatch& tense, int rowCount,
                     int columnCount) {
  AppendJsonMarks(out, ReadTenseMarks(tense, rowCount, columnCount));
}

void AppendJsonMarks(std::string& out, const MarkRows& marks) {
  // Starts with a comma, so the caller appends it after another member of an open object. Each
  // cell becomes one string: {kIrregular, kNormal} gives "irregular; normal", and an empty
  // CellMarks gives "". The names buffer is reused across cells.
  out += ",\"marks\":[";
  std::string names;
  for (std::size_t r = 0; r < marks.size(); ++r) {
    out += r == 0 ? "[" : ",[";
    for (std::size_t c = 0; c < marks[r].size(); ++c) {
      if (c > 0) out += ',';
      names.clear();
      for (const FormMark mark : marks[r][c]) {
        if (!names.empty()) names += "; ";
        names += MarkName(mark);
      }
      AppendJsonString(out, names);
    }
    out += ']';
  }
  out += ']';
}

ColorMode ParseColorMode(const std::optional<std::string>& value) {
  // A missing value counts as auto.
  if (!value || *value == "auto") return ColorMode::kAuto;
  if (*value == "always") return ColorMode::kAlways;
  if (*value == "never") return ColorMode::kNever;
  throw UsageError("option '--color' takes auto, always or never, not '" + ShownText(*value) + "'");
}

bool UseColor(ColorMode mode, bool terminal, const char* noColor) {
  switch (mode) {
    case ColorMode::kAlways:
      return true;
    case ColorMode::kNever:
      return false;
    case ColorMode::kAuto:
      break;
  }
  // For auto, colour needs a terminal and a NO_COLOR that is null or empty; e.g. NO_COLOR=1 turns
  // it off even on a terminal.
  return terminal && (noColor == nullptr || *noColor == '\0');
}

std::string MarkedTables::Shown(const std::string& cell, const CellMarks& marks, bool color) {
  std::vector<std::string_view> pieces;
  const std::string_view text(cell);
  // Splits on "; ": "a; b" gives {"a", "b"}, "" gives one empty piece, and a final "; " gives an
  // empty last piece.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("; ", start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  // A display text that itself holds "; " no longer splits as the alternatives did: the
  // whole cell then shows the strongest of its marks.
  CellMarks pieceMarks = marks;
  if (pieces.size() != marks.size()) {
    FormMark strongest = FormMark::kNormal;
    for (const FormMark mark : marks) {
      // kPronoun never counts as strongest; among the rest the enum order decides, so kNotUsed >
      // kArchaic > kIrregular > kOrto > kNormal. With only normal or pronoun marks, the whole cell
      // is shown plain.
      if (mark != FormMark::kPronoun && mark > strongest) strongest = mark;
    }
    pieces.assign(1, text);
    pieceMarks.assign(1, strongest);
  }
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += "; ";
    const MarkLook* look = LookOf(pieceMarks[i]);
    // Undrawn marks and empty pieces are copied plainly and do not enter the legend.
    if (look == nullptr || pieces[i].empty()) {
      out += pieces[i];
      continue;
    }
    // Only marks actually drawn are recorded for the legend.
    m_seen[static_cast<std::size_t>(look->mark)] = true;
    if (color) {
      out += Colored(pieces[i], look->color);
    } else {
      out += pieces[i];
      out += look->sign;
    }
  }
  return out;
}

void MarkedTables::Append(std::string& out, const TextRows& rows, const MarkRows& marks,
                          std::string_view indent) {
  // Returns null beyond the end of marks, so a table with more rows or columns than marks, or with
  // none at all, keeps those cells plain.
  const auto marksOf = [&marks](std::size_t r, std::size_t c) -> const CellMarks* {
    if (r >= marks.size() || c >= marks[r].size()) return nullptr;
    return &marks[r][c];
  };
  if (m_color) {
    // Colours take no room on screen: the table is laid out on the plain text.
    AppendTable(out, rows, indent, [&](std::size_t r, std::size_t c, const std::string& text) {
      const CellMarks* cellMarks = marksOf(r, c);
      return cellMarks == nullptr ? text : Shown(text, *cellMarks, true);
    });
    return;
  }
  // Signs do take room, so the cells are rewritten first and the table is laid out on the signed
  // text.
  TextRows signed_ = rows;
  for (std::size_t r = 0; r < signed_.size(); ++r) {
    for (std::size_t c = 0; c < signed_[r].size(); ++c) {
      if (const CellMarks* cellMarks = marksOf(r, c)) {
        signed_[r][c] = Shown(signed_[r][c], *cellMarks, false);
      }
    }
  }
  AppendTable(out, signed_, indent);
}

std::string MarkedTables::TakeLegend(std::string_view indent) {
  std::string legend;
  for (const MarkLook& look : kShownMarks) {
    // Reading a flag also clears it, so the next legend names only marks drawn after this call.
    bool& seen = m_seen[static_cast<std::size_t>(look.mark)];
    if (!seen) continue;
    seen = false;
    legend += legend.empty() ? "marks: " : ", ";
    if (m_color) {
      legend += Colored(look.meaning, look.color);
    } else {
      legend += look.sign;
      legend += ' ';
      legend += look.meaning;
    }
  }
  // With nothing drawn, the empty string comes back without indent or newline.
  if (legend.empty()) return legend;
  return std::string(indent) + legend + '\n';
}

}  // namespace flexel::cli
