#pragma once
// The checker of a rule file's conjugations: given every listed word of one part of speech with
// the cells of all its tenses (as the engine gave them) and what the file says about its
// patterns and check rules, it finds what a teacher would mark wrong. No engine and no file
// access here; the command `flexel check` gathers the input.

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace flexel::cli {

// One cell of a tense table (column 0 is the pronoun column; forms start at column 1).
struct CheckCell {
  std::string tense;  // the tense's name with its heading: "Indicativo / Presente"
  int row = 0;        // from 1
  int column = 0;     // from 1
  std::string text;
  bool finite = true;  // the tense has a person in column 0 (not an infinitive or participle)
};

struct CheckWord {
  std::string word;
  int pattern = 0;
  std::vector<CheckCell> cells;
  std::string written;  // the word as its forms write it (आना for aanaa); empty: the word

  [[nodiscard]] const std::string& Written() const { return written.empty() ? word : written; }
};

struct CheckRule {
  int position = 0;  // from 1, in document order
  std::string text;
  int resultType = 0;
};

// What the file says about the part of speech.
struct CheckFacts {
  std::vector<CheckRule> rules;
  std::map<int, int> parent;       // pattern -> the pattern it inherits (absent: none)
  std::vector<int> codePatterns;   // every pattern that has code records
  std::vector<std::string> partsOfSpeech;  // every group's name: "%verbs(" is a leftover
  std::map<std::string, int> tenseIds;     // "Heading / Name" (as CheckCell::tense) -> id
  // (pattern, tense id, slot) that the pattern leaves empty on purpose: a "clear" to the
  // pronoun alone, with nothing added after it (a defective or impersonal verb).
  std::set<std::tuple<int, int, int>> blank;
  // The letters the transliteration table of the language knows (its "ime" keys); empty when
  // the table is missing or leaves letters to a processor (pinyin).
  std::set<char32_t> imeLetters;
};

enum class FindingKind {
  kLeftover,         // a piece of the rules in a form
  kEmpty,            // empty where the pattern gives other words a form
  kRepeatedEnding,   // "hoo", "staubsaugteen"
  kBareInfinitive,   // a finite form equal to the infinitive
  kForeignLetter,    // a letter outside the language's scripts, or a broken Hangul syllable
  kRepeatedAlternative,
  kUnusedRule,       // a check rule or pattern no listed word uses
  kSamePattern,      // a word conjugated exactly as the words of another pattern
};

struct Finding {
  FindingKind kind;
  std::string word;  // empty for a finding about the rules
  std::string tense;
  int row = 0;
  int column = 0;
  std::string form;
  std::string message;
};

// The finding's name as `flexel check` prints it: "leftover", "empty", ...
[[nodiscard]] const char* FindingName(FindingKind kind);

[[nodiscard]] std::vector<Finding> CheckConjugations(const std::vector<CheckWord>& words,
                                                    const CheckFacts& facts);

// The facts of the part of speech `group` of the language named `language` in the rule file
// at `path`. Throws FileError when the file cannot be read.
[[nodiscard]] CheckFacts ReadCheckFacts(const std::string& path, const std::string& language,
                                        const std::string& group);

}  // namespace flexel::cli
