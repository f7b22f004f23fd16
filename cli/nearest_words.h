#pragma once
// "Did you mean": the listed words nearest to a word that is not listed, for a user who typed
// "etre" for "être" or "hablr" for "hablar".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace flexel::cli {

// Up to `limit` words of `listed`, nearest first: by the number of letters to insert, delete,
// change or swap, compared without case and accents (so "etre" is at 0 from "être"); ties in
// the order of `listed`. A word further than a third of its length (at least 1, at most 3) is
// not offered.
[[nodiscard]] std::vector<std::string> NearestWords(const std::string& word,
                                                    const std::vector<std::string>& listed,
                                                    std::size_t limit = 3);

// The same over one list asked about many times: what each listed word is compared by is
// worked out once.
class NearestWordFinder {
 public:
  explicit NearestWordFinder(std::vector<std::string> listed);
  [[nodiscard]] std::vector<std::string> Find(const std::string& word, std::size_t limit = 3) const;

  // Letters counted into 64 buckets (capped at 255).
  using LetterCounts = std::array<std::uint8_t, 64>;

 private:
  std::vector<std::string> m_listed;
  std::vector<std::u32string> m_letters;  // as nls::SearchLetters gives them
  std::vector<LetterCounts> m_counts;
};

}  // namespace flexel::cli
