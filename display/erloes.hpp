#pragma once

// What the seller keeps of a listing.

#include <optional>
#include <string_view>

#include "calc/module1.hpp"
#include "runtime/cents.hpp"

namespace tarifolux {

// The amount to transfer, as read back from its caption, less the listing
// fees, the commission and the shipping cost: the exact difference of those
// amounts, rounded to whole cents. Nothing when the caption is no amount or
// the difference is beyond what whole cents hold.
std::optional<Cents> erloes(const Module1& record, std::string_view transferCaption);

}  // namespace tarifolux
