#pragma once
// "Did you mean": the listed words nearest to a word that is not listed, for a user who typed
// "etre" for "être" or "hablr" for "hablar".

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

}  // namespace flexel::cli
