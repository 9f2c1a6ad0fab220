#pragma once

#include <string>

#include "calc/entries.hpp"
#include "calc/module1.hpp"

namespace tarifolux {

// The captions of the four result fields. They keep their text until the
// display step writes them again.
struct ResultTexts {
    std::string Label17;  // total of the listing fees
    std::string Label18;  // commission
    std::string Label21;  // the selectable sum
    std::string Label23;  // the amount the buyer is to transfer

    friend bool operator==(const ResultTexts&, const ResultTexts&) = default;
};

// The display step: adds the listing fees into einstellsumme and writes the
// four captions. The sum in Label21 holds the shipping cost, plus the listing
// fees when Check8 is ticked and the commission when Check9 is. The amount to
// transfer starts from the sum as shown, read back from Label21's caption.
// A sum beyond the range of an amount ends the step; what it wrote stays.
// Gives whether the step went through and wrote all four captions.
bool ausgabe(const Entries& entries, Module1& record, ResultTexts& results);

}  // namespace tarifolux
