/*
 * Presents a TWordIndex as a two-level Qt tree with one column. Top-level rows are words in shown
 * order. Each child row's internal id is its parent's row plus one, so id 0 marks a top-level row
 * and parent() recovers the parent without extra storage. Rows are read only when the view asks
 * for their data. A read can reveal children, so RowRead queues a single layout change that makes
 * the view ask hasChildren again.
 */
#include "desktop/ui/wordlist_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace flexel::desktop {

namespace {

constexpr quintptr kTopLevel = 0;

}  // namespace

TWordListModel::TWordListModel(QObject* parent) : QAbstractItemModel(parent) {}

void TWordListModel::Reset(int count, TWordIndex::RowReader reader, nls::Lcid lcid, bool sorted) {
  beginResetModel();
  m_index.Reset(count, std::move(reader), lcid, sorted);
  endResetModel();
}

void TWordListModel::Clear() {
  beginResetModel();
  m_index.Clear();
  endResetModel();
}

TWordRecord TWordListModel::Record(const QModelIndex& index) {
  if (!index.isValid()) return {};
  if (index.internalId() == kTopLevel) return m_index.Row(index.row());
  return m_index.Child(static_cast<int>(index.internalId() - 1), index.row());
}

QModelIndex TWordListModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  if (!parent.isValid()) {
    return row < m_index.Count() ? createIndex(row, 0, kTopLevel) : QModelIndex();
  }
  if (parent.internalId() != kTopLevel || row >= m_index.ChildCount(parent.row())) return {};
  // Child ids are parent row + 1 so that 0 stays free for top-level rows: the children of row 4
  // carry id 5, and parent() subtracts one to get back row 4.
  return createIndex(row, 0, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TWordListModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kTopLevel) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kTopLevel);
}

int TWordListModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return m_index.Count();
  if (parent.column() != 0 || parent.internalId() != kTopLevel) return 0;
  return m_index.ChildCount(parent.row());
}

int TWordListModel::columnCount(const QModelIndex&) const { return 1; }

bool TWordListModel::hasChildren(const QModelIndex& parent) const {
  if (!parent.isValid()) return m_index.Count() > 0;
  if (parent.column() != 0 || parent.internalId() != kTopLevel) return false;
  // The view asks this of every row when it lays the list out; an unread row is not read for
  // it (a 100,000-word list would be read whole) and shows no children until it is read.
  if (!m_index.IsRead(parent.row())) return false;
  return m_index.ChildCount(parent.row()) > 0;
}

Qt::ItemFlags TWordListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // ItemNeverHasChildren lets the view skip asking about children of these rows, so it does not
  // read rows just to lay them out.
  if (index.internalId() != kTopLevel || !m_childrenPossible) flags |= Qt::ItemNeverHasChildren;
  return flags;
}

void TWordListModel::RowRead(int row) const {
  // There is nothing to do when no word can have children, when a relayout is already queued, or
  // when the row read has no children. The pending flag folds all reads of one paint into a single
  // relayout.
  if (!m_childrenPossible || m_relayoutPending || m_index.ChildCount(row) == 0) return;
  // A row with children was read while shown: the view lays the list out again once, after
  // the rows of this paint are read, to show its expand button.
  auto* self = const_cast<TWordListModel*>(this);
  self->m_relayoutPending = true;
  QMetaObject::invokeMethod(
      self,
      [self] {
        // The flag is cleared before emitting, so a row read during the new layout can queue
        // another pass.
        self->m_relayoutPending = false;
        emit self->layoutAboutToBeChanged();
        emit self->layoutChanged();
      },
      Qt::QueuedConnection);
}

QVariant TWordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() != 0) return {};
  const bool top = index.internalId() == kTopLevel;
  // Reading a top-level row here is what first loads it; RowRead then decides whether the view
  // must lay out again.
  if (top && !m_index.IsRead(index.row())) {
    (void)m_index.Row(index.row());
    RowRead(index.row());
  }
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      const TWordRecord record =
          top ? m_index.Row(index.row())
              : m_index.Child(static_cast<int>(index.internalId() - 1), index.row());
      return QString::fromStdString(record.Display);
    }
    case Qt::FontRole: {
      QFont font;
      if (top) {
        if (m_index.ChildCount(index.row()) > 0) font.setBold(true);
        return font;
      }
      const TWordRecord child =
          m_index.Child(static_cast<int>(index.internalId() - 1), index.row());
      // Child rows use a font two points below the default, never below one point.
      font.setPointSizeF(std::max(1.0, font.pointSizeF() - 2));
      if (child.Separator) font.setBold(true);
      return font;
    }
    case Qt::BackgroundRole: {
      if (top) return {};
      const TWordRecord child =
          m_index.Child(static_cast<int>(index.internalId() - 1), index.row());
      // Separator children get a pale background, and bold text in FontRole; other children keep
      // the view's default background.
      return child.Separator ? QBrush(QColor(240, 244, 252)) : QVariant();
    }
    default:
      return {};
  }
}

}  // namespace flexel::desktop
