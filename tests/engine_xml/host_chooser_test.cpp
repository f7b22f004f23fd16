// The XML engine asks its host which homonym was meant, through the host services.

#include <gtest/gtest.h>

#include "engine_xml/flexel_conjugator.h"
#include "platform/automation/host_services.h"
#include "xml_fixture.h"

namespace flexel::xml {
namespace {

struct HandlerReset {
  ~HandlerReset() { automation::SetChoiceHandler(nullptr); }
};

int PatternOf(const std::string& word) {
  TConjugator conjugator("/nonexistent/lib/Lexoro5xml/");
  conjugator.OpenLanguageFile(testing::XmlFixture("lookup.xml"));
  conjugator.SelectLanguage(0);
  TBaseverb& active = conjugator.ActiveWord();
  active.SetWord(0, 0, word);
  return active.ConjugationPattern();
}

TEST(HostHomonymChooser, WithoutHandlerTheFirstIsTaken) {
  ASSERT_FALSE(automation::HasChoiceHandler());
  EXPECT_EQ(PatternOf("ser"), 1);
}

TEST(HostHomonymChooser, TheHostsAnswerChoosesAndItSeesTextAndContext) {
  HandlerReset reset;
  std::string question;
  std::vector<std::string> seen;
  automation::SetChoiceHandler([&](std::string_view q, const std::vector<std::string>& choices) {
    question = q;
    seen = choices;
    return 3;
  });
  EXPECT_EQ(PatternOf("ser"), 3);
  EXPECT_EQ(question, "homonym");
  EXPECT_EQ(seen, (std::vector<std::string>{"ser\tto be", "ser\tbeing", "ser\tsheer"}));
  // A numbered homonym, or an answer outside the list, asks nobody or falls back to the first.
  seen.clear();
  EXPECT_EQ(PatternOf("2@ser"), 2);
  EXPECT_TRUE(seen.empty());
  automation::SetChoiceHandler([](std::string_view, const std::vector<std::string>&) { return 9; });
  EXPECT_EQ(PatternOf("ser"), 1);
}

}  // namespace
}  // namespace flexel::xml
