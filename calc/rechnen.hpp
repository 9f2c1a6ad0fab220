#pragma once

#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "runtime/services.hpp"

namespace tarifolux {

// The calculation pass: checks the three amount entries, works out every fee,
// the commission and the shipping cost, and leaves them in the fee record.
// Wrong entries are told through message boxes, never to the caller. A wrong
// character in an amount entry sets that entry's field to 0 and ends the pass;
// the fields of the later steps then keep what an earlier pass left in them.
void rechnen(const Entries& entries, Module1& record, MessageBoxService& boxes);

// The shipping cost of the shipping text: the amount after its last "=" (the
// listed tariffs), else the whole text as typed. A text without a digit costs
// nothing; one that holds a digit but is no amount brings the wrong-character
// box and costs nothing.
Amount shippingCost(std::string_view text, MessageBoxService& boxes);

}  // namespace tarifolux
