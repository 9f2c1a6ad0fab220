#pragma once

#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "runtime/services.hpp"

namespace tarifolux {

// The calculation pass: checks the three amount entries, works out every fee,
// the commission and the shipping cost, and leaves them in the fee record.
// Wrong entries are told through message boxes, never to the caller; an
// amount entry or the shipping text it reads as 0 without a box although the
// text is not one amount is told to `boxes` as taken as 0. A wrong
// character in an amount entry sets that entry's field to 0 and ends the pass;
// the fields of the later steps then keep what an earlier pass left in them.
void rechnen(const Entries& entries, Module1& record, MessageBoxService& boxes);

// The shipping cost of the shipping text: the amount after its last "=" (the
// listed tariffs), else the whole text as typed. A text without a digit costs
// nothing (and is taken as 0 unless it is blank or the list's prompt); one
// that holds a digit but is no amount brings the wrong-character box and
// costs nothing.
Amount shippingCost(const std::string& text, MessageBoxService& boxes);

}  // namespace tarifolux
