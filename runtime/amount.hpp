#pragma once

// Amounts and their texts. An amount is a single-precision number of euros;
// its text uses the decimal comma, as every entry and result of the program.
// These two functions are the only place where a comma meets a number.

#include <optional>
#include <string>
#include <string_view>

namespace tarifolux {

using Amount = float;

// Reads a text that is wholly one number: blanks around it, an optional minus
// sign, digits with at most one decimal comma (which may stand first or last),
// and optionally the exponent form that amountToText writes ("1,234568E+07").
// Gives nothing for any other text, and for a number beyond the range of an
// amount. A number too small to be told from zero reads as zero.
std::optional<Amount> textToAmount(std::string_view text);

// Writes an amount rounded to 7 significant digits: decimal comma, no
// grouping, no trailing zeros, "0" for zero, exponent form from 10 million up
// and below 0.0001. Every text it writes for a finite amount reads back.
std::string amountToText(Amount value);

// Rounds an exactly worked-out sum to an amount; nothing when it overflows.
std::optional<Amount> roundToAmount(double value);

}  // namespace tarifolux
