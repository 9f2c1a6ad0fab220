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

double exactCommission(double highestBid) {
    if (highestBid < kCommissionFrom) {
        return 0;
    }
    const CommissionRow* row = &kCommissionRows.front();
    for (const CommissionRow& next : kCommissionRows) {
        if (highestBid > next.above) {
            row = &next;
        }
    }
    return (highestBid - row->above) / 100 * row->percent + row->base;
}

Amount commission(Amount highestBid) {
    return roundToAmount(exactCommission(highestBid)).value_or(0.0f);
}

}  // namespace tarifolux
