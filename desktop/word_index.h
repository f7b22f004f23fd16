#pragma once
// The word list of the conjugation view, independent of any window: rows read lazily from the
// engine (a row is asked for only when shown or searched), child rows from the extra data,
// sorting when the engine's list is not sorted, and the search while typing: bisection over
// the rows' collation keys, so a keystroke costs about log2(rows) row reads.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/nls/nls.h"

namespace flexel::desktop {

struct TWordRecord {
  std::string Name;     // the text that is conjugated; empty for a separator row
  std::string Display;  // the text shown
  std::int32_t Index = -1;
  std::int32_t TypeId = 0;
  bool IsCommon = false;
  std::string Children;  // CR LF separated child rows
  bool Separator = false;
};

// Windows locale identifier of a language's collation: language | sublanguage << 10 |
// sort id << 16.
[[nodiscard]] nls::Lcid ComparisonLocale(int langId, int subLangId, int sortId) noexcept;

class TWordIndex {
 public:
  // Fills a row from word i of the part of speech; what it could not read stays default.
  using RowReader = std::function<TWordRecord(int i)>;

  // A list of count rows. When sorted is false every row is read at once and the rows ordered
  // by Display with the comparison locale.
  void Reset(int count, RowReader reader, nls::Lcid lcid, bool sorted);
  void Clear();

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(m_order.size()); }
  // Row (shown position) r; read on first use.
  [[nodiscard]] const TWordRecord& Row(int r);
  [[nodiscard]] bool IsRead(int r) const;
  [[nodiscard]] int ChildCount(int r);
  // Child j of row r: the parent's Name and the line as Display; a line starting with
  // "#SEPARATOR#" is a separator row (no Name, the rest of the line shown).
  [[nodiscard]] TWordRecord Child(int r, int j);

  struct Found {
    int row = -1;  // -1: every row is smaller than the text
    bool exact = false;
  };
  // The first row whose Display is not smaller than text; exact when equal (comparison locale,
  // without regard to case). The rows must be in ascending order.
  [[nodiscard]] Found Search(const std::string& text);
  // Rows read so far from the engine (for tests and figures).
  [[nodiscard]] int RowsRead() const noexcept { return m_rowsRead; }

 private:
  struct Slot {
    std::optional<TWordRecord> record;
    std::string key;
    std::vector<std::string> children;
  };
  Slot& Read(int r);

  RowReader m_reader;
  nls::Lcid m_lcid = 0;
  std::vector<int> m_order;   // shown position -> word index
  std::vector<Slot> m_slots;  // by word index
  int m_rowsRead = 0;
};

}  // namespace flexel::desktop
