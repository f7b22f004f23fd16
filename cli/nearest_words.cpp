#include "cli/nearest_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "platform/nls/nls.h"

namespace flexel::cli {

namespace {

// Edit distance with adjacent swaps (optimal string alignment), giving up above `bound`.
std::size_t Distance(const std::u32string& a, const std::u32string& b, std::size_t bound) {
  const std::size_t lengthGap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (lengthGap > bound) return bound + 1;
  // The rows are kept from call to call: a list is compared word after word.
  thread_local std::vector<std::size_t> before, previous, current;
  before.assign(b.size() + 1, 0);
  previous.assign(b.size() + 1, 0);
  current.assign(b.size() + 1, 0);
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

using LetterCounts = NearestWordFinder::LetterCounts;

LetterCounts CountLetters(const std::u32string& letters) {
  LetterCounts counts{};
  for (const char32_t c : letters) {
    std::uint8_t& count = counts[static_cast<std::size_t>(c) % counts.size()];
    if (count < 255) ++count;
  }
  return counts;
}

// Every edit changes at most two bucket counts by one each, so two words whose counts differ by
// more than twice the bound are further apart than it. Only words of 255 letters or more can
// have a capped count; those are not told apart here.
bool CountsWithin(const LetterCounts& a, const LetterCounts& b, std::size_t bound) {
  unsigned difference = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    difference += static_cast<unsigned>(std::abs(static_cast<int>(a[k]) - static_cast<int>(b[k])));
  }
  return difference <= 2 * bound;
}

}  // namespace

std::vector<std::string> NearestWords(const std::string& word,
                                      const std::vector<std::string>& listed, std::size_t limit) {
  return NearestWordFinder(listed).Find(word, limit);
}

NearestWordFinder::NearestWordFinder(std::vector<std::string> listed)
    : m_listed(std::move(listed)) {
  m_letters.reserve(m_listed.size());
  m_counts.reserve(m_listed.size());
  for (const std::string& text : m_listed) {
    m_letters.push_back(nls::SearchLetters(text));
    m_counts.push_back(CountLetters(m_letters.back()));
  }
}

std::vector<std::string> NearestWordFinder::Find(const std::string& word, std::size_t limit) const {
  const std::u32string letters = nls::SearchLetters(word);
  const std::size_t bound = std::clamp<std::size_t>(letters.size() / 3, 1, 3);
  const LetterCounts counts = CountLetters(letters);
  std::vector<std::tuple<std::size_t, std::size_t>> found;  // distance, position in listed
  for (std::size_t n = 0; n < m_listed.size(); ++n) {
    const std::u32string& other = m_letters[n];
    // Lengths further apart than the bound are that many edits at least.
    const std::size_t gap = other.size() > letters.size() ? other.size() - letters.size()
                                                          : letters.size() - other.size();
    if (gap > bound) continue;
    if (letters.size() < 255 && other.size() < 255 && !CountsWithin(counts, m_counts[n], bound)) {
      continue;
    }
    const std::size_t distance = Distance(letters, other, bound);
    if (distance <= bound) found.emplace_back(distance, n);
  }
  std::stable_sort(found.begin(), found.end());
  std::vector<std::string> nearest;
  for (const auto& [distance, n] : found) {
    if (nearest.size() == limit) break;
    if (m_listed[n] != word) nearest.push_back(m_listed[n]);
  }
  return nearest;
}

}  // namespace flexel::cli
