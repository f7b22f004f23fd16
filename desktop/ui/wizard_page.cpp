/*
 * Holds an optional condition that isComplete asks. Setting the condition or calling
 * ConditionChanged emits completeChanged, which makes QWizard re-read isComplete for its buttons.
 */
#include "desktop/ui/wizard_page.h"

#include <utility>

namespace flexel::desktop {

TWizardPage::TWizardPage(QWidget* parent) : QWizardPage(parent) {}

void TWizardPage::SetCondition(std::function<bool()> condition) {
  m_condition = std::move(condition);
  emit completeChanged();
}

void TWizardPage::ConditionChanged() { emit completeChanged(); }

bool TWizardPage::isComplete() const { return m_condition ? m_condition() : true; }

}  // namespace flexel::desktop
