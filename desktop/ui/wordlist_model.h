#pragma once
// The item model of the conjugation view's word list: top-level rows are the words of the part
// of speech, read from the engine only when shown or searched (TWordIndex); a word with extra
// data has child rows, separator rows among them. One column.

#include <QAbstractItemModel>

#include "desktop/word_index.h"

namespace flexel::desktop {

class TWordListModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit TWordListModel(QObject* parent);

  // Replaces the rows (see TWordIndex::Reset).
  void Reset(int count, TWordIndex::RowReader reader, nls::Lcid lcid, bool sorted);
  void Clear();
  // Whether any word may have child rows (the language has word-list extra data). When not,
  // rows are marked as never having children and the view reads no row it does not show.
  void SetChildrenPossible(bool possible) noexcept { m_childrenPossible = possible; }
  [[nodiscard]] TWordIndex& Index() noexcept { return m_index; }
  // The record behind an index (a copy for child rows).
  [[nodiscard]] TWordRecord Record(const QModelIndex& index);
  [[nodiscard]] QModelIndex RowIndex(int row) const { return index(row, 0); }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // A row read while shown may turn out to have children: the view asks again.
  void RowRead(int row) const;

  // Rows are read on demand, also from const members the view calls.
  mutable TWordIndex m_index;
  bool m_childrenPossible = false;
  bool m_relayoutPending = false;
};

}  // namespace flexel::desktop
