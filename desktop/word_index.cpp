/*
 * Keeps the word list as slots indexed by word index, plus an order vector that maps shown
 * position to word index. Read fills a slot on first use through the row reader, storing the
 * record, its collation key and its child lines. Row, ChildCount, Child and Search all go through
 * Read, so any of them may ask the engine for a row. Reset either keeps the engine's order or
 * reads every row and sorts the order vector by key.
 */
#include "desktop/word_index.h"

#include <algorithm>
#include <numeric>

#include "common/flexel_strings.h"
#include "desktop/extra_data.h"
#include "desktop/page_text.h"

namespace flexel::desktop {

nls::Lcid ComparisonLocale(int langId, int subLangId, int sortId) noexcept {
  // Each part is masked to its field width (10, 6 and 4 bits) so it cannot spill into the next
  // field; for example, langId 9, subLangId 1 and sortId 0 give 9 | 1 << 10 = 0x409.
  const auto lang = static_cast<std::uint32_t>(langId) & 0x3FF;
  const auto sub = static_cast<std::uint32_t>(subLangId) & 0x3F;
  const auto sort = static_cast<std::uint32_t>(sortId) & 0xF;
  return lang | (sub << 10) | (sort << 16);
}

void TWordIndex::Clear() {
  m_reader = nullptr;
  m_order.clear();
  m_slots.clear();
  m_rowsRead = 0;
}

void TWordIndex::Reset(int count, RowReader reader, nls::Lcid lcid, bool sorted) {
  Clear();
  m_reader = std::move(reader);
  m_lcid = lcid;
  // A negative count becomes an empty list.
  count = std::max(count, 0);
  m_slots.resize(static_cast<std::size_t>(count));
  m_order.resize(static_cast<std::size_t>(count));
  std::iota(m_order.begin(), m_order.end(), 0);
  if (!sorted) {
    for (int i = 0; i < count; ++i) Read(i);
    // A stable sort, so words with equal keys keep the engine's order.
    std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) {
      return m_slots[static_cast<std::size_t>(a)].key < m_slots[static_cast<std::size_t>(b)].key;
    });
  }
}

TWordIndex::Slot& TWordIndex::Read(int r) {
  Slot& slot = m_slots[static_cast<std::size_t>(m_order[static_cast<std::size_t>(r)])];
  if (!slot.record) {
    // Without a reader, the row becomes a default record and still counts as read.
    slot.record = m_reader ? m_reader(m_order[static_cast<std::size_t>(r)]) : TWordRecord{};
    slot.record->Index = m_order[static_cast<std::size_t>(r)];
    slot.key = nls::SortKey(slot.record->Display, m_lcid);
    slot.children = SplitTextLines(slot.record->Children);
    ++m_rowsRead;
  }
  return slot;
}

const TWordRecord& TWordIndex::Row(int r) { return *Read(r).record; }

bool TWordIndex::IsRead(int r) const {
  return m_slots[static_cast<std::size_t>(m_order[static_cast<std::size_t>(r)])].record.has_value();
}

int TWordIndex::ChildCount(int r) { return static_cast<int>(Read(r).children.size()); }

TWordRecord TWordIndex::Child(int r, int j) {
  const Slot& slot = Read(r);
  TWordRecord child;
  // at() throws std::out_of_range when j is past the row's child lines.
  const std::string& line = slot.children.at(static_cast<std::size_t>(j));
  child.Index = slot.record->Index;
  if (line.starts_with(kSeparatorTag)) {
    child.Separator = true;
    child.Display = line.substr(kSeparatorTag.size());
  } else {
    child.Name = slot.record->Name;
    child.Display = line;
  }
  return child;
}

TWordIndex::Found TWordIndex::Search(const std::string& text) {
  const std::string key = nls::SortKey(text, m_lcid);
  int lo = 0;
  int hi = Count();
  // Lower-bound bisection: every row before lo has a key smaller than the text's key, and every
  // row from hi on does not, so lo ends at the first row that is not smaller.
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (Read(mid).key < key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  Found found;
  // When lo equals Count(), found keeps row -1 and exact false.
  if (lo < Count()) {
    found.row = lo;
    found.exact = Read(lo).key == key;
  }
  return found;
}

}  // namespace flexel::desktop
