/*
 * Checks the process-wide choice handler. With none set, AskChoice answers 0. A set handler is
 * asked on every call and its answer passed back, and setting null removes it so answers fall back
 * to 0. The handler is shared state, so the test removes it before ending.
 */
#include "platform/automation/host_services.h"

#include <gtest/gtest.h>

namespace flexel::automation {
namespace {

TEST(HostServices, NoHandlerAnswersZeroAndAHandlerIsAskedUntilRemoved) {
  EXPECT_FALSE(HasChoiceHandler());
  EXPECT_EQ(AskChoice(kChooseHomonym, {"a", "b"}), 0);
  int asked = 0;
  SetChoiceHandler([&](std::string_view question, const std::vector<std::string>& choices) {
    ++asked;
    // Answers the choice count for the known question, so two choices give 2 and any other
    // question gives -1.
    return question == kChooseHomonym ? static_cast<int>(choices.size()) : -1;
  });
  EXPECT_TRUE(HasChoiceHandler());
  EXPECT_EQ(AskChoice(kChooseHomonym, {"a", "b"}), 2);
  EXPECT_EQ(AskChoice("other", {"a"}), -1);
  EXPECT_EQ(asked, 2);
  SetChoiceHandler(nullptr);
  EXPECT_FALSE(HasChoiceHandler());
  EXPECT_EQ(AskChoice(kChooseHomonym, {"a"}), 0);
}

}  // namespace
}  // namespace flexel::automation
