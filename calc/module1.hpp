#pragma once

// The fee record: every fee of a listing, the commission and the shipping
// cost. One record lives for the whole process; a pass overwrites only the
// fields it reaches, so a pass that ends early leaves the later fields as an
// earlier pass left them. That carry-over is the program's rule, not a slip.

#include <cstdint>

#include "runtime/amount.hpp"

namespace tarifolux {

struct Module1 {
    Amount einstellgebuehr = 0;    // insertion fee (the start price while its step runs)
    Amount provision = 0;          // final-value commission
    Amount hoechstgebot = 0;       // highest bid
    Amount versand = 0;            // shipping cost
    Amount bildergebuehr = 0;      // picture option
    std::int16_t fettdruck = 0;    // bold title, whole euros
    Amount kategorie_top = 0;      // featured in the category
    Amount top_angebot = 0;        // featured listing
    Amount highlight = 0;          // highlight
    Amount galerie = 0;            // gallery
    Amount top_galerie = 0;        // top gallery
    Amount sofortkaufgebuehr = 0;  // buy-it-now fee (the price while its step runs)
    Amount startzeit = 0;          // scheduled start
    Amount einstellsumme = 0;      // total of the listing fees, written by the display step

    friend bool operator==(const Module1&, const Module1&) = default;
};

}  // namespace tarifolux
