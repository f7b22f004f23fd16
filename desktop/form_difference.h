#pragma once
// How one word becomes another: the longest common subsequence of the two, written as a pattern
// in which the changed letters stand in groups "<removed:inserted>", and as a mask in which the
// unchanged letters are wildcards. The language extension wizard turns each inflected form of
// its sample verb into a rewrite rule of the root this way. Letters are Unicode code points.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace flexel::desktop {

// The table of partial results: rows x columns cells, each empty or holding the LCS length of
// two prefixes and the step that led there.
class TaaLCSMatrix {
 public:
  enum Direction : std::uint8_t { kDropFrom = 0, kCommon = 1, kTakeTo = 2 };
  struct Cell {
    std::int32_t length = 0;
    Direction direction = kDropFrom;
  };

  // Throws flexel::Error "TaaLCSMatrix.Create: Invalid Row or column count" when rows is not
  // positive, columns is negative or the table would not fit in memory.
  TaaLCSMatrix(long long rows, long long columns);

  // The cell, or nullptr when it is empty. Throws flexel::Error
  // "TaaLCSMatrix.mxGetItem: Row or column index out of bounds" outside the table.
  [[nodiscard]] const Cell* GetItem(long long row, long long column) const;
  // Throws flexel::Error "TaaLCSMatrix.mxSetItem: Row or column index out of bounds".
  void SetItem(long long row, long long column, const Cell& cell);

  [[nodiscard]] std::size_t RowCount() const noexcept { return m_rows; }
  [[nodiscard]] std::size_t ColumnCount() const noexcept { return m_columns; }

 private:
  [[nodiscard]] bool Inside(long long row, long long column) const noexcept;

  std::size_t m_rows;
  std::size_t m_columns;
  std::vector<Cell> m_cells;
  std::vector<bool> m_filled;
};

// Compares from with to (UTF-8) once, at construction. The table is filled row by row and the
// edit list walked back from its last cell, so no step recurses however long the words are;
// time and memory grow with len(from) x len(to), and callers bound the words they pass.
class TaaStringLCS {
 public:
  TaaStringLCS(std::string_view from, std::string_view to);

  // The condensed pattern: "hablar" to "hablo" gives "habl<ar:o>".
  [[nodiscard]] std::string Pattern() const;
  // The wildcard mask of the pattern: "*<ar:o>".
  [[nodiscard]] std::string Mask() const;
  // The mask with other group delimiters (the wizard writes rewrites in braces: "*{ar:o}").
  // Letters of the words that happen to be "<", ":" or ">" never count as delimiters.
  [[nodiscard]] std::string MaskWith(char32_t open, char32_t separator, char32_t close) const;

  // The LCS length of the whole words.
  [[nodiscard]] std::size_t Length() const noexcept { return m_length; }
  // The edit list in word order: a common letter as itself, "#R" + a dropped letter,
  // "#I" + an inserted letter.
  [[nodiscard]] std::vector<std::string> EditList() const;

 private:
  // One line of the edit list: kind 'C' (common), 'R' (removed) or 'I' (inserted).
  struct Edit {
    char kind;
    char32_t letter;
  };

  [[nodiscard]] std::string Render(const std::u32string& text, char32_t open, char32_t separator,
                                   char32_t close) const;

  std::u32string m_from;
  std::u32string m_to;
  TaaLCSMatrix m_matrix;
  std::size_t m_length = 0;
  std::vector<Edit> m_edits;
  // The pattern with group delimiters outside the range of code points, so that letters and
  // delimiters never mix.
  std::u32string m_pattern;
  std::u32string m_mask;
};

}  // namespace flexel::desktop
