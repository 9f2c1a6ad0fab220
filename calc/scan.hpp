#pragma once

#include <string_view>

namespace tarifolux {

// The character check of an amount entry before it is converted: only the ten
// digits and the comma pass, and an empty text passes. It says nothing about
// whether the text is a number; the conversion decides that afterwards. A text
// longer than 32767 characters is refused whatever it holds.
bool amountScanAccepts(std::string_view text);

}  // namespace tarifolux
