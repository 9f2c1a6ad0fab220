#pragma once

// What the program is to show, spelled out once for every test: the texts of
// its two boxes and the items of its two lists, with the fee or cost of each
// item. Written here as the program states them, not taken from the program,
// so that a test that compares with them catches a changed text or fee.

#include <array>

#include "support/recording_boxes.hpp"

namespace tarifolux::testing {

inline const ShownBox kWrongCharacter{"   Stopp ...  \r   mindestens ein Zeichen ist falsch   ",
                                      "UPS"};
inline const ShownBox kUnderOneEuro{"   Stopp ...  \r   mindestens 1 Euro eingeben  ", "UPS"};

struct PricedItem {
    const char* text;
    float euros;
};

// The picture list (Combo2), in its order, with the fee of each item.
inline constexpr std::array<PricedItem, 13> kPictureItems{{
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

// The shipping list (Combo1), in its order, with the cost of each item.
inline constexpr std::array<PricedItem, 8> kShippingItems{{
    {" kein Versand = 0,00", 0.0f},
    {" Büchersendung = 1,40", 1.40f},
    {" Warensendung = 1,65", 1.65f},
    {" Maxibrief = 2,20", 2.20f},
    {" Päckchen = 4,30", 4.30f},
    {" Packet bis 5 kg = 7,00", 7.00f},
    {" Packet 5 bis 10 kg = 10,50", 10.50f},
    {" Packet 10 bis 20 kg = 14,00", 14.00f},
}};

}  // namespace tarifolux::testing
