/*
 * Runs the collection tests once for each fake engine plug-in. It checks that every collection's
 * IEnumVARIANT yields the same items, in the same order, as its indexed Item property, and that
 * Next, Skip, Reset and Clone keep to their rules. EnumeratorOf takes the collection's _NewEnum
 * member and queries it for IEnumVARIANT. The tests rely on state the engine keeps between calls:
 * fetching a language selects it, the active word's collections follow the word last set on it,
 * and the enumerator reads the collection's count again on each call.
 */
#include "engine_fixture.h"

namespace flexel::engine::test {
namespace {

using namespace automation;

RefPtr<IEnumVARIANT> EnumeratorOf(const Dispatch& collection) {
  // The unknown pointer of _NewEnum is queried for IEnumVARIANT, and the result may be an empty
  // RefPtr, so callers check it before use.
  return collection.Get("_NewEnum").value().ToUnknown().As<IEnumVARIANT>(IID_IEnumVARIANT);
}

std::string NameOf(const Variant& item) { return Dispatch(item).Get("Name").ToString(); }

using Collections = BothEngines;

TEST_P(Collections, EnumeratorsYieldWhatItemYields) {
  const Dispatch languages = Open(GetParam());
  const Dispatch language = languages.Get("Item", {0});
  const Dispatch activeWord = language.Get("ActiveWord");
  // The active word is set here, before TenseNames and RelatedWord are fetched below, because
  // those two collections belong to that word.
  activeWord.Put("partofspeechid", 0);
  activeWord.Put("Name", "hablar");
  // Languages last: fetching a language selects it, and the other collections show the
  // current language.
  const std::pair<const char*, Dispatch> collections[] = {
      {"PartsOfSpeech", language.Get("PartsOfSpeech")},
      {"Words", language.Get("PartsOfSpeech").Get("Item", {0}).Get("Words")},
      {"Countries", language.Get("Wherespoken")},
      {"Books", language.Get("References")},
      {"Inflections", activeWord.Get("TenseNames")},
      {"RelatedWords", activeWord.Get("RelatedWord")},
      {"Languages", languages},
  };
  for (const auto& [what, collection] : collections) {
    SCOPED_TRACE(what);
    const int count = collection.Get("Count").ToInt();
    // A count of zero would let two empty lists compare equal, so each collection must hold at
    // least one item.
    EXPECT_GT(count, 0);
    // A named copy: lambdas may not capture structured bindings before clang 16.
    const bool books = std::string(what) == "Books";
    std::vector<std::string> byItem, byEnumerator;
    for (int i = 0; i < count; ++i) {
      const Dispatch item = collection.Get("Item", {i});
      byItem.push_back(books ? item.Get("Author").ToString() : item.Get("Name").ToString());
    }
    // The callback returns true for every item so that the walk covers the whole collection. The
    // order it collects must match Item's order from 0 to count - 1.
    collection.Enumerate([&](const Dispatch& item) {
      byEnumerator.push_back(books ? item.Get("Author").ToString() : item.Get("Name").ToString());
      return true;
    });
    EXPECT_EQ(byEnumerator, byItem);
  }
  // Every language the enumerator fetched was selected in turn.
  EXPECT_EQ(language.Get("Name").ToString(), "Deutsch");
}

TEST_P(Collections, NextSkipResetAndCloneFollowTheirRules) {
  const Dispatch countries = Open(GetParam()).Get("Item", {0}).Get("Wherespoken");
  ASSERT_EQ(countries.Get("Count").ToInt(), 3);
  RefPtr<IEnumVARIANT> items = EnumeratorOf(countries);
  ASSERT_TRUE(items);

  Variant got[5];
  std::uint32_t fetched = 99;
  // Five items are asked for but only three remain, so Next gives S_FALSE with fetched at 3. Slots
  // 3 and 4 stay empty.
  EXPECT_EQ(items->Next(5, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 3u);
  EXPECT_EQ(NameOf(got[0]), "Spain");
  EXPECT_EQ(NameOf(got[2]), "Peru");
  EXPECT_TRUE(got[3].IsEmpty());
  EXPECT_EQ(items->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);

  EXPECT_EQ(items->Reset(), S_OK);
  EXPECT_EQ(items->Skip(1), S_OK);
  EXPECT_EQ(items->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(NameOf(got[0]), "Mexico");

  // Skipping past the end stops at the last item.
  EXPECT_EQ(items->Reset(), S_OK);
  // With three items, skipping 10 from the start returns S_FALSE and leaves the position on the
  // last item, so the Next that follows still returns Peru.
  EXPECT_EQ(items->Skip(10), S_FALSE);
  EXPECT_EQ(items->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(NameOf(got[0]), "Peru");

  // A clone is the same enumerator: it shares the position.
  EXPECT_EQ(items->Reset(), S_OK);
  RefPtr<IEnumVARIANT> clone;
  ASSERT_EQ(items->Clone(reinterpret_cast<IEnumVARIANT**>(clone.Receive())), S_OK);
  EXPECT_EQ(clone, items);
  // The clone takes Spain and Mexico, and because it shares the position, the original's next item
  // is Peru.
  EXPECT_EQ(clone->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(items->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(NameOf(got[0]), "Peru");

  // _NewEnum hands out the collection itself and starts again.
  RefPtr<IEnumVARIANT> again = EnumeratorOf(countries);
  EXPECT_EQ(again, items);
  EXPECT_EQ(again->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(NameOf(got[0]), "Spain");
}

TEST_P(Collections, EnumerationAsksForTheCountAnew) {
  const Dispatch languages = Open(GetParam());
  RefPtr<IEnumVARIANT> items = EnumeratorOf(languages);
  Variant got;
  std::uint32_t fetched = 0;
  EXPECT_EQ(items->Next(1, &got, &fetched), S_OK);
  // Pointing stringdata at a missing file leaves the languages empty. The enumerator is already
  // past item 0, but it finds a count of 0, so Next fetches nothing and Skip also fails.
  languages.Put("stringdata", m_folder + "missing.xml");
  EXPECT_EQ(items->Next(1, &got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(items->Skip(1), S_FALSE);
}

// Each test runs once with kXml and once with kVlx, and EngineName supplies the suffix of each
// instance.
INSTANTIATE_TEST_SUITE_P(Engine, Collections, ::testing::Values(kXml, kVlx), EngineName);

}  // namespace
}  // namespace flexel::engine::test
