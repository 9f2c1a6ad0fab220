#pragma once

// One listing as the main window computes it when it has just been opened:
// the opening pass over the window's initial entries, the listing's entries
// typed in, the button pressed once. Boxes are written down, not shown.

#include <string>
#include <string_view>
#include <vector>

#include "batch/listing_result.hpp"
#include "calc/entries.hpp"
#include "calc/module1.hpp"

namespace tarifolux::batch {

class FreshWindow {
public:
    // Runs the opening pass once; every listing starts from its record.
    FreshWindow();

    // The listing computed as a newly opened window computes it; its
    // messages are the window's boxes alone.
    void calculate(const Entries& typed, ListingResult& result) const;
    // The same, and the fee record the listing leaves behind.
    void calculate(const Entries& typed, ListingResult& result, Module1& record) const;

    // The listing computed as a newly opened window computes it, and after
    // the window's boxes a note for each amount that the window took as 0
    // without a word although its text is not one amount.
    void computeListing(const Entries& typed, ListingResult& result) const;

private:
    // The pass and the display step; each entry taken as 0 goes into
    // `takenAsZero` where there is one.
    void compute(const Entries& typed, ListingResult& result, Module1& record,
                 std::vector<const std::string*>* takenAsZero) const;

    Module1 opened_;
    ListingResult openedResult_;
};

// The result of a listing that could not be read: no results, the message.
void unreadable(std::string_view message, ListingResult& result);

}  // namespace tarifolux::batch
