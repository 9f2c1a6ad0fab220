#include "calc/tariffs.hpp"

#include <algorithm>

namespace tarifolux {

Amount tierFee(std::span<const Tier> tiers, Amount price) {
    Amount fee = 0;
    for (const Tier& tier : tiers) {
        if (price >= tier.from) {
            fee = tier.fee;
        }
    }
    return fee;
}

Amount pictureFee(std::string_view text) {
    const auto* option = std::find_if(kPictureOptions.begin(), kPictureOptions.end(),
                                      [text](const PictureOption& o) { return o.text == text; });
    return option == kPictureOptions.end() ? 0.0f : option->fee;
}

bool isPictureOption(std::string_view text) {
    return std::any_of(kPictureOptions.begin(), kPictureOptions.end(),
                       [text](const PictureOption& o) { return o.text == text; });
}

Amount commission(Amount highestBid) {
    // The rows meet without a gap: a bid of 50,005 is already in the second.
    const double p = highestBid;
    double result = 0;
    if (p < 1) {
        result = 0;
    } else if (p <= 50) {
        result = p / 100 * 5;
    } else if (p <= 500) {
        result = (p - 50) / 100 * 4 + 2.5;
    } else {
        result = (p - 500) / 100 * 2 + 20.5;
    }
    return roundToAmount(result).value_or(0.0f);
}

}  // namespace tarifolux
