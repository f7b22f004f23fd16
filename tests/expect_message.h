#pragma once
// Checking errors by their exact message.
// EXPECT_THROW_MSG(statement, type, message): the statement throws `type` whose what() is
// exactly `message`; a statement that does not throw fails the test. It is one statement, so it
// stands in an if/else without braces.
// ErrorOf(action): the message of the flexel::Error the action throws, or "(no error)".
// Caught<E>(action): the E the action throws, for checks beyond the message (codes, positions);
// nothing when it throws nothing.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/error.h"

#define EXPECT_THROW_MSG(statement, type, message)                \
  do {                                                            \
    try {                                                         \
      statement;                                                  \
      ADD_FAILURE() << "no exception from " #statement;           \
    } catch (const type& flexel_thrown_) {                        \
      EXPECT_EQ(std::string(flexel_thrown_.what()), message);     \
    }                                                             \
  } while (false)

namespace flexel::test_support {

inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

template <typename E>
std::optional<E> Caught(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace flexel::test_support
