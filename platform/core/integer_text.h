#pragma once
// Whole numbers read from text as the original run-time library read them.

#include <string>

#include "platform/core/error.h"

#pragma GCC visibility push(default)

namespace flexel {

// Parses a whole decimal integer (optional sign, "$" or "0x" hexadecimal) as the original
// run-time library did; throws ConvertError::NotInteger otherwise.
[[nodiscard]] int StrToInt(const std::string& text);
// The same, returning fallback instead of throwing.
[[nodiscard]] int StrToIntDef(const std::string& text, int fallback) noexcept;

}  // namespace flexel

#pragma GCC visibility pop
