/*
 * Checks TWordIndex, which reads word rows on demand through a RowReader, finds words by
 * bisection, sorts unsorted lists by collation and splits child text into rows.
 */
#include "desktop/word_index.h"

#include <gtest/gtest.h>

namespace flexel::desktop {
namespace {

// Copies both lists into the closure. at() throws on an index outside the words, and rows past the
// children list get no children.
TWordIndex::RowReader Words(std::vector<std::string> words,
                            std::vector<std::string> children = {}) {
  return [words, children](int i) {
    TWordRecord record;
    record.Name = record.Display = words.at(static_cast<std::size_t>(i));
    if (static_cast<std::size_t>(i) < children.size())
      record.Children = children[static_cast<std::size_t>(i)];
    return record;
  };
}

struct SearchCase {
  const char* name;
  const char* text;
  int row;
  bool exact;
};

class WordIndexSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(WordIndexSearch, FindsFirstNotSmaller) {
  const SearchCase& c = GetParam();
  TWordIndex index;
  index.Reset(6, Words({"abrir", "an", "ana", "Ángel", "beber", "comer"}), 0, true);
  // Search gives the first row not smaller than the text, ignoring case: am lands on an, empty
  // text on row 0 and text past the last word on -1. Exact is true only for an equal word.
  const TWordIndex::Found found = index.Search(c.text);
  EXPECT_EQ(found.row, c.row);
  EXPECT_EQ(found.exact, c.exact);
  EXPECT_LE(index.RowsRead(), 4);  // bisection, not a walk
}

INSTANTIATE_TEST_SUITE_P(WordIndex, WordIndexSearch,
                         ::testing::Values(SearchCase{"ExactSelects", "an", 1, true},
                                           SearchCase{"CaseIgnored", "BEBER", 4, true},
                                           SearchCase{"PrefixScrollsToNext", "am", 1, false},
                                           SearchCase{"BetweenWords", "b", 4, false},
                                           SearchCase{"AccentAfterPlain", "ang", 3, false},
                                           SearchCase{"AfterLast", "zzz", -1, false},
                                           SearchCase{"Empty", "", 0, false}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(WordIndex, RowsAreReadLazily) {
  int reads = 0;
  TWordIndex index;
  index.Reset(
      100000,
      [&](int i) {
        ++reads;
        TWordRecord r;
        r.Name = r.Display = "w" + std::to_string(100000 + i);
        return r;
      },
      0, true);
  EXPECT_EQ(reads, 0);
  // The second Row(5) call adds no read, so a fetched row is kept. Index is the row's position in
  // the reader.
  EXPECT_EQ(index.Row(5).Name, "w100005");
  EXPECT_EQ(index.Row(5).Index, 5);
  EXPECT_EQ(reads, 1);
  // The names have fixed width, so text order matches number order and w150000 is row 50000.
  // Bisection over 100000 rows needs about 17 reads.
  const auto found = index.Search("w150000");
  EXPECT_EQ(found.row, 50000);
  EXPECT_TRUE(found.exact);
  EXPECT_LE(reads, 20);
}

TEST(WordIndex, UnsortedListIsSortedByCollation) {
  TWordIndex index;
  // The false flag asks for sorting. Rows come out in collation order, and Index keeps each word's
  // position in the reader, 3 for ábaco.
  index.Reset(4, Words({"comer", "Beber", "abrir", "ábaco"}), 0, false);
  std::vector<std::string> shown;
  for (int r = 0; r < index.Count(); ++r) shown.push_back(index.Row(r).Display);
  EXPECT_EQ(shown, (std::vector<std::string>{"ábaco", "abrir", "Beber", "comer"}));
  EXPECT_EQ(index.Row(0).Index, 3);
}

TEST(WordIndex, ChildRowsAndSeparators) {
  TWordIndex index;
  // Child text splits at CRLF. A line starting with #SEPARATOR# becomes a separator with an empty
  // Name and the rest as Display; other lines keep the parent's Name.
  index.Reset(2, Words({"hablar", "ir"}, {"#SEPARATOR#Glossary\r\nto speak\r\nto talk", ""}), 0,
              true);
  ASSERT_EQ(index.ChildCount(0), 3);
  EXPECT_EQ(index.ChildCount(1), 0);
  const TWordRecord separator = index.Child(0, 0);
  EXPECT_TRUE(separator.Separator);
  EXPECT_EQ(separator.Name, "");
  EXPECT_EQ(separator.Display, "Glossary");
  const TWordRecord child = index.Child(0, 2);
  EXPECT_EQ(child.Name, "hablar");
  EXPECT_EQ(child.Display, "to talk");
}

TEST(WordIndex, ComparisonLocaleFields) {
  // Both expectations fit the third argument shifted left 16, the second shifted left 10 and the
  // first in the low bits: 3 << 10 is 0xC00, and adding 0x0A gives 0x0C0A.
  EXPECT_EQ(ComparisonLocale(0x0A, 0x03, 0), 0x0C0Au);
  EXPECT_EQ(ComparisonLocale(0x07, 0x01, 1), 0x10407u);
}

}  // namespace
}  // namespace flexel::desktop
