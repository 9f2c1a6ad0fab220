// The smallest bid for a target Erlös, against every bid the entry takes: the
// bids themselves, the targets as they are read, whether Erlös ever falls as
// the bid rises, and the search against an exhaustive one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "batch/fresh_window.hpp"
#include "batch/mindestgebot.hpp"
#include "batch/texts.hpp"
#include "runtime/amount.hpp"

namespace tarifolux::testing {
namespace {

using batch::bidAt;
using batch::kBidCount;

// --- The bids the entry takes ---

TEST(MindestgebotBids, EveryTextTheEntryTakesInOrder) {
    // The first and last of each stretch, and the stretches' sizes.
    EXPECT_EQ(centsToText(bidAt(0)), "0");
    EXPECT_EQ(centsToText(bidAt(1)), "0,01");
    EXPECT_EQ(centsToText(bidAt(10)), "0,1");
    EXPECT_EQ(centsToText(bidAt(99'999)), "999,99");
    EXPECT_EQ(centsToText(bidAt(100'000)), "1000");
    EXPECT_EQ(centsToText(bidAt(100'005)), "1000,5");
    EXPECT_EQ(centsToText(bidAt(189'999)), "9999,9");
    EXPECT_EQ(centsToText(bidAt(190'000)), "10000");
    EXPECT_EQ(centsToText(bidAt(kBidCount - 1)), "999999");

    for (std::size_t i = 0; i < kBidCount; ++i) {
        const Cents bid = bidAt(i);
        const std::string text = centsToText(bid);
        ASSERT_LE(text.size(), 6u) << text;
        ASSERT_EQ(batch::bidIndexAtMost(bid), i) << text;
        if (i > 0) {
            ASSERT_LT(bidAt(i - 1), bid) << text;
            // Nothing the entry could hold lies between two neighbours.
            const Cents previous = bidAt(i - 1);
            if (bid - previous > 1 && (i % 97 == 0 || i == 190'000)) {
                for (Cents between = previous + 1; between < bid; ++between) {
                    ASSERT_GT(centsToText(between).size(), 6u) << centsToText(between);
                }
            }
        }
    }
    // The entry reads each as the amount it stands for.
    for (std::size_t i = 0; i < kBidCount; i += 7) {
        const auto read = textToAmount(centsToText(bidAt(i)));
        ASSERT_TRUE(read);
        ASSERT_EQ(*read, static_cast<Amount>(static_cast<double>(bidAt(i)) / 100));
    }
    EXPECT_EQ(batch::bidIndexAtMost(-5), 0u);
    EXPECT_EQ(batch::bidIndexAtMost(100'009), 100'000u);  // 1000,09 is not typed: 1000
    EXPECT_EQ(batch::bidIndexAtMost(1'000'099), 190'000u);
    EXPECT_EQ(batch::bidIndexAtMost(100'000'000), kBidCount - 1);
}

// --- Targets ---

TEST(MindestgebotTarget, ReadsAmountsToTheCentAbove) {
    struct Case {
        const char* text;
        std::optional<Cents> cents;
    };
    const Case cases[] = {
        {"50", 5000},
        {" 12,50 ", 1250},
        {"\t7,5", 750},
        {"0", 0},
        {"-0", 0},
        {"-3,2", -320},
        {",5", 50},
        {"5,", 500},
        {"007,05", 705},
        {"50,001", 5001},                             // at least 50,001: at least 50,01
        {"50,0100", 5001},                            // zeros beyond the cents change nothing
        {"-50,009", -5000},                           // at least -50,009: at least -50,00
        {"99999999999999", 1'000'000'000'000'000},    // more than any Erlös
        {"-99999999999999", -1'000'000'000'000'000},  // less than any Erlös
        {"9999999999999", 999'999'999'999'900},
        {"", std::nullopt},
        {" ", std::nullopt},
        {",", std::nullopt},
        {"-", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12.50", std::nullopt},
        {"1 000", std::nullopt},
        {"+5", std::nullopt},
        {"5€", std::nullopt},
        {"--5", std::nullopt},
        {"1E+03", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batch::targetInCents(c.text), c.cents) << "„" << c.text << "“";
    }
}

// --- Listings ---

struct Listing {
    const char* name;
    Entries entries;
    // A shipping cost under 100000 in size: Erlös never falls as the bid
    // rises but where the investigation below says. From 100000 on, the
    // shown sums lose their cents and it falls in many places; beyond a
    // thousand billion euros nothing is stated.
    bool ordinary = true;
    bool beyondAnything = false;
};

Entries example() {
    Entries e;
    e.Text1 = "12,50";
    e.Check5 = true;
    return e;
}

std::vector<Listing> listings() {
    std::vector<Listing> all;
    const auto add = [&all](const char* name, auto change) {
        Entries e = example();
        change(e);
        // The shipping cost as the program reads it.
        Module1 record;
        batch::ListingResult result;
        batch::FreshWindow().calculate(e, result, record);
        const double shipping = std::fabs(record.versand);
        all.push_back({name, e, shipping < 100'000, shipping >= 1e12});
    };
    add("12,50 with gallery", [](Entries&) {});
    add("12,50 with gallery, plus Einstellgebühren", [](Entries& e) { e.Check8 = true; });
    add("12,50 with gallery, plus Provision", [](Entries& e) { e.Check9 = true; });
    add("12,50 with gallery, both plus boxes", [](Entries& e) { e.Check8 = e.Check9 = true; });
    add("a newly opened window", [](Entries& e) { e = Entries{}; });
    add("start price 2 (a tier's first), Päckchen", [](Entries& e) {
        e.Text1 = "2";
        e.Combo1 = " Päckchen = 4,30";
    });
    add("start price 24,99 (a tier's last), Maxibrief, plus Provision", [](Entries& e) {
        e.Text1 = "24,99";
        e.Combo1 = " Maxibrief = 2,20";
        e.Check9 = true;
    });
    add("250 and 100 in two categories with every upgrade, typed shipping, plus "
        "Einstellgebühren",
        [](Entries& e) {
            e.Text1 = "250";
            e.Text4 = "100";
            e.Combo2 = "Diashow";
            e.Check7 = e.Check1 = e.Check2 = e.Check3 = e.Check4 = e.Check6 = e.Check11 = true;
            e.Combo1 = "5,90";
            e.Check8 = true;
        });
    add("shipping 14, both plus boxes", [](Entries& e) {
        e.Combo1 = " Packet 10 bis 20 kg = 14,00";
        e.Check8 = e.Check9 = true;
    });
    // Sums of seven and more digits: the shown sums lose their cents.
    add("typed shipping 1000000", [](Entries& e) { e.Combo1 = "1000000"; });
    add("typed shipping 1000000, plus Provision", [](Entries& e) {
        e.Combo1 = "1000000";
        e.Check9 = true;
    });
    add("typed shipping 123456,78, plus Einstellgebühren", [](Entries& e) {
        e.Combo1 = "123456,78";
        e.Check8 = true;
    });
    add("the largest shipping cost there is", [](Entries& e) {
        e.Combo1 = "Spedition = 3,402823E+38";
        e.Check9 = true;
    });
    add("shipping typed as a discount", [](Entries& e) { e.Combo1 = "Rabatt = -5"; });
    // Erlös beyond what whole cents hold, at every bid or at some.
    add("shipping of 31 digits", [](Entries& e) { e.Combo1 = "1234567891000000000000000000000"; });
    add("shipping of 16 digits, plus Provision", [](Entries& e) {
        e.Combo1 = "1234567891000000";
        e.Check9 = true;
    });
    // A box at every bid.
    add("start price 0,5", [](Entries& e) { e.Text1 = "0,5"; });
    add("shipping 12abc", [](Entries& e) { e.Combo1 = "12abc"; });
    return all;
}

// The Erlös of every bid the entry takes, as the program computes the listing.
std::vector<std::optional<Cents>> everyBid(const batch::FreshWindow& window, Entries entries,
                                           std::size_t step = 1) {
    std::vector<std::optional<Cents>> erloes(kBidCount);
    batch::ListingResult result;
    for (std::size_t i = 0; i < kBidCount; i += step) {
        entries.Text2 = centsToText(bidAt(i));
        window.calculate(entries, result);
        erloes[i] = result.erloes;
    }
    return erloes;
}

// --- What the search assumes: the reckoning holds at every bid; Erlös falls
// as the bid rises only at 1 euro, or where the shown sums lose their cents ---

TEST(MindestgebotReckoning, HoldsAtEveryBidAndErloesFallsOnlyWhereExpected) {
    const batch::FreshWindow window;
    for (const Listing& listing : listings()) {
        SCOPED_TRACE(listing.name);
        // Every cent bid to 999,99, then every 37th bid the entry takes.
        std::vector<std::size_t> bids;
        for (std::size_t i = 0; i < kBidCount; i += i < 100'000 ? 1 : 37) {
            bids.push_back(i);
        }
        bids.push_back(kBidCount - 1);

        batch::ListingResult result;
        Module1 record;
        Entries entries = listing.entries;
        // (Not an optional: GCC 12 takes its value for uninitialised.)
        bool hasPrevious = false;
        Cents previous = 0;
        std::vector<std::string> falls;
        std::size_t outsideTheReckoning = 0;
        std::size_t withoutErloes = 0;
        for (std::size_t i : bids) {
            entries.Text2 = centsToText(bidAt(i));
            window.calculate(entries, result, record);
            if (!result.erloes) {
                ++withoutErloes;
                hasPrevious = false;
                continue;
            }
            const batch::ErloesRange range =
                batch::reckonedErloes(record, listing.entries, bidAt(i));
            if (*result.erloes < range.least || *result.erloes > range.most) {
                if (outsideTheReckoning++ == 0) {
                    ADD_FAILURE() << "bid " << entries.Text2 << ": Erlös " << *result.erloes
                                  << " outside " << range.least << " to " << range.most;
                }
            }
            if (hasPrevious && *result.erloes < previous) {
                falls.push_back(entries.Text2 + " (" + centsToText(previous) + " → " +
                                centsToText(*result.erloes) + ")");
            }
            previous = *result.erloes;
            hasPrevious = true;
        }
        EXPECT_EQ(outsideTheReckoning, 0u);
        std::string found = std::to_string(bids.size()) + " bids, " +
                            std::to_string(withoutErloes) + " without Erlös, " +
                            std::to_string(falls.size()) + " falls";
        for (std::size_t k = 0; k < falls.size() && k < 4; ++k) {
            found += (k == 0 ? ": " : ", ") + falls[k];
        }
        SCOPED_TRACE(found);

        if (withoutErloes == bids.size()) {
            continue;  // a box, or an Erlös beyond whole cents, at every bid
        }
        EXPECT_EQ(withoutErloes, 0u);
        if (listing.ordinary) {
            // Only where the commission begins, at 1 euro, and only when it is
            // not added back into the sum: 0,99 keeps 4 cents more than 1.
            if (listing.entries.Check9) {
                EXPECT_TRUE(falls.empty());
            } else {
                ASSERT_EQ(falls.size(), 1u);
                EXPECT_EQ(falls[0].substr(0, 3), "1 (");
            }
        } else if (!listing.beyondAnything) {
            EXPECT_FALSE(falls.empty()) << "the shown sums lose their cents here";
        }
    }
}

// --- The search against an exhaustive one ---

// The smallest bid with an Erlös of at least the target, by looking at all.
class Exhaustive {
public:
    explicit Exhaustive(const std::vector<std::optional<Cents>>& erloes) {
        // The most any bid up to here keeps: the first bid whose running
        // most reaches the target is the first that reaches it.
        Cents most = std::numeric_limits<Cents>::min();
        for (const auto& e : erloes) {
            most = std::max(most, e.value_or(std::numeric_limits<Cents>::min()));
            runningMost_.push_back(most);
        }
    }
    std::optional<Cents> smallestBid(Cents target) const {
        const auto at = std::lower_bound(runningMost_.begin(), runningMost_.end(), target);
        if (at == runningMost_.end()) {
            return std::nullopt;
        }
        return bidAt(static_cast<std::size_t>(at - runningMost_.begin()));
    }

private:
    std::vector<Cents> runningMost_;
};

// Every listing of the table with `ordinary` as given, each at targets around
// the Erlös at the edges, against the exhaustive search.
void againstTheExhaustiveSearch(bool ordinary) {
    const batch::FreshWindow window;
    // Bids at the commission's rows (1, 50, 500), where the entry's cents
    // end (999,99, 9999,9) and at the largest.
    const char* edges[] = {"0",      "0,01",   "0,99",  "1",      "1,01",   "49,99", "50",
                           "50,01",  "499,99", "500",   "500,01", "999,99", "1000",  "1000,1",
                           "9999,9", "10000",  "10001", "999998", "999999"};
    std::size_t searches = 0;
    std::size_t mostComputed = 0;
    for (const Listing& listing : listings()) {
        if (listing.ordinary != ordinary) {
            continue;
        }
        SCOPED_TRACE(listing.name);
        const auto erloes = everyBid(window, listing.entries);
        const Exhaustive exhaustive(erloes);
        batch::ListingResult atZero;
        window.calculate(listing.entries, atZero);  // its own bid: the boxes are the same

        std::vector<Cents> targets{
            0, -1, -100'000, 1'000'000'000, 1'000'000'000'000'000, -1'000'000'000'000'000};
        for (const char* edge : edges) {
            const auto read = batch::targetInCents(edge);
            ASSERT_TRUE(read);
            if (const auto& e = erloes[batch::bidIndexAtMost(*read)]) {
                targets.insert(targets.end(), {*e - 1, *e, *e + 1});
            }
        }
        for (const Cents target : targets) {
            SCOPED_TRACE("target " + centsToText(target));
            const batch::Mindestgebot found =
                batch::findMindestgebot(window, listing.entries, target);
            const std::optional<Cents> expected = exhaustive.smallestBid(target);
            EXPECT_EQ(found.bid, expected)
                << (found.bid ? centsToText(*found.bid) : "none") << " instead of "
                << (expected ? centsToText(*expected) : "none");
            EXPECT_FALSE(found.beyondReckoning);
            EXPECT_EQ(found.meldung, atZero.meldung);
            // A handful of listings computed, not a scan; a few dozen where
            // the shown sums lose their cents.
            EXPECT_LE(found.listingsComputed, listing.ordinary ? 8u : 60u);
            mostComputed = std::max(mostComputed, found.listingsComputed);
            ++searches;
        }
    }
    std::printf("%zu searches, each computing the listing at most %zu times\n", searches,
                mostComputed);
}

TEST(MindestgebotSearch, FindsWhatAnExhaustiveSearchFinds) {
    againstTheExhaustiveSearch(true);
}

TEST(MindestgebotSearch, FindsItWhereTheShownSumsLoseTheirCents) {
    againstTheExhaustiveSearch(false);
}

TEST(MindestgebotSearch, NamesWhyThereIsNoBid) {
    const batch::FreshWindow window;
    Entries underOne = example();
    underOne.Text1 = "0,5";
    const batch::Mindestgebot boxed = batch::findMindestgebot(window, underOne, 0);
    EXPECT_FALSE(boxed.bid);
    EXPECT_EQ(batch::notReachedMessage(" 10 ", boxed),
              "Kein Mindestgebot für den Ziel-Erlös 10: Das Angebot bringt bei jedem Höchstgebot "
              "die Meldung „mindestens 1 Euro eingeben“.");

    const batch::Mindestgebot tooMuch = batch::findMindestgebot(window, example(), 100'000'000);
    EXPECT_FALSE(tooMuch.bid);
    EXPECT_EQ(batch::notReachedMessage("1000000", tooMuch),
              "Kein Höchstgebot bis 999999 bringt einen Erlös von mindestens 1000000.");
    EXPECT_EQ(batch::texts::targetNotAnAmount("viel"),
              "Ziel-Erlös „viel“ ist kein Betrag (z. B. 50 oder 12,50).");
    EXPECT_EQ(batch::texts::targetNotAnAmount(std::string(100'000, 'x')),
              "Ziel-Erlös ist kein Betrag (z. B. 50 oder 12,50).");
}

}  // namespace
}  // namespace tarifolux::testing
