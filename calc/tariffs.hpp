#pragma once

// Every euro the program charges, as data. Fees are held as the
// single-precision values nearest to their decimals. The tier bounds are whole
// euros, exact in single precision, and a price is compared with them as a
// single-precision value: a typed 2,00 begins the tier that starts at 2.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/amount.hpp"

namespace tarifolux {

// A price tier: where it begins and what it costs. A tier ends where the
// next one begins, and the last one has no end.
struct Tier {
    Amount from;
    Amount fee;
};

// Insertion fee by start price; a start price under 1 euro is refused.
inline constexpr std::array<Tier, 6> kInsertionTiers{{
    {1.0f, 0.25f},
    {2.0f, 0.45f},
    {10.0f, 0.80f},
    {25.0f, 1.60f},
    {100.0f, 3.20f},
    {250.0f, 4.80f},
}};

// Buy-it-now fee by buy-it-now price; under 1 euro there is no fee.
inline constexpr std::array<Tier, 3> kBuyItNowTiers{{
    {1.0f, 0.10f},
    {10.0f, 0.25f},
    {100.0f, 0.50f},
}};

// The fee of the tier a price falls in: the last tier, in ascending order,
// whose lower bound the price has reached. So a price between two stated
// tiers (1,995, say) carries the fee of the lower one, and a price below the
// first tier carries none.
Amount tierFee(std::span<const Tier> tiers, Amount price);

struct PictureOption {
    std::string_view text;
    Amount fee;
};

// The items of the picture list, in their order; texts compare exactly.
inline constexpr std::array<PictureOption, 13> kPictureOptions{{
    {"Gratisbild", 0.0f},
    {" 2 Bilder", 0.15f},
    {" 3 Bilder", 0.30f},
    {" 4 Bilder", 0.45f},
    {" 5 Bilder", 0.60f},
    {" 6 Bilder", 0.75f},
    {" 7 Bilder", 0.90f},
    {" 8 Bilder", 1.05f},
    {" 9 Bilder", 1.20f},
    {"10 Bilder", 1.35f},
    {"Bilderpacket", 1.50f},
    {"Diashow", 1.00f},
    {"XXL-Format", 1.00f},
}};

// The fee of a picture text; a text that is none of the items costs nothing.
Amount pictureFee(std::string_view text);

// Option fees, charged when their box is ticked.
inline constexpr std::int16_t kBoldFee = 1;  // whole euros
inline constexpr Amount kCategoryFeaturedFee = 17.95f;
inline constexpr Amount kHighlightFee = 1.50f;
inline constexpr Amount kGalleryFee = 0.75f;
inline constexpr Amount kTopGalleryFee = 12.95f;
inline constexpr Amount kFeaturedListingFee = 79.95f;
inline constexpr Amount kScheduledStartFee = 0.10f;

// A row of the final-value commission: for a highest bid above `above`
// euros, `base` euros plus `percent` % of the part above `above`. A bid falls
// in the last row whose `above` it exceeds, so the rows meet without a gap:
// a bid of 50,005 is already in the second.
struct CommissionRow {
    double above;
    double base;
    double percent;
};

// No commission under 1 euro; 5 % up to 50 euros; 2.50 plus 4 % of the part
// above 50 up to 500; 20.50 plus 2 % of the part above 500.
inline constexpr double kCommissionFrom = 1;
inline constexpr std::array<CommissionRow, 3> kCommissionRows{{
    {0, 0, 5},
    {50, 2.5, 4},
    {500, 20.5, 2},
}};

// The commission at a highest bid in exact (double) arithmetic, unrounded.
double exactCommission(double highestBid);

// The commission the program charges: the exact one, rounded once to an
// amount (0 where it would overflow).
Amount commission(Amount highestBid);

// The listed shipping tariffs, in the order of the shipping list.
inline constexpr std::array<std::string_view, 8> kShippingItems{{
    " kein Versand = 0,00",
    " Büchersendung = 1,40",
    " Warensendung = 1,65",
    " Maxibrief = 2,20",
    " Päckchen = 4,30",
    " Packet bis 5 kg = 7,00",
    " Packet 5 bis 10 kg = 10,50",
    " Packet 10 bis 20 kg = 14,00",
}};

inline constexpr std::string_view kShippingPrompt = " Versandkosten?";

}  // namespace tarifolux
