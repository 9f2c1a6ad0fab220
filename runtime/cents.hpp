#pragma once

// Whole cents: what the program's own sums are rounded to where a seller acts
// on them (the amounts of the window itself keep their single precision).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "runtime/amount.hpp"

namespace tarifolux {

using Cents = std::int64_t;

// The exact sum of the amounts, each with its sign, rounded to whole cents,
// half away from zero. The sum is worked out without any rounding, so a sum
// that lies a hair below half a cent is rounded down, whatever its size.
// Nothing when the sum is beyond a thousand billion euros or not finite, or
// for more than twelve terms.
std::optional<Cents> roundedSumInCents(std::initializer_list<Amount> terms);

// Writes whole cents as an amount is written: decimal comma, no grouping, no
// trailing zeros, "0" for zero ("10", "47,26", "-0,25", "10,5").
std::string centsToText(Cents cents);

}  // namespace tarifolux
