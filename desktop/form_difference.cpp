#include "desktop/form_difference.h"

#include <algorithm>
#include <limits>

#include "platform/core/error.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

namespace {

// Group delimiters beyond the last code point: no letter of a word can be mistaken for one.
constexpr char32_t kOpen = 0x110000;
constexpr char32_t kSeparator = 0x110001;
constexpr char32_t kClose = 0x110002;
constexpr char32_t kAny = 0x110003;  // "*": a run of several unchanged letters
constexpr char32_t kOne = 0x110004;  // "?": one unchanged letter

bool IsLetter(char32_t c) { return c < kOpen; }

}  // namespace

TaaLCSMatrix::TaaLCSMatrix(long long rows, long long columns) {
  constexpr long long kMaxCells = std::numeric_limits<int>::max();
  if (rows <= 0 || columns < 0 || (columns > 0 && rows > kMaxCells / columns)) {
    throw Error("TaaLCSMatrix.Create: Invalid Row or column count");
  }
  m_rows = static_cast<std::size_t>(rows);
  m_columns = static_cast<std::size_t>(columns);
  m_cells.resize(m_rows * m_columns);
  m_filled.resize(m_rows * m_columns, false);
}

bool TaaLCSMatrix::Inside(long long row, long long column) const noexcept {
  return row >= 0 && column >= 0 && static_cast<std::size_t>(row) < m_rows &&
         static_cast<std::size_t>(column) < m_columns;
}

const TaaLCSMatrix::Cell* TaaLCSMatrix::GetItem(long long row, long long column) const {
  if (!Inside(row, column)) {
    throw Error("TaaLCSMatrix.mxGetItem: Row or column index out of bounds");
  }
  const std::size_t index = static_cast<std::size_t>(row) * m_columns + column;
  return m_filled[index] ? &m_cells[index] : nullptr;
}

void TaaLCSMatrix::SetItem(long long row, long long column, const Cell& cell) {
  if (!Inside(row, column)) {
    throw Error("TaaLCSMatrix.mxSetItem: Row or column index out of bounds");
  }
  const std::size_t index = static_cast<std::size_t>(row) * m_columns + column;
  m_cells[index] = cell;
  m_filled[index] = true;
}

TaaStringLCS::TaaStringLCS(std::string_view from, std::string_view to)
    : m_from(nls::ToUtf32(from)),
      m_to(nls::ToUtf32(to)),
      m_matrix(static_cast<long long>(m_from.size()) + 1, static_cast<long long>(m_to.size()) + 1) {
  const std::size_t n = m_from.size();
  const std::size_t m = m_to.size();
  // Prefixes of length 0 have an LCS of 0 and no cell.
  auto length = [this](std::size_t i, std::size_t j) -> std::int32_t {
    if (i == 0 || j == 0) return 0;
    return m_matrix.GetItem(i, j)->length;
  };
  // Row by row every cell finds its three neighbours filled, so the memoised recursion's
  // values come out the same with ties resolved the same way (toward taking a letter of to).
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      TaaLCSMatrix::Cell cell;
      if (m_from[i - 1] == m_to[j - 1]) {
        cell = {length(i - 1, j - 1) + 1, TaaLCSMatrix::kCommon};
      } else {
        const std::int32_t a = length(i - 1, j);
        const std::int32_t b = length(i, j - 1);
        cell = b < a ? TaaLCSMatrix::Cell{a, TaaLCSMatrix::kDropFrom}
                     : TaaLCSMatrix::Cell{b, TaaLCSMatrix::kTakeTo};
      }
      m_matrix.SetItem(i, j, cell);
    }
  }
  m_length = static_cast<std::size_t>(length(n, m));

  // The edit list, walked back from the last cell and then turned around.
  std::size_t i = n;
  std::size_t j = m;
  while (i > 0 || j > 0) {
    if (i == 0) {
      m_edits.push_back({'I', m_to[--j]});
    } else if (j == 0) {
      m_edits.push_back({'R', m_from[--i]});
    } else {
      switch (m_matrix.GetItem(i, j)->direction) {
        case TaaLCSMatrix::kDropFrom:
          m_edits.push_back({'R', m_from[--i]});
          break;
        case TaaLCSMatrix::kCommon:
          m_edits.push_back({'C', m_from[i - 1]});
          --i;
          --j;
          break;
        case TaaLCSMatrix::kTakeTo:
          m_edits.push_back({'I', m_to[--j]});
          break;
      }
    }
  }
  std::reverse(m_edits.begin(), m_edits.end());

  // Condense the edit list into groups of removed and inserted letters.
  std::u32string pattern;
  for (std::size_t k = 0; k < m_edits.size();) {
    if (m_edits[k].kind == 'C') {
      pattern += m_edits[k++].letter;
      continue;
    }
    std::u32string removed;
    std::u32string inserted;
    const char kind = m_edits[k].kind;
    const char other = kind == 'R' ? 'I' : 'R';
    auto collect = [&](char which) {
      std::u32string& part = which == 'R' ? removed : inserted;
      while (k < m_edits.size() && m_edits[k].kind == which) part += m_edits[k++].letter;
    };
    collect(kind);
    // A line of the other kind that is the last of the list opens a group of its own.
    if (k < m_edits.size() && m_edits[k].kind == other && k != m_edits.size() - 1) {
      collect(other);
    }
    pattern += kOpen;
    pattern += removed;
    pattern += kSeparator;
    pattern += inserted;
    pattern += kClose;
  }

  // A one-letter insertion followed by that same letter moves behind it ("<:e>e" -> "e<:e>").
  for (std::size_t p = 0; p + 5 <= pattern.size(); ++p) {
    if (pattern[p] == kOpen && pattern[p + 1] == kSeparator && IsLetter(pattern[p + 2]) &&
        pattern[p + 3] == kClose && pattern[p + 4] == pattern[p + 2]) {
      const char32_t letter = pattern[p + 2];
      pattern.replace(p, 5, std::u32string{letter, kOpen, kSeparator, letter, kClose});
    }
  }

  // A removal group followed by an insertion group is one group.
  const std::u32string joint{kSeparator, kClose, kOpen, kSeparator};
  for (std::size_t p = pattern.find(joint); p != std::u32string::npos;
       p = pattern.find(joint, p + 1)) {
    pattern.replace(p, joint.size(), 1, kSeparator);
  }
  m_pattern = std::move(pattern);

  // Letters inside groups stay; each run outside becomes "?" (one letter) or "*" (more).
  std::u32string mask;
  bool inGroup = false;
  std::size_t run = 0;
  auto endRun = [&] {
    if (run > 0) mask += run == 1 ? kOne : kAny;
    run = 0;
  };
  for (const char32_t c : m_pattern) {
    if (c == kOpen) {
      endRun();
      inGroup = true;
    }
    if (inGroup) {
      mask += c;
    } else {
      ++run;
    }
    if (c == kClose) inGroup = false;
  }
  endRun();
  if (!mask.empty() && mask.front() == kOne) mask.front() = kAny;
  m_mask = std::move(mask);
}

std::string TaaStringLCS::Render(const std::u32string& text, char32_t open, char32_t separator,
                                 char32_t close) const {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) {
    switch (c) {
      case kOpen:
        nls::AppendUtf8(open, out);
        break;
      case kSeparator:
        nls::AppendUtf8(separator, out);
        break;
      case kClose:
        nls::AppendUtf8(close, out);
        break;
      case kAny:
        out += '*';
        break;
      case kOne:
        out += '?';
        break;
      default:
        nls::AppendUtf8(c, out);
        break;
    }
  }
  return out;
}

std::string TaaStringLCS::Pattern() const { return Render(m_pattern, U'<', U':', U'>'); }

std::string TaaStringLCS::Mask() const { return Render(m_mask, U'<', U':', U'>'); }

std::string TaaStringLCS::MaskWith(char32_t open, char32_t separator, char32_t close) const {
  return Render(m_mask, open, separator, close);
}

std::vector<std::string> TaaStringLCS::EditList() const {
  std::vector<std::string> lines;
  lines.reserve(m_edits.size());
  for (const Edit& edit : m_edits) {
    std::string line(edit.kind == 'C' ? "" : edit.kind == 'R' ? "#R" : "#I");
    nls::AppendUtf8(edit.letter, line);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace flexel::desktop
