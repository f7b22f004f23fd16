/*
 * Checks the statement parser from both sides. One table lists texts together with the member path
 * and optional assigned value each must parse to. A second table lists bad texts with the position
 * and message of the StatementError each must raise. Each table feeds a parameterized suite whose
 * test names come from the case's name. Positions are one-based and counted in code points, not
 * bytes.
 */
#include "cli/statement.h"
#include "tests/expect_message.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace flexel::cli {
namespace {

using automation::Variant;

// One good statement. The path lists each member call in order with its argument values, and
// assigned stays empty unless the text ends in '=' and a value.
struct ParsedCase {
  const char* name;
  std::string text;
  std::vector<MemberCall> path;
  std::optional<Variant> assigned;
};

// Prints only the case name, so a failing parameter is shown by its label rather than as a raw
// dump of the struct.
void PrintTo(const ParsedCase& c, std::ostream* os) { *os << c.name; }

class StatementParseTest : public ::testing::TestWithParam<ParsedCase> {};

TEST_P(StatementParseTest, Parses) {
  const ParsedCase& c = GetParam();
  const Statement statement = ParseStatement(c.text);
  // ASSERT stops the test on a length mismatch, so the loop below never indexes past the end of
  // either path.
  ASSERT_EQ(statement.path.size(), c.path.size());
  for (std::size_t i = 0; i < c.path.size(); ++i) {
    // The streamed index tells which member of the path differed.
    EXPECT_EQ(statement.path[i].name, c.path[i].name) << i;
    EXPECT_EQ(statement.path[i].args, c.path[i].args) << i;
  }
  EXPECT_EQ(statement.assigned, c.assigned);
}

// The last argument turns each case's name field into the test name, so a failure reads as, for
// example, Cli/StatementParseTest.Parses/Escapes.
INSTANTIATE_TEST_SUITE_P(
    Cli, StatementParseTest,
    ::testing::Values(
        ParsedCase{"OneName", "Count", {{"Count", {}}}, std::nullopt},
        ParsedCase{
            "PathWithIndex", "Item(0).Name", {{"Item", {Variant(0)}}, {"Name", {}}}, std::nullopt},
        ParsedCase{"IntegerAssignment",
                   "Item(0).ActiveWord.partofspeechid=0",
                   {{"Item", {Variant(0)}}, {"ActiveWord", {}}, {"partofspeechid", {}}},
                   Variant(0)},
        ParsedCase{"StringAssignmentKeepsUtf8",
                   "Item(0).ActiveWord.Name=\"habláis\"",
                   {{"Item", {Variant(0)}}, {"ActiveWord", {}}, {"Name", {}}},
                   Variant("habláis")},
        ParsedCase{"TwoArgumentsAndNegative",
                   "Col(-1, 2147483647)",
                   {{"Col", {Variant(-1), Variant(2147483647)}}},
                   std::nullopt},
        ParsedCase{
            "StringArgument", "GetIndex(\"SPA\")", {{"GetIndex", {Variant("SPA")}}}, std::nullopt},
        ParsedCase{"Escapes",
                   R"(x="a\"b\\c\td\re\nf")",
                   {{"x", {}}},
                   Variant(std::string("a\"b\\c\td\re\nf"))},
        ParsedCase{"EmptyString", "x=\"\"", {{"x", {}}}, Variant("")},
        ParsedCase{"Blanks",
                   " Item ( 1 , \"a b\" ) . Name = 5 ",
                   {{"Item", {Variant(1), Variant("a b")}}, {"Name", {}}},
                   Variant(5)},
        ParsedCase{
            "UnderscoresAndDigits", "_NewEnum.x2", {{"_NewEnum", {}}, {"x2", {}}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The position is the one-based code point where the parser reports the fault, and the message
// must equal what() exactly.
struct ErrorCase {
  const char* name;
  std::string text;
  std::size_t position;
  std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class StatementErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(StatementErrorTest, NamesPositionAndReason) {
  const ErrorCase& c = GetParam();
  // Caught runs the lambda and yields the thrown StatementError, or an empty value when nothing
  // was thrown, which the next line reports as "parsed".
  const auto error = test_support::Caught<StatementError>([&] { (void)ParseStatement(c.text); });
  ASSERT_TRUE(error) << "parsed";
  EXPECT_EQ(error->position(), c.position);
  EXPECT_EQ(std::string(error->what()), c.message);
}

// Worked positions: in "Name=1 2" the '2' is the eighth letter, so 8. In "Item(2147483648)" the
// fault is at 6, the first digit, and the number is one past the largest 32-bit int, which
// "Col(-1, 2147483647)" above still accepts.
INSTANTIATE_TEST_SUITE_P(
    Cli, StatementErrorTest,
    ::testing::Values(
        ErrorCase{"Empty", "", 1, "expected a member name"},
        ErrorCase{"UnclosedArguments", "Item(0.Name", 7, "expected ',' or ')'"},
        ErrorCase{"EmptyArguments", "Item()", 6, "expected a value (an integer or a \"string\")"},
        ErrorCase{"TrailingDot", "Item(0).", 9, "expected a member name"},
        ErrorCase{"NameStartsWithDigit", "1x", 1, "expected a member name"},
        ErrorCase{"MissingValue", "Name=", 6, "expected a value (an integer or a \"string\")"},
        ErrorCase{"TextAfterValue", "Name=1 2", 8, "unexpected text after the value"},
        ErrorCase{"TextAfterPath", "Name Count", 6, "expected '.', '(' or '=' or the end"},
        ErrorCase{"UnclosedString", "Name=\"abc", 10, "the string has no closing '\"'"},
        ErrorCase{"UnknownEscape", R"(Name="a\q")", 8,
                  "unknown escape in a string (use \\\" \\\\ \\t \\r \\n)"},
        ErrorCase{"IntegerOverflow", "Item(2147483648)", 6, "integer out of range: 2147483648"},
        ErrorCase{"LoneMinus", "Item(-)", 7, "expected a digit"},
        // Positions count letters, not bytes.
        ErrorCase{"PositionInCodePoints", "x=\"äöü\" y", 9, "unexpected text after the value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flexel::cli
