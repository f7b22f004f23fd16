// The shipped XML engine plug-in, created by ProgID, over a small language extension.

#include "engine_fixture.h"

namespace flexel::engine::test {
namespace {

using namespace automation;

// Uses the same ProgID and type library as kXml but loads the real plug-in, which is why it runs
// under the plain EngineTest fixture rather than the parameterised suite.
const EngineKind kXmlPlugin{"XmlPlugin", FLEXEL_XML_ENGINE, "Lexoro5xml.Languages", true,
                            &XmlTypeLibrary};
const std::string kTwoLanguages = std::string(FLEXEL_TEST_DATA) + "/engine/two_languages.xml";

using XmlPlugin = EngineTest;

TEST_F(XmlPlugin, ServesTheNamedLanguagesOfAFile) {
  const Dispatch languages = Open(kXmlPlugin, kTwoLanguages);
  EXPECT_EQ(languages.Get("Count").ToInt(), 2);
  EXPECT_EQ(languages.Get("ListColor").ToInt(), 6723840);
  EXPECT_EQ(languages.Get("Filter").ToString(), "Flexel XML language extension|*.xml");
  EXPECT_EQ(languages.Get("Copyright").ToString(),
            "\tAna Bell\tana@example.org\thttp://example.org/");

  const Dispatch first = languages.Get("Item", {0});
  EXPECT_EQ(first.Get("summary").ToString(), "The summary.");
  EXPECT_EQ(first.Get("date").ToDouble(), 39238.0);  // 5 June 2007, the file's modified date
  const Dispatch second = languages.Get("Item", {1});
  EXPECT_EQ(first.Get("Name").ToString(), "Beta");
  EXPECT_EQ(second.Get("summary").ToString(), "Only comments.");

  EXPECT_EQ(languages.Get("GetIndex", {"ALP"}).ToInt(), 0);
  EXPECT_EQ(languages.Get("GetIndex", {"xyz"}).ToInt(), -1);
  EXPECT_EQ(first.Get("silcode").ToString(), "BET");
  // With only two languages, index 2 raises E_UNEXPECTED, and the message carries the rejected
  // index.
  ExpectError([&] { (void)languages.Get("Item", {2}); }, E_UNEXPECTED,
              "List index out of bounds (2)");
}

TEST_F(XmlPlugin, ConjugatesThroughTheObjectModel) {
  const Dispatch language = Open(kXmlPlugin, kTwoLanguages).Get("Item", {0});
  EXPECT_EQ(language.Get("Wherespoken").Get("Item", {1}).Get("Name").ToString(), "Bland");
  const Dispatch book = language.Get("References").Get("Item", {0});
  EXPECT_EQ(book.Get("Author").ToString(), "Au");
  EXPECT_EQ(book.Get("Edition").ToInt(), 2);
  // Booklanguage comes back as text, so a numeric value is compared as the string "0".
  EXPECT_EQ(book.Get("Booklanguage").ToString(), "0");
  EXPECT_EQ(book.Get("ISBN").ToString(), "123");
  EXPECT_EQ(language.Get("flagimage").ToString(), "");

  const Dispatch verbs = language.Get("PartsOfSpeech").Get("Item", {0});
  EXPECT_EQ(verbs.Get("Name").ToString(), "verbs");
  EXPECT_TRUE(verbs.Get("heuristic").ToBool());
  const Dispatch entry = verbs.Get("Words").Get("Item", {0});
  EXPECT_EQ(entry.Get("Name").ToString(), "hablar");
  EXPECT_EQ(entry.Get("ty").ToInt(), 1);

  const Dispatch word = language.Get("ActiveWord");
  // The part of speech is set before the Name, matching the order used by the other engine tests.
  word.Put("partofspeechid", 0);
  word.Put("Name", "hablar");
  EXPECT_TRUE(word.Get("VerbExists").ToBool());
  EXPECT_EQ(word.Get("typeid").ToInt(), 1);
  // Each tense line ends in CRLF, and its fields are separated by tabs.
  EXPECT_EQ(word.Get("TensesRaw").ToString(), "0\tHead\t0\r\n1\tPresent\t1\t1|\r\n");
  const Dispatch inflections = word.Get("TenseNames");
  // The first inflection holds no tense tables, while the second holds one table with two rows and
  // one column.
  EXPECT_EQ(inflections.Get("Item", {0}).Get("Tenses").Get("Count").ToInt(), 0);
  const Dispatch tense = inflections.Get("Item", {1}).Get("Tenses").Get("Item", {0});
  EXPECT_EQ(tense.Get("Count").ToInt(), 2);
  EXPECT_EQ(tense.Get("ColCount").ToInt(), 1);
  EXPECT_EQ(tense.Get("Col", {2, 0}).ToString(), "hablas");
  EXPECT_NE(tense.Get("HTML").ToString().find("hablo"), std::string::npos);

  // The tense object was fetched while the word was hablar, yet it now returns forms of cantar.
  // Tables therefore follow the active word as it changes instead of keeping the values seen when
  // they were fetched. cantar is not a listed verb, but its forms are still produced.
  word.Put("Name", "cantar");
  EXPECT_FALSE(word.Get("VerbExists").ToBool());
  EXPECT_EQ(tense.Get("Col", {1, 0}).ToString(), "canto");
}

// The client protocol of analysis, every member called by name.
TEST_F(XmlPlugin, AnalysesInflectedFormsThroughTheMorphologyObject) {
  const Dispatch language =
      Open(kXmlPlugin, std::string(FLEXEL_TEST_DATA) + "/xml/morphology.xml").Get("Item", {0});
  const Dispatch morphology = language.Get("Morphology");
  EXPECT_TRUE(morphology.Get("IsImplemented").ToBool());
  // Before any inflected form has been set, the guesses list is empty.
  EXPECT_EQ(morphology.Get("Guesses").Get("Count").ToInt(), 0);
  morphology.Put("PartOfSpeech", 0);
  morphology.Put("Inflection", "fui");
  EXPECT_TRUE(morphology.Get("IsImplemented").ToBool());
  // A second Morphology object shares the engine's form.
  EXPECT_EQ(language.Get("Morphology").Get("Inflection").ToString(), "fui");

  const Dispatch guesses = morphology.Get("Guesses");
  ASSERT_EQ(guesses.Get("Count").ToInt(), 2);
  // Elements reaches the same items through enumeration, and the loop below checks that they come
  // in Item's order.
  const std::vector<Dispatch> elements = guesses.Elements();
  ASSERT_EQ(elements.size(), 2u);
  const char* const words[] = {"ir", "ser"};
  for (int k = 0; k < 2; ++k) {
    const Dispatch guess = guesses.Get("Item", {k});
    EXPECT_EQ(guess.Get("Name").ToString(), words[k]);
    EXPECT_EQ(guess.Get("percentage").ToInt(), 50);
    EXPECT_EQ(guess.Get("info").ToString(), "Past, 1");
    EXPECT_EQ(guess.Get("PartOfSpeech").ToInt(), 0);
    EXPECT_EQ(elements[static_cast<std::size_t>(k)].Get("Name").ToString(), words[k]);
  }
  // Unlike Languages.Item, an index past the end of the guesses does not raise. It gives an item
  // with an empty name and a percentage of 0.
  EXPECT_EQ(guesses.Get("Item", {2}).Get("Name").ToString(), "");
  EXPECT_EQ(guesses.Get("Item", {2}).Get("percentage").ToInt(), 0);
  EXPECT_EQ(morphology.Get("NextWord").ToString(), "ser");

  // An unlisted regular word through the rules; then a form nothing has.
  morphology.Put("Inflection", "trabajó");
  // The guesses object fetched earlier already reflects the new form. trabajó is not a listed
  // word, so the rules give a single guess at 100.
  ASSERT_EQ(guesses.Get("Count").ToInt(), 1);
  EXPECT_EQ(guesses.Get("Item", {0}).Get("Name").ToString(), "trabajar");
  EXPECT_EQ(guesses.Get("Item", {0}).Get("percentage").ToInt(), 100);
  EXPECT_EQ(guesses.Get("Item", {0}).Get("info").ToString(), "Past, 3");
  morphology.Put("Inflection", "xyzzy");
  // For a form that nothing matches, the list is empty and Item 0 again returns an empty name.
  EXPECT_EQ(guesses.Get("Count").ToInt(), 0);
  EXPECT_EQ(guesses.Get("Item", {0}).Get("Name").ToString(), "");
}

}  // namespace
}  // namespace flexel::engine::test
