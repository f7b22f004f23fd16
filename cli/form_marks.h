#pragma once
// Marks of conjugated forms (irregular, orthographic change, archaic, not in use) outside the
// engine's HTML: as signs or terminal colours in text, as names in JSON. A cell's marks come
// from the engine's own cell markup (the tense's ColHTML), one per alternative, in the order
// of the alternatives of the plain cell (Col), which joins them by "; ".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/text_table.h"

namespace flexel::automation {
class Dispatch;
}

namespace flexel::cli {

// The engine's classes of a form, in the order of its marker codes.
enum class FormMark { kNormal, kOrto, kIrregular, kArchaic, kNotUsed, kPronoun };

using CellMarks = std::vector<FormMark>;               // one per alternative of a cell
using MarkRows = std::vector<std::vector<CellMarks>>;  // parallel to a tense's rows

// The engine's class name: "normal", "orto", "irregular", "archaic", "notused", "pronoun".
[[nodiscard]] std::string_view MarkName(FormMark mark);

// The marks of a cell from its markup: each "<span class=NAME>" in turn. A class the engine
// does not give counts as normal.
[[nodiscard]] CellMarks CellMarksOf(std::string_view cellHtml);

// The marks of every cell of a tense with these rows (1..rowCount) and columns.
[[nodiscard]] MarkRows ReadTenseMarks(const automation::Dispatch& tense, int rowCount,
                                      int columnCount);

// JSON: ,"marks":[[...],...] parallel to "rows": each cell the names of its alternatives'
// marks joined by "; ", as the cell joins its alternatives; "" for an empty cell.
void AppendJsonMarks(std::string& out, const automation::Dispatch& tense, int rowCount,
                     int columnCount);
void AppendJsonMarks(std::string& out, const MarkRows& marks);

enum class ColorMode { kAuto, kAlways, kNever };

// "auto" (default), "always" or "never"; throws UsageError otherwise.
[[nodiscard]] ColorMode ParseColorMode(const std::optional<std::string>& value);

// Colours for "auto" only on a terminal and while NO_COLOR is unset or empty.
[[nodiscard]] bool UseColor(ColorMode mode, bool terminal, const char* noColor);

// Writes tense tables with their forms marked, and the legend of the marks shown since the
// last legend.
class MarkedTables {
 public:
  explicit MarkedTables(bool color) : m_color(color) {}

  // The rows as AppendTable lays them out; each marked alternative gets its sign after it, or
  // its colour. Cells without marks (a page's table) stay as they are.
  void Append(std::string& out, const TextRows& rows, const MarkRows& marks,
              std::string_view indent);

  // "marks: * irregular, † archaic" naming only the marks shown since the last call, in a
  // fixed order; the empty text when none was shown.
  [[nodiscard]] std::string TakeLegend(std::string_view indent);

 private:
  [[nodiscard]] std::string Shown(const std::string& cell, const CellMarks& marks, bool color);

  bool m_color;
  bool m_seen[6] = {};
};

}  // namespace flexel::cli
