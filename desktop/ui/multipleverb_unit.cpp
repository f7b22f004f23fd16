/*
 * Builds the homonym chooser dialog from tab-separated candidate lines and installs it as the
 * process's choice handler, which answers only kChooseHomonym.
 */
#include "desktop/ui/multipleverb_unit.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/automation/host_services.h"

namespace flexel::desktop {

TMultipleVerb::TMultipleVerb(const std::vector<std::string>& candidates, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("MultipleVerb"));
  setWindowTitle(tr("Flexel: Choose Verb"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(270, 115);
  m_list->setObjectName(QStringLiteral("ListBox1"));
  m_list->setColumnCount(2);
  m_list->setHeaderHidden(true);
  m_list->setRootIsDecorated(false);
  m_list->setColumnWidth(0, 60);
  for (const std::string& line : candidates) {
    const QString text = QString::fromStdString(line);
    // A line without a tab puts all its text in column 0 and leaves column 1 empty; everything
    // after the first tab goes to column 1.
    m_list->addTopLevelItem(new QTreeWidgetItem(
        {text.section(QLatin1Char('\t'), 0, 0), text.section(QLatin1Char('\t'), 1)}));
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list);
  connect(m_list, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { ListBox1DblClick(item); });
}

void TMultipleVerb::ListBox1DblClick(QTreeWidgetItem* item) {
  if (!item) return;
  // The tree's index starts at 0, so double-clicking the third row gives 3.
  m_choice = m_list->indexOfTopLevelItem(item) + 1;
  accept();
}

void InstallHomonymChooser(QWidget* owner) {
  // The QPointer turns null if owner is destroyed, so later dialogs then open with no parent.
  QPointer<QWidget> guarded(owner);
  automation::SetChoiceHandler(
      [guarded](std::string_view question, const std::vector<std::string>& choices) {
        if (question != automation::kChooseHomonym) return 0;
        TMultipleVerb dialog(choices, guarded.data());
        dialog.exec();
        // A dialog closed without a double-click returns the initial 1.
        return dialog.Choice();
      });
}

}  // namespace flexel::desktop
