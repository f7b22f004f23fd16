// The shared checks of error messages behave as the tests rely on.

#include "tests/expect_message.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/core/error.h"

namespace flexel {
namespace {

// Throws FileError, which the checks below also catch as Error.
void Throw(const std::string& message) { throw FileError(message); }

// The macro sits unbraced in an if with an else. It must expand to a single statement, or the else
// would not pair with the if.
TEST(ExpectThrowMsg, IsOneStatementInAnIfElse) {
  for (const bool throws : {true, false}) {
    if (throws)
      EXPECT_THROW_MSG(Throw("broken"), FileError, "broken");
    else
      EXPECT_EQ(test_support::ErrorOf([] {}), "(no error)");
  }
}

TEST(ExpectThrowMsg, FailsWithoutAnExceptionOrWithAnotherMessage) {
  // EXPECT_NONFATAL_FAILURE passes when the failure text contains the given part. No exception
  // names the statement, and a wrong message quotes the message actually thrown.
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG((void)0, Error, "x"), "no exception from (void)0");
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(Throw("one"), Error, "two"), "\"one\"");
}

TEST(ErrorOf, GivesTheMessageOfTheError) {
  EXPECT_EQ(test_support::ErrorOf([] { Throw("gone"); }), "gone");
  EXPECT_EQ(test_support::ErrorOf([] {}), "(no error)");
}

TEST(Caught, GivesTheErrorOfTheAskedType) {
  const auto error = test_support::Caught<FileError>([] { Throw("lost"); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "lost");
  // With nothing thrown, Caught yields an empty result that tests false.
  EXPECT_FALSE(test_support::Caught<FileError>([] {}));
}

}  // namespace
}  // namespace flexel
