/*
 * Checks TaaStringLCS, which compares two word forms letter by letter through a longest common
 * subsequence, and TaaLCSMatrix, the table of cells it works on. Letters are code points, so
 * accented letters and other scripts count as single letters. A pattern keeps shared letters and
 * writes each changed stretch as <removed:added>. The mask writes a shared stretch as *, except
 * that a one-letter stretch between two changes becomes ?. The edit list spells out the same
 * result letter by letter.
 */
#include "desktop/form_difference.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/error.h"
#include "tests/expect_message.h"

namespace flexel::desktop {
namespace {

struct DifferenceCase {
  const char* name;
  std::string from;
  std::string to;
  std::string pattern;
  std::string mask;
};

// Lets gtest print only the case name for a failing parameter instead of dumping its strings.
void PrintTo(const DifferenceCase& c, std::ostream* os) { *os << c.name; }

class FormDifferenceTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(FormDifferenceTest, PatternAndMask) {
  const DifferenceCase& c = GetParam();
  const TaaStringLCS lcs(c.from, c.to);
  EXPECT_EQ(lcs.Pattern(), c.pattern);
  EXPECT_EQ(lcs.Mask(), c.mask);
}

// Cases trace the mask rule: in speak to spoke the lone k between two changes is ?, while mach
// between two changes in gemacht stays *. Equal words give the word itself and *, and two empty
// words give empty strings.
INSTANTIATE_TEST_SUITE_P(
    Words, FormDifferenceTest,
    ::testing::Values(
        DifferenceCase{"OneLetterChanged", "ab", "ac", "a<b:c>", "*<b:c>"},
        DifferenceCase{"EndingAdded", "walk", "walked", "walk<:ed>", "*<:ed>"},
        DifferenceCase{"VowelChanged", "sing", "sang", "s<i:a>ng", "*<i:a>*"},
        DifferenceCase{"EndingReplaced", "hablar", "hablo", "habl<ar:o>", "*<ar:o>"},
        DifferenceCase{"TwoGroupsWithOneLetterBetween", "speak", "spoke", "sp<ea:o>k<:e>",
                       "*<ea:o>?<:e>"},
        DifferenceCase{"NothingInCommon", "go", "went", "<go:went>", "<go:went>"},
        DifferenceCase{"EqualWords", "hablar", "hablar", "hablar", "*"},
        DifferenceCase{"EqualWordsOfOneLetter", "a", "a", "a", "*"},
        // Letters are code points: "é" is one letter, not two bytes.
        DifferenceCase{"AccentedEnding", "habl", "hablé", "habl<:é>", "*<:é>"},
        DifferenceCase{"AccentInsideTheWord", "habl", "habláis", "habl<:áis>", "*<:áis>"},
        DifferenceCase{"AccentedLetterChanged", "café", "cafe", "caf<é:e>", "*<é:e>"},
        DifferenceCase{"OtherScript", "食べ", "食べます", "食べ<:ます>", "*<:ます>"},
        // A one-letter insertion before the same letter moves behind it, past every equal one.
        DifferenceCase{"InsertionMovesPastEqualLetters", "ab", "aabb", "a<:a>b<:b>", "*<:a>?<:b>"},
        DifferenceCase{"InsertionInFront", "mach", "gemacht", "<:ge>mach<:t>", "<:ge>*<:t>"},
        DifferenceCase{"EverythingRemoved", "ab", "", "<ab:>", "<ab:>"},
        DifferenceCase{"EverythingInserted", "", "ab", "<:ab>", "<:ab>"},
        DifferenceCase{"BothEmpty", "", "", "", ""},
        // Letters that look like the delimiters stay letters.
        DifferenceCase{"DelimiterLettersInWords", "a<b", "a<c", "a<<b:c>", "*<b:c>"}));

// Shared letters stay as they are, removals are marked #R and insertions #I, one entry per letter
// in word order; Length counts shared letters only.
TEST(FormDifference, EditListInWordOrder) {
  const TaaStringLCS lcs("ab", "ac");
  EXPECT_EQ(lcs.EditList(), (std::vector<std::string>{"a", "#Rb", "#Ic"}));
  EXPECT_EQ(lcs.Length(), 1u);
}

TEST(FormDifference, WordsFarLongerThanAnyVerb) {
  // The table is filled row by row and walked back in a loop, whatever the lengths.
  const std::string from(1000, 'a');
  const std::string to = from + "b";
  const TaaStringLCS lcs(from, to);
  EXPECT_EQ(lcs.Length(), 1000u);
  EXPECT_EQ(lcs.Mask(), "*<:b>");
  // 1000 shared letters plus the one inserted b make 1001 entries.
  EXPECT_EQ(lcs.EditList().size(), 1001u);
}

// MaskWith takes the opening, separating and closing delimiters as code points in place of <, :
// and >.
TEST(FormDifference, MaskWithBraces) {
  const TaaStringLCS lcs("speak", "spoke");
  EXPECT_EQ(lcs.MaskWith(U'{', U':', U'}'), "*{ea:o}?{:e}");
}

// Unset cells read as nullptr and a set cell keeps its length and direction; rows must be positive
// but zero columns is allowed.
TEST(LCSMatrix, CellsStartEmptyAndKeepWhatIsSet) {
  TaaLCSMatrix matrix(2, 3);
  EXPECT_EQ(matrix.GetItem(1, 2), nullptr);
  matrix.SetItem(1, 2, {7, TaaLCSMatrix::kTakeTo});
  ASSERT_NE(matrix.GetItem(1, 2), nullptr);
  EXPECT_EQ(matrix.GetItem(1, 2)->length, 7);
  EXPECT_EQ(matrix.GetItem(1, 2)->direction, TaaLCSMatrix::kTakeTo);
  TaaLCSMatrix noColumns(1, 0);
  EXPECT_EQ(noColumns.ColumnCount(), 0u);
}

// Indices are zero-based and checked on reads and writes alike: for a 2 by 3 matrix, row 2, column
// 3 and row -1 all throw.
TEST(LCSMatrix, Errors) {
  EXPECT_THROW_MSG(TaaLCSMatrix(0, 3), Error, "TaaLCSMatrix.Create: Invalid Row or column count");
  EXPECT_THROW_MSG(TaaLCSMatrix(2, -1), Error, "TaaLCSMatrix.Create: Invalid Row or column count");
  TaaLCSMatrix matrix(2, 3);
  for (const auto& [row, column] : std::vector<std::pair<int, int>>{{2, 0}, {0, 3}, {-1, 0}}) {
    EXPECT_THROW_MSG((void)matrix.GetItem(row, column), Error,
                     "TaaLCSMatrix.mxGetItem: Row or column index out of bounds");
    EXPECT_THROW_MSG(matrix.SetItem(row, column, {}), Error,
                     "TaaLCSMatrix.mxSetItem: Row or column index out of bounds");
  }
}

}  // namespace
}  // namespace flexel::desktop
