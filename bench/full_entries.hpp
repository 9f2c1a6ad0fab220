#pragma once

#include "calc/entries.hpp"

namespace tarifolux::bench {

// Every box ticked, a price in every amount entry, a listed picture option and
// a listed shipping item: the pass runs every step.
inline Entries fullEntries(const char* startPrice = "12,50", const char* bid = "123") {
    return {.Text1 = startPrice,
            .Text4 = "25",
            .Combo2 = " 5 Bilder",
            .Text2 = bid,
            .Combo1 = " Päckchen = 4,30",
            .Check7 = true,
            .Check1 = true,
            .Check2 = true,
            .Check3 = true,
            .Check4 = true,
            .Check5 = true,
            .Check6 = true,
            .Check11 = true,
            .Check8 = true,
            .Check9 = true};
}

}  // namespace tarifolux::bench
