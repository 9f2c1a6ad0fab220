#include "batch/mindestgebot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "batch/texts.hpp"
#include "calc/module1.hpp"
#include "calc/tariffs.hpp"
#include "runtime/amount.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch {

namespace {

constexpr std::size_t kCentBids = 100'000;       // 0 to 999,99
constexpr std::size_t kTenCentBids = 90'000;     // 1000 to 9999,9
constexpr Cents kFirstTenCentBid = 100'000;      // 1000 euros
constexpr Cents kFirstWholeEuroBid = 1'000'000;  // 10000 euros
constexpr Cents kLargestBid = 99'999'900;        // 999999 euros

// Beyond any Erlös either way: whole cents stop at a thousand billion euros.
constexpr Cents kBeyondAnyErloes = 1'000'000'000'000'000;

// What the seller keeps at a bid h, reckoned in exact arithmetic, and how far
// the program's own figure can lie from it.
//
// The program shows Summe = versand (+ einstellsumme) (+ provision), as the
// two "plus" boxes choose, rounded to a float and to 7 significant digits;
// Soll-Überweisung = Summe + the bid, rounded the same way; and Erlös =
// Soll-Überweisung - einstellsumme - provision - versand, exactly, then to
// whole cents. Without the roundings Erlös would be
//
//     g(h) = h - einstellsumme (unless ticked) - commission(h) (unless ticked).
//
// Each rounding to a float moves a value by at most 2^-24 of it, and each
// rounding to 7 digits by at most 5e-7 of it, so Summe and Soll-Überweisung
// are each off by at most 6.2e-7 of their size, and the bid and the commission
// the program holds by less than 1.2e-7 of the bid. The program's Erlös before
// its rounding to cents thus lies within
//
//     slack(h) = 3e-6 * (|einstellsumme| + |versand| + commission(h) + h) + 1e-9
//
// of g(h): more than twice the sum of those parts, and the last term stands for
// the double arithmetic here and for amounts too small for a float's full
// precision. The tests hold this against every cent bid of many listings.
//
// Both g + slack and g - slack grow with h: the commission grows by at most 5
// cents a euro. Except at 1 euro, where the commission begins and g falls by 5
// cents when the commission is not in the sum: so bids under 1 euro and bids
// from 1 euro on are searched one after the other, each stretch on its own.
struct Reckoning {
    double einstellsumme;
    double versand;
    bool plusEinstellgebuehren;
    bool plusProvision;

    double near(double h) const {
        return h - (plusEinstellgebuehren ? 0 : einstellsumme) -
               (plusProvision ? 0 : exactCommission(h));
    }

    double slack(double h) const {
        return 3e-6 * (std::fabs(einstellsumme) + std::fabs(versand) + exactCommission(h) + h) +
               1e-9;
    }
};

double euros(Cents cents) {
    return static_cast<double>(cents) / 100;
}

Cents toCents(double value) {
    const double cents = std::round(value * 100);
    return static_cast<Cents>(std::clamp(cents, -1e17, 1e17));
}

// The first number in [first, end) for which `holds` is true, given that it
// stays true from there on; `end` when there is none.
template <typename Predicate>
std::size_t firstHolding(std::size_t first, std::size_t end, Predicate holds) {
    while (first < end) {
        const std::size_t middle = first + (end - first) / 2;
        if (holds(middle)) {
            end = middle;
        } else {
            first = middle + 1;
        }
    }
    return first;
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Cents bidAt(std::size_t index) {
    if (index < kCentBids) {
        return static_cast<Cents>(index);
    }
    if (index < kCentBids + kTenCentBids) {
        return kFirstTenCentBid + static_cast<Cents>(index - kCentBids) * 10;
    }
    return kFirstWholeEuroBid + static_cast<Cents>(index - kCentBids - kTenCentBids) * 100;
}

std::size_t bidIndexAtMost(Cents cents) {
    if (cents <= 0) {
        return 0;
    }
    if (cents < kFirstTenCentBid) {
        return static_cast<std::size_t>(cents);
    }
    if (cents < kFirstWholeEuroBid) {
        return kCentBids + static_cast<std::size_t>((cents - kFirstTenCentBid) / 10);
    }
    cents = std::min(cents, kLargestBid);
    return kCentBids + kTenCentBids + static_cast<std::size_t>((cents - kFirstWholeEuroBid) / 100);
}

std::optional<Cents> targetInCents(std::string_view text) {
    text = trimmed(text, " \t");
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    const auto comma = text.find(',');
    std::string_view whole = text.substr(0, comma);
    const std::string_view fraction =
        comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction)) {
        return std::nullopt;
    }
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 13) {
        return negative ? -kBeyondAnyErloes : kBeyondAnyErloes;
    }
    Cents cents = 0;
    if (!whole.empty()) {
        std::from_chars(whole.data(), whole.data() + whole.size(), cents);
    }
    cents *= 100;
    for (std::size_t i = 0; i < 2; ++i) {
        cents += (i < fraction.size() ? fraction[i] - '0' : 0) * (i == 0 ? 10 : 1);
    }
    // Digits beyond the cents raise a positive target to the next cent and
    // bring a negative one nearer to zero, where its cents already are.
    const bool beyondCents =
        fraction.size() > 2 && fraction.substr(2).find_first_not_of('0') != std::string_view::npos;
    return negative ? -cents : cents + (beyondCents ? 1 : 0);
}

ErloesRange reckonedErloes(const Module1& record, const Entries& listing, Cents bid) {
    const Reckoning reckoning{record.einstellsumme, record.versand, listing.Check8, listing.Check9};
    const double h = euros(bid);
    const double near = reckoning.near(h);
    const double slack = reckoning.slack(h);
    return {toCents(near - slack), toCents(near + slack)};
}

namespace {

// One listing at one bid after another.
class Search {
public:
    Search(const FreshWindow& window, const Entries& listing, Cents target, Mindestgebot& found)
        : window_(window), typed_(listing), target_(target), found_(found) {}

    // The listing at one bid: what it keeps, and for the bounds below the
    // amount to transfer and the commission.
    struct Point {
        std::size_t index = 0;
        std::optional<Cents> erloes;
        std::optional<Amount> transfer;
        Amount provision = 0;
        bool reaches = false;
    };

    Point at(std::size_t index) {
        typed_.Text2 = centsToText(bidAt(index));
        window_.calculate(typed_, result_, record_);
        ++found_.listingsComputed;
        Point point;
        point.index = index;
        point.erloes = result_.erloes;  // nothing when a box came
        if (result_.complete) {
            point.transfer = textToAmount(result_.texts.Label23);
        }
        point.provision = record_.provision;
        point.reaches = point.erloes && *point.erloes >= target_;
        return point;
    }

    const ListingResult& lastResult() const { return result_; }
    const Module1& lastRecord() const { return record_; }

    // The first bid after `low` up to `high` that reaches the target, where
    // `low` does not. The amount to transfer and the commission never fall as
    // the bid rises (every step that makes them rounds in the same direction
    // for a larger sum), so no bid in between keeps more than the transfer at
    // `high` less the commission at `low` and the fees: where even that falls
    // short, the whole stretch is passed over.
    std::optional<std::size_t> firstAfter(const Point& low, const Point& high) {
        if (high.index == low.index + 1) {
            return high.reaches ? std::optional(high.index) : std::nullopt;
        }
        if (high.transfer) {
            const auto most = roundedSumInCents(
                {*high.transfer, -record_.einstellsumme, -low.provision, -record_.versand});
            if (most && *most < target_) {
                return std::nullopt;
            }
        }
        // A shipping cost beyond all reason: the same transfer at both ends,
        // so the same in between, and neither end keeps an amount whole
        // cents can hold. Inside, what is kept lies between the two ends,
        // which differ by no more than the commission does: no Erlös either.
        if (low.transfer && high.transfer && *low.transfer == *high.transfer && !low.erloes &&
            !high.erloes) {
            return std::nullopt;
        }
        const Point middle = at(low.index + (high.index - low.index) / 2);
        if (const auto below = firstAfter(low, middle)) {
            return below;
        }
        if (middle.reaches) {
            return middle.index;
        }
        return firstAfter(middle, high);
    }

private:
    const FreshWindow& window_;
    Entries typed_;
    Cents target_;
    Mindestgebot& found_;
    ListingResult result_;
    Module1 record_;
};

}  // namespace

Mindestgebot findMindestgebot(const FreshWindow& window, const Entries& listing, Cents target) {
    Mindestgebot found;
    Search search(window, listing, target, found);

    // A bid is digits and at most one comma: it passes the scan, and the steps
    // before it and the shipping step after it never read it. So the boxes,
    // the listing fees and the shipping cost are the same at every bid.
    const Search::Point atZero = search.at(0);
    if (search.lastResult().boxes > 0) {
        found.meldung = search.lastResult().meldung;
        return found;
    }
    const Module1 fees = search.lastRecord();
    // The bids without a commission, then those with one, each stretch on its own.
    const std::size_t firstWithCommission =
        bidIndexAtMost(static_cast<Cents>(kCommissionFrom * 100));
    for (const auto& [first, end] :
         {std::pair<std::size_t, std::size_t>{0, firstWithCommission},
          std::pair<std::size_t, std::size_t>{firstWithCommission, kBidCount}}) {
        // From `from` on the Erlös may reach the target, from `sure` on it does.
        const std::size_t from = firstHolding(first, end, [&](std::size_t i) {
            return reckonedErloes(fees, listing, bidAt(i)).most >= target;
        });
        const std::size_t sure = firstHolding(from, end, [&](std::size_t i) {
            return reckonedErloes(fees, listing, bidAt(i)).least >= target;
        });
        if (from == end) {
            continue;
        }
        const Search::Point low = from == 0 ? atZero : search.at(from);
        if (low.reaches) {
            found.bid = bidAt(from);
            return found;
        }
        const std::size_t last = std::min(sure, end - 1);
        if (last == from) {
            continue;
        }
        const Search::Point high = search.at(last);
        auto reached = search.firstAfter(low, high);
        if (!reached && sure < end - 1) {
            // The reckoning said the bid at `sure` reaches the target.
            found.beyondReckoning = true;
            reached = search.firstAfter(high, search.at(end - 1));
        }
        if (reached) {
            found.bid = bidAt(*reached);
            return found;
        }
    }
    return found;
}

std::string notReachedMessage(std::string_view target, const Mindestgebot& found) {
    const std::string_view given = trimmed(target, " \t");
    if (!found.meldung.empty()) {
        return texts::targetBoxAtEveryBid(given, found.meldung);
    }
    return texts::targetOutOfReach(given);
}

void addMindestgebot(const FreshWindow& window, const Entries& listing, std::string_view field,
                     ListingResult& result) {
    if (trimmed(field, " \t").empty()) {
        return;
    }
    const auto target = targetInCents(field);
    if (!target) {
        texts::appendMessage(result.meldung, texts::targetNotAnAmount(field));
        return;
    }
    const Mindestgebot found = findMindestgebot(window, listing, *target);
    if (found.bid) {
        result.mindestgebot = found.bid;
    } else {
        texts::appendMessage(result.meldung, notReachedMessage(field, found));
    }
}

}  // namespace tarifolux::batch
