/*
 * Shows morphology guesses for a typed form. SetLanguage shows the panel (edit, check box, label,
 * two-column tree) when MorphologyImplemented holds for the language, and the hatched shape
 * otherwise. Each text change asks GuessLines for lines, stores them in m_guesses and rebuilds the
 * tree from MorphoRecords. Column 1 keeps each record's percentage and next-word flag under two
 * item roles, and GuessDelegate paints them. Selecting a row emits GuessChosen.
 */
#include "desktop/ui/morphology_unit.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "desktop/morphology_guesses.h"

namespace flexel::desktop {

namespace {

// Both roles are offsets from Qt::UserRole so they stay clear of Qt's own roles; they are set only
// on column 1.
constexpr int kPercentageRole = Qt::UserRole + 1;
constexpr int kNextWordRole = Qt::UserRole + 2;

// Column 1: a bar of percentage / 2 pixels and the percentage, or "Next word" on the last row.
class GuessDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (index.column() != 1) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->save();
    // A selected row gets the highlight fill and the highlighted text colour before the bar is
    // drawn over it.
    if (option.state & QStyle::State_Selected) {
      painter->fillRect(option.rect, option.palette.highlight());
      painter->setPen(option.palette.highlightedText().color());
    } else {
      painter->setPen(option.palette.text().color());
    }
    // A record is rebuilt from the roles so that BarWidth and SecondColumnText give the bar and
    // the text from the same values the rows were built with.
    TMorphoRecord record;
    record.NextWord = index.data(kNextWordRole).toBool();
    record.Percentage = index.data(kPercentageRole).toInt();
    if (!record.NextWord) {
      // The bar is 6 pixels high and 4 pixels below the top of the cell; the next-word row has no
      // bar.
      painter->fillRect(
          QRect(option.rect.left(), option.rect.top() + 4, BarWidth(record.Percentage), 6),
          option.palette.color(QPalette::Inactive, QPalette::Highlight).lighter(150));
    }
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromStdString(SecondColumnText(record)));
    painter->restore();
  }
};

}  // namespace

void THatchedShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A diagonal hatch in a lighter inactive-highlight colour fills the whole widget.
  painter.fillRect(rect(),
                   QBrush(palette().color(QPalette::Inactive, QPalette::Highlight).lighter(130),
                          Qt::BDiagPattern));
}

TMorphology::TMorphology(QWidget* parent)
    : QWidget(parent),
      m_shape(new THatchedShape(this)),
      m_panel(new QWidget(this)),
      m_edit(new QLineEdit(m_panel)),
      m_check(new QCheckBox(tr("High-light in verbtable"), m_panel)),
      m_label(new QLabel(tr("Infinitives:"), m_panel)),
      m_tree(new QTreeWidget(m_panel)) {
  setObjectName(QStringLiteral("Morphology1"));
  m_shape->setObjectName(QStringLiteral("TntShape1"));
  m_panel->setObjectName(QStringLiteral("TntPanel2"));
  m_edit->setObjectName(QStringLiteral("TntEdit1"));
  m_check->setObjectName(QStringLiteral("CheckBox1"));
  m_label->setObjectName(QStringLiteral("TntLabel2"));
  m_tree->setObjectName(QStringLiteral("MorphoTree"));
  m_check->setChecked(true);
  m_tree->setColumnCount(2);
  m_tree->setHeaderHidden(true);
  m_tree->setRootIsDecorated(false);
  // Column 0 holds the word at a fixed 91 pixels; the delegate paints column 1.
  m_tree->setColumnWidth(0, 91);
  m_tree->setItemDelegate(new GuessDelegate(m_tree));
  m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_edit->setFrame(false);

  auto* panelLayout = new QVBoxLayout(m_panel);
  panelLayout->setContentsMargins(4, 4, 4, 0);
  panelLayout->setSpacing(2);
  panelLayout->addWidget(m_edit);
  panelLayout->addWidget(m_check);
  panelLayout->addWidget(m_label);
  panelLayout->addWidget(m_tree, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_panel);
  layout->addWidget(m_shape);
  // The panel stays hidden until SetLanguage decides between it and the hatched shape.
  m_panel->hide();

  connect(m_edit, &QLineEdit::textChanged, this, &TMorphology::TntEdit1Change);
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TMorphology::MorphoTreeChange);
}

void TMorphology::SetLanguage(const automation::Dispatch& language) {
  m_language = language;
  m_hasLanguage = true;
  // Guesses from the last language are dropped, so the tree is empty until the next edit.
  m_guesses.clear();
  m_tree->clear();
  const bool implemented = MorphologyImplemented(language);
  m_panel->setVisible(implemented);
  m_shape->setVisible(!implemented);
}

void TMorphology::TntEdit1Change() {
  const std::string text = m_edit->text().toStdString();
  std::vector<std::string> lines;
  // Without a language the rows are cleared. If GuessLines throws, m_guesses is not yet assigned,
  // so the old rows stay and the error goes on to the caller.
  if (m_hasLanguage) lines = GuessLines(m_language, text);  // errors keep the old rows
  m_guesses = std::move(lines);
  Rebuild();
}

void TMorphology::Rebuild() {
  m_tree->clear();
  for (const TMorphoRecord& record : MorphoRecords(m_guesses)) {
    auto* item = new QTreeWidgetItem(m_tree, {QString::fromStdString(record.Text), QString()});
    item->setData(1, kPercentageRole, record.Percentage);
    item->setData(1, kNextWordRole, record.NextWord);
  }
}

void TMorphology::MorphoTreeChange() {
  const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
  if (selected.isEmpty()) return;
  // Rows are selected whole, so the first selected item is the chosen row. With the box unchecked,
  // the form is sent as an empty string.
  emit GuessChosen(selected.first()->text(0), m_check->isChecked() ? m_edit->text() : QString());
}

}  // namespace flexel::desktop
