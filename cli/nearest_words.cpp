#include "cli/nearest_words.h"

#include <algorithm>
#include <tuple>

#include "platform/nls/nls.h"

namespace flexel::cli {

namespace {

// Edit distance with adjacent swaps (optimal string alignment), giving up above `bound`.
std::size_t Distance(const std::u32string& a, const std::u32string& b, std::size_t bound) {
  const std::size_t lengthGap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (lengthGap > bound) return bound + 1;
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    std::size_t rowBest = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
      rowBest = std::min(rowBest, current[j]);
    }
    if (rowBest > bound) return bound + 1;
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

}  // namespace

std::vector<std::string> NearestWords(const std::string& word,
                                      const std::vector<std::string>& listed, std::size_t limit) {
  const std::u32string letters = nls::SearchLetters(word);
  const std::size_t bound = std::clamp<std::size_t>(letters.size() / 3, 1, 3);
  std::vector<std::tuple<std::size_t, std::size_t>> found;  // distance, position in listed
  for (std::size_t n = 0; n < listed.size(); ++n) {
    const std::size_t distance = Distance(letters, nls::SearchLetters(listed[n]), bound);
    if (distance <= bound) found.emplace_back(distance, n);
  }
  std::stable_sort(found.begin(), found.end());
  std::vector<std::string> nearest;
  for (const auto& [distance, n] : found) {
    if (nearest.size() == limit) break;
    if (listed[n] != word) nearest.push_back(listed[n]);
  }
  return nearest;
}

}  // namespace flexel::cli
