#pragma once
// Morphological analysis in the XML engine: from an inflected form back to its words. Two
// sources give guesses: an index of every form of every listed word of a part of speech (built
// on the first analysis and kept until another file is opened), and unlisted words found by
// reversing endings (learned from the listed words' forms) and trying the candidates through
// the check rules (beside listed words only the likeliest few). A separable particle, apart
// ("stellte ab") or joined ("abgestellt"), is taken off, the rest analysed, and the particle put
// back before each word found. Every guess is verified by conjugating it.
//
// Guesses text: line 0 the form as given, then one line per guess, best first:
// "word TAB percentage TAB information TAB part of speech", information being
// "tense name, slot" ("Pretérito indefinido, 1").

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/base_conjugator.h"

namespace flexel::xml {

class TConjugator;

struct TGuess {
  std::string word;  // as the word list shows it: "2@haben" for the second homonym
  int percentage = 0;
  std::string tense;  // the tense's name, with its heading when the name is not unique
  int tenseId = 0;
  int slot = 0;  // form slot (row) from 1
  int partOfSpeech = 0;
  bool listed = true;  // a listed word, not one found through the rules

  // "tense, slot".
  [[nodiscard]] std::string Info() const { return tense + ", " + std::to_string(slot); }
};

// The key forms are found by: the text without surrounding blanks, letter case folded (accents
// kept), hashed. Equal keys are only candidates; the language's collation decides.
[[nodiscard]] std::uint64_t FormKey(std::string_view form);

class TMorpho final : public TBaseMorpho {
 public:
  // Bounds on what one form may cost or give.
  static constexpr std::size_t kMaxGuesses = 64;
  static constexpr std::size_t kMaxCandidates = 64;
  // Unlisted candidates tried for a form that listed words have too.
  static constexpr std::size_t kCandidatesBesideListed = 4;
  static constexpr std::size_t kMaxFormLetters = 200;
  // Forms one index may hold (12 bytes each): a file built to explode is refused, not indexed.
  static constexpr std::size_t kMaxIndexedForms = std::size_t{1} << 24;
  // A form of a listed word counts this many times as much as one of a guessed word.
  static constexpr int kListedWeight = 3;
  static constexpr int kGuessedWeight = 1;

  explicit TMorpho(TConjugator& owner);
  ~TMorpho() override;
  TMorpho(const TMorpho&) = delete;
  TMorpho& operator=(const TMorpho&) = delete;

  [[nodiscard]] std::string GuessesText() override;
  [[nodiscard]] std::string GuessName(const std::string& line) const override;
  [[nodiscard]] std::string GuessInfo(const std::string& line) const override;
  [[nodiscard]] int GuessPercentage(const std::string& line) const override;
  [[nodiscard]] int GuessPartOfSpeech(const std::string& line) const override;
  // The word after the best guess in the part of speech's word list (after the form itself
  // when there is no guess); empty at the end of the list.
  [[nodiscard]] std::string NextWord() override;

  // The guesses for a form in a language (by index) and part of speech, best first.
  [[nodiscard]] std::vector<TGuess> Analyze(int languageIndex, int partOfSpeech,
                                            const std::string& form);
  // Builds the index of a language and part of speech unless it exists; returns the number
  // of forms it holds.
  std::size_t BuildIndex(int languageIndex, int partOfSpeech);
  // Another file was opened: every index and result is stale.
  void Forget() noexcept;

 private:
  struct Index;
  struct Result {
    bool valid = false;
    int language = -1;
    int partOfSpeech = 0;
    std::string form;
    std::string text;
    std::string nextWord;
  };

  Index& IndexFor(int languageIndex, int partOfSpeech);
  const Result& Current();
  [[nodiscard]] std::string NextWordAfter(int languageIndex, int partOfSpeech,
                                          const std::vector<TGuess>& guesses,
                                          const std::string& form);

  TConjugator& m_owner;
  std::map<std::pair<int, int>, std::unique_ptr<Index>> m_indexes;
  Result m_result;
};

}  // namespace flexel::xml
