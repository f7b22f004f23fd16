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

bool TWordListModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

Qt::ItemFlags TWordListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant TWordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() != 0) return {};
  const bool top = index.internalId() == kTopLevel;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      const TWordRecord record = top ? m_index.Row(index.row())
                                     : m_index.Child(static_cast<int>(index.internalId() - 1), index.row());
      return QString::fromStdString(record.Display);
    }
    case Qt::FontRole: {
      QFont font;
      if (top) {
        if (m_index.ChildCount(index.row()) > 0) font.setBold(true);
        return font;
      }
      const TWordRecord child = m_index.Child(static_cast<int>(index.internalId() - 1), index.row());
      font.setPointSizeF(std::max(1.0, font.pointSizeF() - 2));
      if (child.Separator) font.setBold(true);
      return font;
    }
    case Qt::BackgroundRole: {
      if (top) return {};
      const TWordRecord child = m_index.Child(static_cast<int>(index.internalId() - 1), index.row());
      return child.Separator ? QBrush(QColor(240, 244, 252)) : QVariant();
    }
    default:
      return {};
  }
}

}  // namespace flexel::desktop
