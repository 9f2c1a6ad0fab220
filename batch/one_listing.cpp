/*
 * Collects a listing given on the command line and prints its results as labelled lines. give
 * types each column's text in, readTarget reads the target as cents, and oneListingLines then
 * reports the problems, or finds the Mindestgebot and computes the listing at that bid in the same
 * window, or computes the listing as given.
 */
#include "batch/one_listing.hpp"

#include "batch/fresh_window.hpp"
#include "batch/mindestgebot.hpp"
#include "batch/texts.hpp"

namespace tarifolux::batch {

void OneListing::give(const Column& column, std::string_view text) {
    if (const auto problem = typeIn(column, text, entries)) {
        texts::appendMessage(problems, *problem);
    }
    if (column.kind == FieldKind::Target) {
        target = std::string(text);
    }
    // Set once any given column writes the highest-bid entry; the |= keeps an earlier true.
    hoechstgebot |= column.text == &Entries::Text2;
}

std::optional<std::string> OneListing::readTarget() {
    // Assigns targetCents inside the test: a target that is no amount gives its message, and no
    // target gives nothing.
    if (target && !(targetCents = targetInCents(*target))) {
        return texts::targetNotAnAmount(*target);
    }
    return std::nullopt;
}

std::string oneListingLines(const OneListing& listing) {
    ListingResult result;
    std::string lines;
    if (!listing.problems.empty()) {
        unreadable(listing.problems, result);
    } else if (listing.targetCents) {
        // The bid first, then the listing at that bid.
        const FreshWindow window;
        const Mindestgebot found = findMindestgebot(window, listing.entries, *listing.targetCents);
        result.mindestgebot = found.bid;
        lines = labelled(mindestgebotColumn(), result);
        if (!found.bid) {
            result.meldung = notReachedMessage(*listing.target, found);
            // Without a bid, only the empty Mindestgebot line and the reason are printed, none of
            // the listing's results.
            return lines + labelled(meldungColumn(), result);
        }
        Entries atTheBid = listing.entries;
        atTheBid.Text2 = centsToText(*found.bid);
        // Its Mindestgebot is left empty, so not shown a second time.
        window.computeListing(atTheBid, result);
    } else {
        FreshWindow().computeListing(listing.entries, result);
    }
    for (const ResultColumn& column : resultColumns()) {
        // Columns marked always shown print even when empty, the rest only when they hold text.
        if (column.alwaysShown || !column.text(result).empty()) {
            lines += labelled(column, result);
        }
    }
    return lines;
}

}  // namespace tarifolux::batch
