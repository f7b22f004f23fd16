#pragma once
// A wizard page whose Next (or Finish) is possible while a condition holds; the window that owns
// the page says when the condition may have changed.

#include <QWizardPage>
#include <functional>

namespace flexel::desktop {

class TWizardPage : public QWizardPage {
  Q_OBJECT
 public:
  explicit TWizardPage(QWidget* parent = nullptr);

  // Without a condition the page is always complete.
  void SetCondition(std::function<bool()> condition);
  // Re-evaluates the condition: the wizard's buttons follow it.
  void ConditionChanged();

  [[nodiscard]] bool isComplete() const override;

 private:
  std::function<bool()> m_condition;
};

}  // namespace flexel::desktop
