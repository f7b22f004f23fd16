// The XML facade as the object model uses it: open a file, pick a language and a part of
// speech, list words, set a word and read every tense.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine_xml/flexel_conjugator.h"
#include "platform/core/error.h"
#include "tests/expect_message.h"
#include "xml_fixture.h"

namespace flexel::xml {
namespace {

using test_support::ErrorOf;
using testing::XmlFixture;

// Drives the conjugator facade end to end against XML fixtures: Open builds a conjugator with a
// fixed library path and loads one fixture, so every answer comes from that fixture. Each test
// then keeps the order the facade needs: open a file, select a language, and only then ask for
// parts of speech, word lists or the active word. The active word is one object owned by the
// conjugator; SetWord fills it from the selected language, and its tense lines, tense keys and
// forms are read back through TBaseverb and the TMyVerb cast. Language details, pictures, homonym
// choice and script conversion go through the same path.
std::unique_ptr<TConjugator> Open(const std::string& fixture) {
  auto conjugator = std::make_unique<TConjugator>("/nonexistent/lib/Lexoro5xml/");
  conjugator->OpenLanguageFile(XmlFixture(fixture));
  return conjugator;
}

TEST(XmlConjugator, ClientConjugatesListedAndUnlistedWords) {
  auto conjugator = Open("records.xml");
  ASSERT_EQ(conjugator->LanguageCount(), 1);
  conjugator->SelectLanguage(0);
  EXPECT_EQ(conjugator->LanguageName(), "Recordish");
  ASSERT_EQ(conjugator->PartOfSpeechCount(), 1);
  EXPECT_EQ(conjugator->PartOfSpeechName(0), "verbs");
  // WordCount takes the part of speech index; the ASSERT stops the test before the index checks
  // below if the list is not exactly three words long.
  ASSERT_EQ(conjugator->WordCount(0), 3);
  EXPECT_EQ(conjugator->WordText(0, 0), "laufen");
  EXPECT_EQ(conjugator->WordText(0, 2), "sitzen");
  // Index 3 is one past the three words and -1 is before them; both give an empty text rather than
  // an error.
  EXPECT_EQ(conjugator->WordText(0, 3), "");
  EXPECT_EQ(conjugator->WordText(0, -1), "");
  EXPECT_EQ(conjugator->WordType(0, 1), 1);

  TBaseverb& word = conjugator->ActiveWord();
  // Before any SetWord the active word is in its unset state: pattern -1 and no tense lines.
  EXPECT_EQ(word.ConjugationPattern(), -1);
  EXPECT_EQ(word.TensesRaw(), "");
  word.SetWord(0, 0, "laufen");
  EXPECT_EQ(word.ConjugationPattern(), 1);
  EXPECT_TRUE(word.Found());
  EXPECT_TRUE(conjugator->VerbExists("laufen"));
  // Each CRLF-terminated line holds indent, name, a count and the ids text that TenseKey parses;
  // the Indicative line has count 0 and no ids, so it is a heading rather than a tense with forms.
  EXPECT_EQ(word.TensesRaw(),
            "0\tIndicative\t0\r\n1\tPresent\t1\t1|\r\n1\tOrder\t1\t2|\r\n1\tRare\t1\t3|\r\n"
            "0\tMasked\t1\t4|\r\n0\tRoot\t1\t5|\r\n");

  // Every tense as the object model reads it: line -> ids text -> key -> forms.
  const std::map<std::string, std::string> expected = {{"Present", "laufe/l\u00e4ufst/l\u00e4uft/"},
                                                       {"Order", "Rlaufen/claufen/"},
                                                       {"Rare", "selten/"},
                                                       {"Masked", "x//x/"},
                                                       {"Root", "lauv/"}};
  // Maps each tense name to the forms text TenseForms returns for its key.
  std::map<std::string, std::string> seen;
  auto& verb = static_cast<TMyVerb&>(word);
  // Heading lines are skipped; for every other line the first id in its ids text is the key, and
  // TenseRowCount must equal the number of '/'-terminated forms, e.g. three for Present.
  for (int line = 0; line < word.TenseListCount(); ++line) {
    const InflectionEntry entry = word.Inflection(line);
    if (entry.count < 1) {
      EXPECT_EQ(entry.name, "Indicative");
      EXPECT_EQ(entry.idsText, "");
      continue;
    }
    const int key = word.TenseKey(entry.idsText, 0);
    seen[entry.name] = verb.TenseForms(key);
    EXPECT_EQ(word.TenseRowCount(key),
              static_cast<int>(std::count(seen[entry.name].begin(), seen[entry.name].end(), '/')));
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(word.Inflection(1).indent, 1);
  // A line past the end gives -1 for both count and indent instead of throwing.
  EXPECT_EQ(word.Inflection(99).count, -1);
  EXPECT_EQ(word.Inflection(99).indent, -1);
  // Field 1 of the ids text "1|" is the empty text after the bar, and parsing it as an integer
  // throws.
  EXPECT_EQ(ErrorOf([&] { (void)word.TenseKey("1|", 1); }), "'' is not a valid integer value");

  // Arguments are key, row and column: key 1 is Present, and row 2 is its second form.
  EXPECT_EQ(word.TenseCell(1, 2, 0), "l\u00e4ufst");
  EXPECT_EQ(word.TenseCellHTML(1, 2, 0), "<span class=pronoun>l\u00e4ufst</span>");
  EXPECT_EQ(word.TenseColCount(1), 1);
  EXPECT_EQ(word.TenseRowCount(99), 0);
  // Key 4 is Masked, whose empty middle form does not stop its x cells from being rendered.
  EXPECT_NE(word.TenseTableHTML(4).find("<span class=pronoun>x</span>"), std::string::npos);
  EXPECT_FALSE(word.HasPage());

  // A word the dictionary does not have, recognised by a check rule.
  word.SetWord(0, 0, "gehen");
  EXPECT_EQ(word.ConjugationPattern(), 1);
  EXPECT_FALSE(word.Found());
  EXPECT_FALSE(conjugator->VerbExists("gehen"));
  EXPECT_EQ(verb.TenseForms(1), "gehe/gehst/geht/");

  word.SetWord(0, 0, "rennen");
  EXPECT_EQ(word.TenseListCount(), 5);  // its tense mask hides "Rare"
}

TEST(XmlConjugator, WordReadsInBetweenDoNotChangeTheActiveWord) {
  auto conjugator = Open("records.xml");
  conjugator->SelectLanguage(0);
  auto& verb = static_cast<TMyVerb&>(conjugator->ActiveWord());
  verb.SetWord(0, 0, "laufen");
  EXPECT_EQ(conjugator->WordType(0, 2), 1);  // looks "sitzen" up in the reader
  EXPECT_EQ(conjugator->WordCount(0), 3);    // reloads the group
  // After those reads through the reader the active word must still give laufen's forms, not
  // sitzen's.
  EXPECT_EQ(verb.TenseForms(1), "laufe/l\u00e4ufst/l\u00e4uft/");
}

TEST(XmlConjugator, HomonymsPartsOfSpeechAndVerbExists) {
  auto conjugator = Open("lookup.xml");
  conjugator->SelectLanguage(0);
  EXPECT_EQ(conjugator->PartOfSpeechCount(), 2);
  EXPECT_EQ(conjugator->PartOfSpeechName(1), "nouns");
  // Index 2 is one past the two parts of speech and gives an empty name.
  EXPECT_EQ(conjugator->PartOfSpeechName(2), "");
  EXPECT_FALSE(conjugator->PartOfSpeechHeuristic(0));
  EXPECT_TRUE(conjugator->PartOfSpeechHeuristic(1));
  // A part of speech that does not exist has no words rather than throwing.
  EXPECT_EQ(conjugator->WordCount(5), 0);

  ASSERT_EQ(conjugator->WordCount(0), 8);
  // Homonyms are listed separately, each as its number, an @ and the shared text.
  EXPECT_EQ(conjugator->WordText(0, 4), "1@ser");
  EXPECT_EQ(conjugator->WordText(0, 5), "2@ser");
  // Each homonym answers with its own pattern, without asking anybody.
  int asked = 0;
  // The chooser counts its calls and always answers 3.
  conjugator->SetHomonymChooser([&](const std::vector<std::string>&) { return ++asked, 3; });
  EXPECT_EQ(conjugator->WordType(0, 4), 1);
  EXPECT_EQ(conjugator->WordType(0, 5), 2);
  EXPECT_EQ(conjugator->WordType(0, 6), 3);
  // Index 8 is past the eight words (0 to 7), so the type is 0.
  EXPECT_EQ(conjugator->WordType(0, 8), 0);
  EXPECT_EQ(asked, 0);

  TBaseverb& word = conjugator->ActiveWord();
  // The plain text ser matches several homonyms, so the chooser is asked once and its answer 3
  // becomes the pattern.
  word.SetWord(0, 0, "ser");
  EXPECT_EQ(word.ConjugationPattern(), 3);
  // The same text again is not looked up again.
  word.SetWord(0, 0, "ser");
  EXPECT_EQ(asked, 1);

  word.SetWord(0, 0, "xyz");
  // An unknown word gets pattern 0, unlike the -1 of no word at all, and it has no tenses or
  // forms.
  EXPECT_EQ(word.ConjugationPattern(), 0);
  EXPECT_EQ(word.TensesRaw(), "");
  EXPECT_EQ(word.TenseListCount(), 0);
  EXPECT_EQ(static_cast<TMyVerb&>(word).TenseForms(1), "");
  // Unknown to the rules, but in the word list when letter case is ignored.
  EXPECT_TRUE(conjugator->VerbExists("ZETA"));
  EXPECT_FALSE(conjugator->VerbExists("xyz"));

  // Another language resets the word; coming back, the same text is set anew.
  conjugator->SelectLanguage(1);
  EXPECT_EQ(word.ConjugationPattern(), -1);
  EXPECT_EQ(word.TensesRaw(), "");
  conjugator->SelectLanguage(0);
  word.SetWord(0, 0, "ser");
  EXPECT_EQ(word.ConjugationPattern(), 3);
  // Because of the reset the repeated ser is a new lookup, and the chooser's count goes from 1 to
  // 2.
  EXPECT_EQ(asked, 2);
}

TEST(XmlConjugator, FindLanguageByCode) {
  auto conjugator = Open("lookup.xml");
  EXPECT_EQ(conjugator->FindLanguageByCode("LoK"), 0);
  // A miss returns -1 and does not restore the language that was selected before the search.
  EXPECT_EQ(conjugator->FindLanguageByCode("nope"), -1);
  EXPECT_EQ(conjugator->CurrentLanguage(), 1);  // the last one tried
}

TEST(XmlConjugator, LanguageInformation) {
  auto conjugator = Open("info.xml");
  ASSERT_EQ(conjugator->LanguageCount(), 5);
  conjugator->SelectLanguage(0);
  EXPECT_EQ(conjugator->LanguageCode(), "abc");
  EXPECT_EQ(conjugator->LanguageFamily(), "Fam");
  EXPECT_EQ(conjugator->LanguageSummary(), "The summary.");
  EXPECT_EQ(conjugator->CreatorText(), "\tAna Bell\tana@example.org\thttp://example.org/");
  // One CRLF-separated line per book, each with nine tab-separated fields; the second book's
  // missing fields stay as empty fields instead of being dropped.
  EXPECT_EQ(conjugator->BooksText(),
            "Au\tTitle one\tPub\t2\tPlace\t1999\t0\tS\t123\r\nBu\tTitle two\t\t\t\t\t0\t\t");
  EXPECT_EQ(conjugator->CountryCount(), 2);
  EXPECT_EQ(conjugator->CountryName(1), "Bland");
  // Country indices run from 0 to CountryCount() - 1; index 2 throws with the index in the
  // message.
  EXPECT_EQ(ErrorOf([&] { (void)conjugator->CountryName(2); }), "List index out of bounds (2)");
  EXPECT_DOUBLE_EQ(conjugator->LanguageDate(), 39238);  // 5.6.2007, the file's modified date

  conjugator->SelectLanguage(1);
  EXPECT_EQ(conjugator->LanguageSummary(), "Only comments.");
  EXPECT_DOUBLE_EQ(conjugator->LanguageDate(), 40179);  // 1.1.2010, the language's created date

  // A language that does not read leaves the selection where it was.
  EXPECT_EQ(ErrorOf([&] { conjugator->SelectLanguage(2); }), "'many' is not a valid integer value");
  EXPECT_EQ(conjugator->CurrentLanguage(), 1);
  EXPECT_EQ(conjugator->LanguageName(), "Beta");
  // An index beyond the five languages throws an out-of-bounds error.
  EXPECT_EQ(ErrorOf([&] { conjugator->SelectLanguage(7); }), "List index out of bounds (7)");
}

TEST(XmlConjugator, FailedLookupLeavesNoWord) {
  auto conjugator = Open("info.xml");
  conjugator->SelectLanguage(4);
  ASSERT_EQ(conjugator->PartOfSpeechName(2), "adjectives");
  TBaseverb& word = conjugator->ActiveWord();
  word.SetWord(4, 0, "word");
  ASSERT_EQ(word.ConjugationPattern(), 1);
  // Reading the adjectives of language 4 fails while looking up big; afterwards the word is unset
  // (-1, no tenses) instead of keeping the earlier word's pattern 1.
  EXPECT_EQ(ErrorOf([&] { word.SetWord(4, 2, "big"); }), "'one' is not a valid integer value");
  EXPECT_EQ(word.ConjugationPattern(), -1);
  EXPECT_EQ(word.TensesRaw(), "");
}

TEST(XmlConjugator, FileWithoutFileElement) {
  auto conjugator = Open("info_nofile.xml");
  conjugator->SelectLanguage(0);
  // Without a file element all four creator fields are empty.
  EXPECT_EQ(conjugator->CreatorText(), "\t\t\t");
  // The summary falls back to a line naming the file.
  EXPECT_EQ(conjugator->LanguageSummary(), "File \"info_nofile.xml\": ");
  EXPECT_EQ(conjugator->PartOfSpeechCount(), 0);
  // The date is read from an empty text and throws.
  EXPECT_EQ(ErrorOf([&] { (void)conjugator->LanguageDate(); }), "'' is not a valid date");
  // Two languages of one name stay two languages.
  conjugator->SelectLanguage(2);
  EXPECT_EQ(conjugator->LanguageCode(), "second");
}

TEST(XmlConjugator, MissingAndBrokenFiles) {
  TConjugator conjugator("/nonexistent/lib/Lexoro5xml/");
  // A missing file does not throw; it only leaves no languages.
  conjugator.OpenLanguageFile(XmlFixture("no_such_file.xml"));
  EXPECT_EQ(conjugator.LanguageCount(), 0);
  const std::string broken = XmlFixture("dom_malformed.xml");
  // A malformed file throws the parser's message prefixed with the path and line, and no languages
  // are kept.
  EXPECT_EQ(ErrorOf([&] { conjugator.OpenLanguageFile(broken); }),
            broken + ":4: Opening and ending tag mismatch: info line 4 and language");
  EXPECT_EQ(conjugator.LanguageCount(), 0);
}

TEST(XmlConjugator, PicturesAndInformationPage) {
  // A directory named after gtest's random seed, emptied first so that images left from earlier
  // runs cannot satisfy the checks.
  const std::filesystem::path html =
      std::filesystem::temp_directory_path() /
      ("flexel_xml_info_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(html);
  std::filesystem::create_directories(html);
  auto conjugator = Open("pictures.xml");
  // Set before LanguageInfoHTML, which writes the images it links to into this directory.
  conjugator->SetHtmlDirectory(html.string() + "/");

  conjugator->SelectLanguage(0);
  // FlagPicture returns raw bytes, so the expected text is built with an explicit length of 4.
  EXPECT_EQ(conjugator->FlagPicture(), std::string("BM\x01\x02", 4));
  // Images are named xmlverb plus their index, keeping the extension taken from the file.
  EXPECT_EQ(conjugator->LanguageInfoHTML(),
            "<h2>Additional information</h2><h3>History</h3><p>Old.</p>\r\n<hr>"
            "<h2>Images</h2><p><img src=\"xmlverb0.gif\"><br>A map</p>"
            "<p><img src=\"xmlverb1.evilx\"><br>Other</p><hr>");
  std::ifstream gif(html / "xmlverb0.gif", std::ios::binary);
  std::stringstream bytes;
  bytes << gif.rdbuf();
  EXPECT_EQ(bytes.str(), "GIF89a");
  EXPECT_TRUE(std::filesystem::exists(html / "xmlverb1.evilx"));

  // Only a flag: no images section.
  conjugator->SelectLanguage(1);
  EXPECT_EQ(conjugator->LanguageInfoHTML(), "");
  conjugator->SelectLanguage(3);
  // Language 3 has no flag, and FlagPicture gives an empty text.
  EXPECT_EQ(conjugator->FlagPicture(), "");
  std::filesystem::remove_all(html);
}

// A word typed in the native script is found through the preprocess table; its heading shows
// the transcription converted by the display tables, as for the transcription typed itself.
TEST(XmlConjugator, HeadingOfAPreprocessedWord) {
  auto conjugator = Open("script_preprocess.xml");
  conjugator->SelectLanguage(0);
  TBaseverb& word = conjugator->ActiveWord();
  word.SetWord(0, 0, "\u0915\u0905");
  EXPECT_TRUE(word.Found());
  EXPECT_EQ(word.WordNameW(), "\u0915\u0905 (\u043a\u0430\u0431)");
  word.SetWord(0, 0, "ka");
  EXPECT_EQ(word.WordNameW(), "\u0915\u0905 (\u043a\u0430\u0431)");
}

TEST(XmlConjugator, TranscriptionWithoutTheSilentInitialFindsTheListedWord) {
  auto conjugator = Open("hangul_spellings.xml");
  conjugator->SelectLanguage(0);
  // A vowel with no initial is composed after the silent ieung, not left as a loose sign.
  EXPECT_EQ(conjugator->WordDisplay("aLda"), "aLda (\uC54C\uB2E4)");
  TBaseverb& word = conjugator->ActiveWord();
  // The same word typed three ways: with the apostrophe for the silent initial, without it, and in
  // the native script; each finds the listed word and shows its listed spelling.
  for (const char* typed : {"'aLda", "aLda", "\uC54C\uB2E4"}) {
    SCOPED_TRACE(typed);
    word.SetWord(0, 0, typed);
    EXPECT_TRUE(word.Found());
    EXPECT_EQ(word.WordNameW(), "'aLda (\uC54C\uB2E4)");
  }
  // A longer transcription is not matched by its prefix.
  word.SetWord(0, 0, "aLdada");
  EXPECT_FALSE(word.Found());
}

TEST(XmlConjugator, TransliterationAndVerbPage) {
  auto conjugator = Open("script.xml");
  conjugator->SelectLanguage(0);
  // The cast gives access to the reader's parsed language, so the input-method tables can be
  // checked directly.
  const TXMLLanguage& language = static_cast<TConjugator&>(*conjugator).Reader().Language();
  // Four-digit groups without "\u" get one each; blanks between them do not count.
  EXPECT_EQ(language.imeLines, (std::vector<std::string>{"k\t\\u043A\t0", "a\t\\u0430\\u0431\t1"}));
  EXPECT_EQ(language.imeNativeLines, (std::vector<std::string>{"k\t\\u0915\t0", "a\t\\u0905\t0"}));
  EXPECT_EQ(language.imeNativeProcessor, "none");
  EXPECT_EQ(conjugator->WordDisplay("ka"), "\u0915\u0905 (\u043a\u0430\u0431)");

  TBaseverb& word = conjugator->ActiveWord();
  word.SetWord(0, 0, "ka");
  EXPECT_EQ(word.WordNameW(), "\u0915\u0905 (\u043a\u0430\u0431)");
  // Cells are tab-separated within a row and each row ends with '/'; a trailing * marks an
  // irregular form, and the C++ escapes double every backslash.
  EXPECT_EQ(static_cast<TMyVerb&>(word).TenseForms(1), "ka\tka*/\\\\ka\t\\\\\\k/");
  EXPECT_EQ(word.TenseCellHTML(1, 1, 1), "<span class=irregular>\u043a\u0430\u0431</span>");
  // "\\" cells are native; a "\" alternative goes through the word's converter first.
  EXPECT_EQ(word.TenseCellHTML(1, 2, 0), "<span class=pronoun>\u0915\u0905</span>");
  EXPECT_EQ(word.TenseCellHTML(1, 2, 1), "<span class=normal>\u0915\u0905</span>");
  // Plain cells are always display text.
  EXPECT_EQ(word.TenseCell(1, 1, 1), "\u043a\u0430\u0431");

  EXPECT_TRUE(word.HasPage());
  EXPECT_EQ(word.PageHTML(), "<h1>" + word.TenseTableHTML(1) + "</h1><flexel:{150}>");
  // The table is not empty, so the page equality above cannot hold merely because both sides are
  // empty.
  EXPECT_NE(word.TenseTableHTML(1), "");
}

}  // namespace
}  // namespace flexel::xml
