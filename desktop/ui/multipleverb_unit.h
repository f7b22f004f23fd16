#pragma once
// `TMultipleVerb`, the homonym chooser: "Flexel: Choose Verb" lists the items a word names
// (text and context) and returns the chosen one's number from 1; double-click chooses, closing
// keeps the first. InstallHomonymChooser registers it as the host's answer to the XML engine.

#include <QDialog>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace flexel::desktop {

class TMultipleVerb : public QDialog {
  Q_OBJECT
 public:
  // candidates: "TEXT<TAB>CONTEXT" lines.
  TMultipleVerb(const std::vector<std::string>& candidates, QWidget* parent);

  // The chosen candidate's number from 1 (1 until one is chosen).
  [[nodiscard]] int Choice() const noexcept { return m_choice; }
  [[nodiscard]] QTreeWidget* ListBox1() const noexcept { return m_list; }

  void ListBox1DblClick(QTreeWidgetItem* item);

 private:
  QTreeWidget* m_list;
  int m_choice = 1;
};

// Registers the chooser as the process's choice handler for homonyms, centred on owner; other
// questions get 0. Call before engines are created.
void InstallHomonymChooser(QWidget* owner);

}  // namespace flexel::desktop
