#pragma once

// One listing given on the command line, as tarifolux-rechner prints it: a
// line for each result, its label in front.

#include <optional>
#include <string>
#include <string_view>

#include "batch/columns.hpp"
#include "calc/entries.hpp"
#include "runtime/cents.hpp"

namespace tarifolux::batch {

struct OneListing {
    Entries entries;       // as a newly opened window holds them, the texts given typed in
    std::string problems;  // what could not be typed in, joined
    std::optional<std::string> target;  // the target Erlös as given last, where one was
    std::optional<Cents> targetCents;   // the same, once read as an amount
    bool hoechstgebot = false;          // the highest bid was given

    // Types a column's text in, as the window would take it; what cannot be
    // typed in joins the problems.
    void give(const Column& column, std::string_view text);

    // Reads the target as an amount; its message when it is none.
    std::optional<std::string> readTarget();
};

// The listing's lines: where a target was given, the Mindestgebot first and
// then the listing at that bid, or why there is none; where its texts could
// not be typed in, the problems as its message.
std::string oneListingLines(const OneListing& listing);

}  // namespace tarifolux::batch
