#pragma once

// What one listing gives, as tarifolux-rechner writes it out.

#include <cstddef>
#include <optional>
#include <string>

#include "display/ausgabe.hpp"
#include "runtime/cents.hpp"

namespace tarifolux::batch {

// The four captions, the second line of every box in the order shown (blanks
// trimmed, joined by " / "), then any notes, and what the seller keeps.
struct ListingResult {
    ResultTexts texts;
    std::string meldung;
    std::size_t boxes = 0;
    // In whole cents. Empty when a box came, or when the display step ended
    // before the amount to transfer: then the captions are not those of the
    // listing's entries.
    std::optional<Cents> erloes;
    // The display step wrote every caption.
    bool complete = false;
    // The smallest bid that leaves the listing's target Erlös, where it has
    // one and a bid reaches it.
    std::optional<Cents> mindestgebot;
};

}  // namespace tarifolux::batch
