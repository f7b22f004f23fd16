#pragma once
// `TMorphology`, the morphology view under the word list: the user types an inflected form and
// sees the engine's guesses with their likelihood as a bar and a percentage, then the engine's
// next-word suggestion. A language that does not analyse shows a hatched area instead.
// Choosing a guess announces it (with the typed form when "High-light in verbtable" is checked).

#include <QWidget>
#include <string>
#include <vector>

#include "platform/automation/client.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace flexel::desktop {

class THatchedShape : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TMorphology : public QWidget {
  Q_OBJECT
 public:
  explicit TMorphology(QWidget* parent);

  void SetLanguage(const automation::Dispatch& language);
  // The analysis of the text in TntEdit1; engine errors reach the caller.
  void TntEdit1Change();

  [[nodiscard]] QLineEdit* TntEdit1() const noexcept { return m_edit; }
  [[nodiscard]] QCheckBox* CheckBox1() const noexcept { return m_check; }
  [[nodiscard]] QTreeWidget* MorphoTree() const noexcept { return m_tree; }
  [[nodiscard]] QWidget* TntPanel2() const noexcept { return m_panel; }
  [[nodiscard]] QWidget* TntShape1() const noexcept { return m_shape; }
  [[nodiscard]] const std::vector<std::string>& Guesses() const noexcept { return m_guesses; }

 signals:
  // A guess was selected: its word and, when highlighting is wanted, the typed form.
  void GuessChosen(const QString& word, const QString& form);

 private:
  void MorphoTreeChange();
  void Rebuild();

  automation::Dispatch m_language;
  bool m_hasLanguage = false;
  std::vector<std::string> m_guesses;
  THatchedShape* m_shape;
  QWidget* m_panel;
  QLineEdit* m_edit;
  QCheckBox* m_check;
  QLabel* m_label;
  QTreeWidget* m_tree;
};

}  // namespace flexel::desktop
