#include "calc/scan.hpp"

#include <algorithm>

namespace tarifolux {

namespace {
constexpr std::size_t kLongestScannableText = 32767;
}

bool amountScanAccepts(std::string_view text) {
    // Any character outside ASCII is refused, so counting the bytes of the
    // UTF-8 text counts the characters of every text that could pass.
    if (text.size() > kLongestScannableText) {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == ','; });
}

}  // namespace tarifolux
