/*
 * Tests the form-mark helpers of the command line tool. They turn a cell's span classes into
 * marks, and they decide from a colour mode, a terminal flag and a noColor value whether to colour
 * output. They also write rows of marked cells as aligned text with signs and a legend that can be
 * taken once, and they append marks to JSON in the shape of the rows.
 */
#include "cli/form_marks.h"

#include <gtest/gtest.h>

#include "cli/cli.h"
#include "tests/expect_message.h"

namespace flexel::cli {
namespace {

TEST(FormMarksTest, MarksOfACellAreTheClassesOfItsSpansInTurn) {
  EXPECT_EQ(CellMarksOf(""), CellMarks{});
  EXPECT_EQ(CellMarksOf("<span class=pronoun>I</span>"), CellMarks{FormMark::kPronoun});
  // Five spans joined by "; " give five marks in the same order, and the escaped "&lt;" inside a
  // span's text does not disturb the parse.
  EXPECT_EQ(CellMarksOf("<span class=irregular>fue</span>; <span class=archaic>habla</span>; "
                        "<span class=orto>a&lt;b</span>; <span class=notused>x</span>; "
                        "<span class=normal></span>"),
            (CellMarks{FormMark::kIrregular, FormMark::kArchaic, FormMark::kOrto,
                       FormMark::kNotUsed, FormMark::kNormal}));
  // A class this program does not know is shown as a plain form; a cut tag ends the list.
  EXPECT_EQ(CellMarksOf("<span class=bold>x</span>; <span class=irreg"),
            (CellMarks{FormMark::kNormal, FormMark::kNormal}));
}

TEST(FormMarksTest, ColourOnlyWhereWanted) {
  struct Case {
    ColorMode mode;
    bool terminal;
    const char* noColor;
    bool color;
  };
  // In auto mode a terminal gets colour when noColor is null or empty, and any non-empty noColor
  // turns it off; without a terminal auto gives none, always ignores noColor, and never ignores
  // the terminal.
  const Case cases[] = {
      {ColorMode::kAuto, true, nullptr, true}, {ColorMode::kAuto, true, "", true},
      {ColorMode::kAuto, true, "1", false},    {ColorMode::kAuto, false, nullptr, false},
      {ColorMode::kAlways, false, "1", true},  {ColorMode::kNever, true, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UseColor(c.mode, c.terminal, c.noColor), c.color)
        << static_cast<int>(c.mode) << " " << c.terminal << " " << (c.noColor ? c.noColor : "-");
  }
  EXPECT_EQ(ParseColorMode(std::nullopt), ColorMode::kAuto);
  EXPECT_EQ(ParseColorMode("always"), ColorMode::kAlways);
  EXPECT_EQ(ParseColorMode("never"), ColorMode::kNever);
  // Mode names are matched case-sensitively, so "Always" is a usage error that quotes the rejected
  // value.
  EXPECT_THROW_MSG((void)ParseColorMode("Always"), UsageError,
                   "option '--color' takes auto, always or never, not 'Always'");
}

TEST(FormMarksTest, SignsWidenTheirColumnAndTheLegendIsTakenOnce) {
  MarkedTables tables(false);
  std::string out;
  // Pronoun marks add no sign, "gang" gets † for archaic while "ging" stays plain for normal, an
  // unmarked cell adds nothing, and "y" gets ° for orthographic change.
  tables.Append(out, {{"I", "ging; gang", "x"}, {"you", "", "y"}},
                {{{FormMark::kPronoun}, {FormMark::kNormal, FormMark::kArchaic}, {}},
                 {{FormMark::kPronoun}, {}, {FormMark::kOrto}}},
                "  ");
  // Columns pad to their widest text with its sign plus the two-space gap: "ging; gang†" is 11
  // characters, so the empty cell of "you" becomes 11 spaces plus the 2 of the gap.
  EXPECT_EQ(out, "  I    ging; gang†  x\n  you               y°\n");
  // The legend names only the signs that were printed, and taking it empties it, so the second
  // call returns "".
  EXPECT_EQ(tables.TakeLegend(""), "marks: ° orthographic change, † archaic\n");
  EXPECT_EQ(tables.TakeLegend(""), "");
}

// A display text holding "; " of its own no longer splits as the alternatives do: the cell
// shows the strongest mark once rather than signs on the wrong parts.
TEST(FormMarksTest, CellThatSplitsOtherwiseShowsItsStrongestMark) {
  MarkedTables tables(false);
  std::string out;
  tables.Append(out, {{"a; b; c"}}, {{{FormMark::kOrto, FormMark::kNotUsed}}}, "");
  EXPECT_EQ(out, "a; b; c~\n");
}

TEST(FormMarksTest, JsonMarksHaveTheShapeOfTheRows) {
  std::string out;
  AppendJsonMarks(out, MarkRows{{{FormMark::kPronoun}, {FormMark::kIrregular, FormMark::kNormal}},
                                {{}, {FormMark::kNotUsed}}});
  // Each cell's marks are joined by "; " into one string, an unmarked cell gives "", and the text
  // starts with a comma so that it can go after a key already in an object.
  EXPECT_EQ(out, R"(,"marks":[["pronoun","irregular; normal"],["","notused"]])");
  out.clear();
  // With no rows the key is still written, holding an empty array.
  AppendJsonMarks(out, MarkRows{});
  EXPECT_EQ(out, R"(,"marks":[])");
}

}  // namespace
}  // namespace flexel::cli
