#pragma once

// The reverse of a listing: the smallest highest bid that leaves the seller a
// given amount. Every bid it tries is computed as any listing is, by a newly
// opened window; the rest of this is knowing which bids need not be tried.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "batch/fresh_window.hpp"
#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "runtime/cents.hpp"

namespace tarifolux::batch {

// The bids the highest-bid entry takes, in whole cents; centsToText writes
// each as the entry holds it (decimal comma, no trailing zeros, at most 6
// characters):
// every cent up to 999,99, every ten cents from 1000 to 9999,9, every euro
// from 10000 to 999999. Numbered from 0, smallest first.
inline constexpr std::size_t kBidCount = 1'180'000;

// The bid of the given number, in cents; `index` below kBidCount.
Cents bidAt(std::size_t index);

// The number of the largest bid the entry takes that is at most `cents`
// (0 for anything below 0).
std::size_t bidIndexAtMost(Cents cents);

// Reads a target amount: blanks around it, an optional minus sign, digits
// with at most one decimal comma. Gives the least whole cents that are not
// below it (Erlös is whole cents, so "at least 50,001" is "at least 50,01").
// Nothing for any other text. Targets beyond ten thousand billion euros
// either way are held as that much, which no Erlös reaches either way.
std::optional<Cents> targetInCents(std::string_view text);

struct Mindestgebot {
    // The smallest bid whose listing shows no box and leaves at least the
    // target; nothing when there is none.
    std::optional<Cents> bid;
    // The boxes the listing shows whatever the bid (a bid never brings a box
    // of its own): then no bid qualifies.
    std::string meldung;
    // How many listings were computed to find it.
    std::size_t listingsComputed = 0;
    // True when a bid the reckoning below said must qualify did not, and the
    // search had to go on bid by bid. Never seen; a test watches for it.
    bool beyondReckoning = false;
};

// Where the program's Erlös at `bid` must lie, in whole cents, by a reckoning
// from the listing's fees, shipping and "plus" boxes alone (the fee record of
// the listing at any bid, and its entries): the only thing the search assumes
// of the program. Bids below 1 euro and bids from 1 euro on are each a
// stretch over which both ends grow with the bid.
struct ErloesRange {
    Cents least;
    Cents most;
};
ErloesRange reckonedErloes(const Module1& record, const Entries& listing, Cents bid);

// The smallest bid the highest-bid entry takes with which `listing` (its
// highest bid ignored) shows no box and gives an Erlös of at least `target`
// cents, as `window` computes it.
Mindestgebot findMindestgebot(const FreshWindow& window, const Entries& listing, Cents target);

// Why there is no bid for a target, as one German sentence. `target` is the
// target as it was given.
std::string notReachedMessage(std::string_view target, const Mindestgebot& found);

// The listing's Mindestgebot for the target in `field` into `result`, which
// holds the listing as computed at its own highest bid: nothing for an empty
// field; where the field is no amount or no bid reaches it, the reason joins
// the messages.
void addMindestgebot(const FreshWindow& window, const Entries& listing, std::string_view field,
                     ListingResult& result);

}  // namespace tarifolux::batch
