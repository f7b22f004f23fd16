// Analysis of inflected forms by the XML engine: a small language made for it (tests/data/xml/
// morphology.xml) and the bundled languages.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine_xml/flexel_conjugator.h"
#include "xml_fixture.h"

namespace flexel::xml {
namespace {

using testing::XmlFixture;

// Checks analysis of inflected forms: Analyze takes a language, a part of speech and a form and
// returns guesses, each naming a word, a tense, a slot, whether it came from the word list or the
// rules, and a percentage. OpenFile loads a file without selecting a language, and the tests call
// Analyze without SelectLanguage; MorphoOf casts the conjugator's morphology to TMorpho for
// Analyze and BuildIndex. Readings and PercentSum flatten guesses for comparison, while
// parameterized suites run a small made-up language and the bundled languages. Other tests cover
// the text interface, NextWord, the cached index and its rebuild after another file is opened.
std::unique_ptr<TConjugator> OpenFile(const std::string& path) {
  auto conjugator = std::make_unique<TConjugator>("/nonexistent/lib/Lexoro5xml/");
  conjugator->OpenLanguageFile(path);
  return conjugator;
}

TMorpho& MorphoOf(TConjugator& conjugator) {
  return static_cast<TMorpho&>(conjugator.Morphology());
}

// "word|tense|slot|listed" per guess, best first.
std::vector<std::string> Readings(const std::vector<TGuess>& guesses) {
  std::vector<std::string> out;
  for (const TGuess& g : guesses) {
    out.push_back(g.word + "|" + g.tense + "|" + std::to_string(g.slot) + "|" +
                  (g.listed ? "listed" : "rules"));
  }
  return out;
}

// Percentages are integers; the tests expect them to total exactly 100 whenever there is at least
// one guess.
int PercentSum(const std::vector<TGuess>& guesses) {
  return std::accumulate(guesses.begin(), guesses.end(), 0,
                         [](int sum, const TGuess& g) { return sum + g.percentage; });
}

// name becomes the test's name suffix, so it must contain only letters, digits and underscores.
struct FormCase {
  const char* name;
  const char* form;
  std::vector<std::string> readings;
};

class MorphishForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(MorphishForms, GiveTheirWords) {
  auto conjugator = OpenFile(XmlFixture("morphology.xml"));
  const std::vector<TGuess> guesses = MorphoOf(*conjugator).Analyze(0, 0, GetParam().form);
  EXPECT_EQ(Readings(guesses), GetParam().readings);
  // An empty result has no percentages, so the sum is checked only when there are guesses.
  if (!guesses.empty()) {
    EXPECT_EQ(PercentSum(guesses), 100);
  }
}

// Cases cover a form shared by two words, letter case, surrounding blanks, accents, homonyms and
// forms only the rules know; blank input and the word itself give no guesses.
INSTANTIATE_TEST_SUITE_P(
    Analysis, MorphishForms,
    ::testing::Values(
        FormCase{"SharedPastOfTwoIrregulars", "fui", {"ir|Past|1|listed", "ser|Past|1|listed"}},
        // Listed words come first; the rules' word whose subjunctive is the form stands beside.
        FormCase{"LetterCaseDoesNotMatter",
                 "FUIste",
                 {"ir|Past|2|listed", "ser|Past|2|listed", "fuistar|Present (Subjunctive)|1|rules",
                  "fuistar|Present (Subjunctive)|3|rules"}},
        FormCase{"BlanksAroundAreIgnored", "  voy ", {"ir|Present (Indicative)|1|listed"}},
        FormCase{"MarkedAlternative", "so", {"ser|Present (Indicative)|1|listed"}},
        FormCase{"AccentsMatter", "hablé", {"hablar|Past|1|listed"}},
        FormCase{
            "WithoutTheAccentAnotherTense",
            "hable",
            {"hablar|Present (Subjunctive)|1|listed", "hablar|Present (Subjunctive)|3|listed"}},
        FormCase{"HomonymsByTheirNumbers",
                 "amo",
                 {"1@amar|Present (Indicative)|1|listed", "2@amar|Present (Indicative)|1|listed"}},
        // "cantastar" is a word of the rules too, whose subjunctive gives the same form.
        FormCase{"UnlistedRegularWordThroughTheRules",
                 "cantaste",
                 {"cantar|Past|2|rules", "cantastar|Present (Subjunctive)|1|rules",
                  "cantastar|Present (Subjunctive)|3|rules"}},
        FormCase{"UnlistedRegularWordOtherEnding", "Trabajó", {"trabajar|Past|3|rules"}},
        FormCase{"UnknownForm", "xyzzy", {}}, FormCase{"EmptyForm", "   ", {}},
        FormCase{"TheWordItselfIsNoForm", "hablar", {}}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(XmlMorphology, GuessesTextPercentagesAndNextWord) {
  auto conjugator = OpenFile(XmlFixture("morphology.xml"));
  conjugator->SelectLanguage(0);
  TBaseMorpho& morpho = conjugator->Morphology();
  EXPECT_TRUE(morpho.Implemented());
  morpho.SetLanguageNumber(0);
  morpho.SetPartOfSpeech(0);
  // SetInflection comes after language and part of speech; GuessesText then starts with the form
  // as typed, followed by one CRLF line per guess holding word, percentage, tense with slot, and
  // part of speech.
  morpho.SetInflection("Fui");
  const std::string text = morpho.GuessesText();
  // Two equally weighted guesses split 100 into 50 each.
  EXPECT_EQ(text, "Fui\r\nir\t50\tPast, 1\t0\r\nser\t50\tPast, 1\t0");
  const std::string line = "ser\t50\tPast, 1\t0";
  // The Guess readers each parse a single line of that text.
  EXPECT_EQ(morpho.GuessName(line), "ser");
  EXPECT_EQ(morpho.GuessPercentage(line), 50);
  EXPECT_EQ(morpho.GuessInfo(line), "Past, 1");
  EXPECT_EQ(morpho.GuessPartOfSpeech(line), 0);
  // After "ir" in the word list comes "ser".
  EXPECT_EQ(morpho.NextWord(), "ser");
}

TEST(XmlMorphology, NextWordPagesOnFromTheBestGuessOrTheForm) {
  auto conjugator = OpenFile(XmlFixture("morphology.xml"));
  TBaseMorpho& morpho = conjugator->Morphology();
  morpho.SetLanguageNumber(0);
  morpho.SetPartOfSpeech(0);
  const std::pair<const char*, const char*> cases[] = {
      {"fui", "ser"},          // after the listed best guess "ir"
      {"amas", "2@amar"},      // homonyms are entries of their own
      {"cantaste", "hablar"},  // after the unlisted "cantar" in sorting order
      {"b", "hablar"},         // no guess: after the form itself
      {"zzz", ""},             // nothing after it
      {"fue", "ser"},
  };
  // The same morphology object serves every case, so each result must depend only on the latest
  // SetInflection.
  for (const auto& [form, next] : cases) {
    morpho.SetInflection(form);
    EXPECT_EQ(morpho.NextWord(), next) << form;
  }
}

TEST(XmlMorphology, IndexIsBuiltOnceAndForgottenWithTheFile) {
  auto conjugator = OpenFile(XmlFixture("morphology.xml"));
  TMorpho& morpho = MorphoOf(*conjugator);
  // hablar, amar and amar have 9 forms each, ser 7 (one cell with two), ir 6.
  EXPECT_EQ(morpho.BuildIndex(0, 0), 9u * 3 + 7 + 6);
  // A second build returns the same count for the same file.
  EXPECT_EQ(morpho.BuildIndex(0, 0), 9u * 3 + 7 + 6);
  // A part of speech that does not exist has nothing.
  EXPECT_EQ(morpho.BuildIndex(0, 5), 0u);
  // Opening another file drops the old index: fui has no guesses any more, and laufe from the new
  // file is found.
  conjugator->OpenLanguageFile(XmlFixture("records.xml"));
  EXPECT_TRUE(morpho.Analyze(0, 0, "fui").empty());
  EXPECT_EQ(Readings(morpho.Analyze(0, 0, "laufe")),
            std::vector<std::string>{"laufen|Present|1|listed"});
}

// Thousands of words: the index is built in batches handed between two threads, more of them
// than may wait at once; every word's forms arrive, in the word list's order.
TEST(XmlMorphology, IndexOfManyWordsHoldsEveryForm) {
  constexpr int kWords = 3000;
  // Writes i + 676 in base 26 with the least significant letter first; because 676 <= i + 676 <=
  // 3675 < 26^3, every stem has exactly three letters and all 3000 stems differ.
  const auto stem = [](int i) {
    std::string text;
    for (int n = i + 26 * 26; n > 0; n /= 26) text += static_cast<char>('a' + n % 26);
    return text;
  };
  // One check rule and four code items give every word two forms in each of two tenses, so the
  // index should hold kWords * 4 forms.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<languages><language>"
      "<info><name>Many</name><code>man</code></info><words><verbs published=\"yes\">"
      "<tenses><item id=\"1\" forms=\"2\" indent=\"1\">Present</item>"
      "<item id=\"2\" forms=\"2\" indent=\"1\">Past</item></tenses>"
      "<rules><check><rule resulttype=\"1\" replace=\"1\">*{ar:}</rule></check></rules><code>"
      "<item type=\"1\" tense=\"1\" mask=\"10\" command=\"add\">I%tab%%root%o</item>"
      "<item type=\"1\" tense=\"1\" mask=\"01\" command=\"add\">we%tab%%root%amos</item>"
      "<item type=\"1\" tense=\"2\" mask=\"10\" command=\"add\">I%tab%%root%é</item>"
      "<item type=\"1\" tense=\"2\" mask=\"01\" command=\"add\">we%tab%%root%amos</item>"
      "</code><items>";
  for (int i = 0; i < kWords; ++i) xml += "<item type=\"1\">" + stem(i) + "ar</item>";
  xml += "</items></verbs></words></language></languages>\n";
  // The pid keeps concurrent test processes apart; the test removes the file right after opening
  // and relies on the conjugator having read it at open.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("flexel_morpho_many_" + std::to_string(::getpid()) + ".xml");
  std::ofstream(path) << xml;
  auto conjugator = OpenFile(path.string());
  std::filesystem::remove(path);
  TMorpho& morpho = MorphoOf(*conjugator);
  EXPECT_EQ(morpho.BuildIndex(0, 0), kWords * 4u);
  // The sampled indices run from the first word to the last.
  for (const int i : {0, 1, 63, 64, 1500, kWords - 1}) {
    // The amos form is the same in both tenses, so each word yields two readings, Present before
    // Past.
    EXPECT_EQ(
        Readings(morpho.Analyze(0, 0, stem(i) + "amos")),
        (std::vector<std::string>{stem(i) + "ar|Present|2|listed", stem(i) + "ar|Past|2|listed"}))
        << i;
  }
}

TEST(XmlMorphology, AnalysisLeavesTheActiveWordAsItWas) {
  auto conjugator = OpenFile(XmlFixture("morphology.xml"));
  auto& verb = static_cast<TMyVerb&>(conjugator->ActiveWord());
  verb.SetWord(0, 0, "hablar");
  // Analyze runs between two reads of the active word; key 2's forms and the word's name must come
  // back unchanged.
  const std::string before = verb.TenseForms(2);
  EXPECT_FALSE(MorphoOf(*conjugator).Analyze(0, 0, "fui").empty());
  EXPECT_EQ(verb.TenseForms(3), "I\thable/you\thables/he\thable/");
  EXPECT_EQ(verb.TenseForms(2), before);
  EXPECT_EQ(verb.WordName(), "hablar");
}

// The bundled languages: irregular forms, orthographic changes and homographs.
struct BundledCase {
  const char* name;
  const char* file;
  // The form may be several words, e.g. a verb followed by its separated particle.
  const char* form;
  const char* word;
  const char* tense;
  // The position of the form within its tense; in these cases slots start at 1.
  int slot;
};

class BundledForms : public ::testing::TestWithParam<BundledCase> {};

TEST_P(BundledForms, NameTheirWord) {
  const BundledCase& c = GetParam();
  // FLEXEL_SOURCE_DIR is a build-time macro pointing at the source tree that holds the bundled
  // language files.
  auto conjugator = OpenFile(std::string(FLEXEL_SOURCE_DIR) + "/data/languages/" + c.file + ".xml");
  const std::vector<TGuess> guesses = MorphoOf(*conjugator).Analyze(0, 0, c.form);
  const std::string wanted = std::string(c.word) + "|" + c.tense + "|" + std::to_string(c.slot);
  std::vector<std::string> got;
  for (const TGuess& g : guesses) {
    got.push_back(g.word + "|" + g.tense + "|" + std::to_string(g.slot));
  }
  // Only membership is required, because a bundled language can give further readings for the same
  // form.
  EXPECT_NE(std::find(got.begin(), got.end(), wanted), got.end())
      << wanted << " not among " << ::testing::PrintToString(got);
  EXPECT_EQ(PercentSum(guesses), 100);
}

// Several forms appear twice for two different words, so both readings must be among the guesses.
INSTANTIATE_TEST_SUITE_P(
    Languages, BundledForms,
    ::testing::Values(
        BundledCase{"SpanishFuiIsSer", "spanish", "fui", "ser", "Pretérito indefinido", 1},
        BundledCase{"SpanishFuiIsIr", "spanish", "fui", "ir", "Pretérito indefinido", 1},
        BundledCase{"SpanishVais", "spanish", "vais", "ir", "Presente (Indicativo)", 5},
        BundledCase{"SpanishConditional", "spanish", "hablaríamos", "hablar", "Condicional", 4},
        BundledCase{"SpanishOrthographicQu", "spanish", "busqué", "buscar", "Pretérito indefinido",
                    1},
        BundledCase{"SpanishOrthographicC", "spanish", "empecé", "empezar", "Pretérito indefinido",
                    1},
        BundledCase{"FrenchSuisIsEtre", "french", "suis", "être", "Présent (Indicatif)", 1},
        BundledCase{"FrenchSuisIsSuivre", "french", "suis", "suivre", "Présent (Indicatif)", 1},
        BundledCase{"FrenchEut", "french", "eût", "avoir", "Imparfait (Subjonctif)", 3},
        BundledCase{"FrenchOrthographicCedilla", "french", "commençons", "commencer",
                    "Présent (Indicatif)", 4},
        BundledCase{"FrenchOrthographicE", "french", "mangeons", "manger", "Présent (Indicatif)",
                    4},
        BundledCase{"GermanGinge", "german", "ginge", "gehen", "Präteritum (Konjunktiv II)", 1},
        BundledCase{"GermanWar", "german", "war", "sein", "Präteritum (Indikativ)", 1},
        BundledCase{"GermanParticiple", "german", "gemacht", "machen", "Partizip II", 1},
        // Separable words: "aufkleben" and "abpumpen" are not listed, "abstellen" is.
        BundledCase{"GermanParticleApart", "german", "klebten auf", "aufkleben",
                    "Präteritum (Indikativ)", 4},
        BundledCase{"GermanParticleApartOfAnUnlistedWord", "german", "pumpten ab", "abpumpen",
                    "Präteritum (Indikativ)", 4},
        BundledCase{"GermanParticleAfterThePronoun", "german", "pumpen Sie ab", "abpumpen",
                    "Präsens (Imperativ)", 3},
        BundledCase{"GermanParticleJoinedInTheParticiple", "german", "abgepumpt", "abpumpen",
                    "Partizip II", 1},
        BundledCase{"GermanParticleJoinedAfterTheAuxiliary", "german", "habe aufgeklebt",
                    "aufkleben", "Perfekt (Indikativ)", 1},
        BundledCase{"GermanParticleJoinedInTheInfinitive", "german", "werden aufkleben",
                    "aufkleben", "Futur I (Indikativ)", 4},
        BundledCase{"GermanListedSeparable", "german", "stellte ab", "abstellen",
                    "Präteritum (Indikativ)", 1},
        BundledCase{"ItalianAndiamo", "italian", "andiamo", "andare", "Presente (Indicativo)", 4},
        BundledCase{"ItalianSono", "italian", "sono", "essere", "Presente (Indicativo)", 1},
        BundledCase{"ItalianOrthographicH", "italian", "cerchiamo", "cercare",
                    "Presente (Indicativo)", 4},
        BundledCase{"EnglishWent", "english", "went", "go", "Past", 1}),
    [](const ::testing::TestParamInfo<BundledCase>& info) { return std::string(info.param.name); });

TEST(XmlMorphology, ListedAndGuessedWordsShareTheHundredListedWeighingMore) {
  auto conjugator = OpenFile(XmlFixture("morphology.xml"));
  const std::vector<TGuess> guesses = MorphoOf(*conjugator).Analyze(0, 0, "fuiste");
  std::vector<std::string> got;
  for (const TGuess& g : guesses) got.push_back(g.word + " " + std::to_string(g.percentage));
  // Weights 3, 3, 1, 1 of 8: 37.5 and 12.5, the two points left to the first remainders.
  EXPECT_EQ(got, (std::vector<std::string>{"ir 38", "ser 38", "fuistar 12", "fuistar 12"}));
}

TEST(XmlMorphology, BundledUnknownFormHasNoGuesses) {
  auto conjugator = OpenFile(std::string(FLEXEL_SOURCE_DIR) + "/data/languages/spanish.xml");
  EXPECT_TRUE(MorphoOf(*conjugator).Analyze(0, 0, "xyzzy").empty());
}

TEST(XmlMorphology, BundledUnlistedRegularVerbThroughTheRules) {
  auto conjugator = OpenFile(std::string(FLEXEL_SOURCE_DIR) + "/data/languages/spanish.xml");
  // plorfé matches no listed word, so a rule has to supply plorfar, and the test needs that
  // reading to be ranked first.
  const std::vector<TGuess> guesses = MorphoOf(*conjugator).Analyze(0, 0, "plorfé");
  ASSERT_FALSE(guesses.empty());
  EXPECT_EQ(guesses.front().word, "plorfar");
  // Info joins the tense and the slot in the same way as the GuessInfo field of the text
  // interface.
  EXPECT_EQ(guesses.front().Info(), "Pretérito indefinido, 1");
  EXPECT_FALSE(guesses.front().listed);
}

}  // namespace
}  // namespace flexel::xml
