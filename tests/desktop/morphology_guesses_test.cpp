/*
 * Checks how morphology guesses for a typed form become display lines and then list records, using
 * fake automation objects in place of a language engine. Analysing builds a language whose
 * morphology property answers isimplemented, guesses and nextword. D wraps any fake as the
 * Dispatch that the code under test reads.
 */
#include "desktop/morphology_guesses.h"

#include <gtest/gtest.h>

#include "tests/desktop/fake_object.h"

namespace flexel::desktop {
namespace {

using automation::IDispatch;
using automation::RefPtr;
using automation::Variant;
using testing::FakeCollection;
using testing::FakeObject;

struct Guess {
  std::string name;
  int percentage;
};

// A language whose Morphology object answers the same guesses for every form.
RefPtr<FakeObject> Analysing(const std::vector<Guess>& guesses, const std::string& next,
                             bool implemented = true) {
  std::vector<Variant> items;
  for (const Guess& g : guesses) {
    auto item = FakeObject::Make();
    item->Set("name", Variant(g.name)).Set("percentage", Variant(g.percentage));
    items.emplace_back(RefPtr<IDispatch>(item.get()));
  }
  auto morphology = FakeObject::Make();
  morphology->Set("isimplemented", Variant(implemented));
  morphology->Set("guesses", Variant(RefPtr<IDispatch>(FakeCollection(items).get())));
  morphology->Set("nextword", Variant(next));
  auto language = FakeObject::Make();
  language->Set("morphology", Variant(RefPtr<IDispatch>(morphology.get())));
  return language;
}

automation::Dispatch D(const RefPtr<FakeObject>& o) {
  return automation::Dispatch(RefPtr<IDispatch>(o.get()));
}

// Only adjacent repeats are dropped: the second hablar goes, but the fourth stays because hablarse
// sits between them. Each line is name, tab, percentage, and the next word comes last without a
// tab. An empty form gives no lines at all.
TEST(MorphologyGuesses, ConsecutiveDuplicatesDropAndNextWordLast) {
  const auto language =
      Analysing({{"hablar", 80}, {"hablar", 80}, {"hablarse", 10}, {"hablar", 80}}, "hablaba");
  EXPECT_EQ(GuessLines(D(language), "habló"),
            (std::vector<std::string>{"hablar\t80", "hablarse\t10", "hablar\t80", "hablaba"}));
  EXPECT_TRUE(GuessLines(D(language), "").empty());
}

TEST(MorphologyGuesses, NoGuessesStillGiveTheNextWordRow) {
  const auto records = MorphoRecords(GuessLines(D(Analysing({}, "next")), "x"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Text, "next");
  EXPECT_EQ(SecondColumnText(records[0]), "Next word");
}

// The expected widths fit half the percentage rounded down (37 gives 18, 100 gives 50). A
// percentage that is not a number reads as 0, and a line with no tab still makes a record.
TEST(MorphologyGuesses, RowsBarsAndPercentages) {
  const auto records = MorphoRecords({"comer\t37", "beber\tabc", "x"});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Text, "comer");
  EXPECT_EQ(BarWidth(records[0].Percentage), 18);
  EXPECT_EQ(SecondColumnText(records[0]), "37%");
  EXPECT_EQ(records[1].Percentage, 0);
  EXPECT_EQ(BarWidth(100), 50);
}

// A failing read of the morphology property gives false instead of an exception.
TEST(MorphologyGuesses, ImplementedProbeIsGuarded) {
  EXPECT_TRUE(MorphologyImplemented(D(Analysing({}, "", true))));
  EXPECT_FALSE(MorphologyImplemented(D(Analysing({}, "", false))));
  auto broken = FakeObject::Make();
  broken->Fail("morphology", "not there");
  EXPECT_FALSE(MorphologyImplemented(D(broken)));
}

}  // namespace
}  // namespace flexel::desktop
