/*
 * Checks which listed French verbs NearestWords offers for a misspelt word. Accents and capitals
 * are ignored, swapped neighbouring letters count as near, results come nearest first and then in
 * list order, and a limit cuts the result.
 */
#include "cli/nearest_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flexel::cli {
namespace {

const std::vector<std::string> kFrench = {"avoir", "écrire", "être", "étirer", "faire", "naître",
                                          "paître", "prendre", "rendre", "tendre"};

struct NearestCase {
  const char* name;
  std::string word;
  std::vector<std::string> expected;
};

// Gives gtest the case name to print, so that a failing case is reported by its name rather than
// as raw bytes.
void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

class NearestWordsTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestWordsTest, Offers) {
  EXPECT_EQ(NearestWords(GetParam().word, kFrench), GetParam().expected);
}

// "endre" is one insertion away from both "rendre" and "tendre", so they come back in list order,
// and "ete" reaches "être" once the accent is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cli, NearestWordsTest,
    ::testing::Values(NearestCase{"AccentsLeftOut", "etre", {"être"}},
                      NearestCase{"CapitalsAndNearestFirst", "PRENDR", {"prendre", "rendre"}},
                      NearestCase{"SwappedLetters", "fiare", {"faire"}},
                      NearestCase{"SeveralAtOneDistanceInListOrder",
                                  "endre",
                                  {"rendre", "tendre"}},
                      NearestCase{"NothingNear", "xylophone", {}},
                      NearestCase{"ShortWordsAllowOneEdit", "ete", {"être"}}));

TEST(NearestWords, LimitAndTheWordItself) {
  const std::vector<std::string> listed = {"aa", "ab", "ac", "ad", "ae"};
  // The query "aa" itself is in the list but is not offered, and the limit of 2 keeps the first
  // two words at distance one in list order.
  EXPECT_EQ(NearestWords("aa", listed, 2), (std::vector<std::string>{"ab", "ac"}));
}

}  // namespace
}  // namespace flexel::cli
