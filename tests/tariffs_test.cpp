#include "calc/tariffs.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <ostream>
#include <span>
#include <string>
#include <utility>

#include "calc/rechnen.hpp"
#include "runtime/amount.hpp"
#include "support/recording_boxes.hpp"
#include "support/stated_texts.hpp"

namespace tarifolux {
namespace {

float priceOf(const char* text) {
    const auto value = textToAmount(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(-1.0f);
}

// One price on one of the two tier chains, and the fee the tariff states.
struct FeeCase {
    const char* chain;
    std::span<const Tier> tiers;
    const char* price;
    float fee;
    friend void PrintTo(const FeeCase& c, std::ostream* os) {
        *os << c.chain << " \"" << c.price << '"';
    }
};

FeeCase insertion(const char* price, float fee) {
    return {"insertion", kInsertionTiers, price, fee};
}
FeeCase buyItNow(const char* price, float fee) {
    return {"buy-it-now", kBuyItNowTiers, price, fee};
}

class TierFee : public ::testing::TestWithParam<FeeCase> {};
TEST_P(TierFee, FollowsTheTiers) {
    EXPECT_EQ(tierFee(GetParam().tiers, priceOf(GetParam().price)), GetParam().fee);
}
INSTANTIATE_TEST_SUITE_P(
    BoundsAndBetween, TierFee,
    ::testing::Values(
        insertion("1", 0.25f), insertion("1,99", 0.25f), insertion("2", 0.45f),
        insertion("9,99", 0.45f), insertion("10", 0.80f), insertion("24,99", 0.80f),
        insertion("25", 1.60f), insertion("99,99", 1.60f), insertion("100", 3.20f),
        insertion("249,99", 3.20f), insertion("250", 4.80f), insertion("300", 4.80f),
        insertion("1E+30", 4.80f),
        // between two tiers: the fee of the tier whose lower bound is reached
        insertion("1,995", 0.25f), insertion("9,995", 0.45f), insertion("24,995", 0.80f),
        insertion("99,999", 1.60f), insertion("249,995", 3.20f),
        buyItNow("0", 0.0f), buyItNow("0,5", 0.0f), buyItNow("0,99", 0.0f),
        buyItNow("1", 0.10f), buyItNow("9,99", 0.10f), buyItNow("10", 0.25f),
        buyItNow("99,99", 0.25f), buyItNow("100", 0.50f), buyItNow("500", 0.50f),
        buyItNow("9,995", 0.10f), buyItNow("99,995", 0.25f)));

// The tier chains as the tariff states them, both ends inclusive, compared as
// single-precision values: the reference for the exhaustive check below.
struct StatedTier {
    float from;
    float to;
    float fee;
};
constexpr StatedTier kStatedInsertion[] = {{1, 1.99f, 0.25f},
                                           {2, 9.99f, 0.45f},
                                           {10, 24.99f, 0.80f},
                                           {25, 99.99f, 1.60f},
                                           {100, 249.99f, 3.20f}};
constexpr float kStatedInsertionTop = 250;  // and above: 4.80
constexpr StatedTier kStatedBuyItNow[] = {{1, 9.99f, 0.10f}, {10, 99.99f, 0.25f}};
constexpr float kStatedBuyItNowTop = 100;  // and above: 0.50

// Counts the stated tiers a price meets and gives the fee of the last one met.
template <std::size_t N>
int statedTiersMet(const StatedTier (&tiers)[N], float top, float topFee, float price, float& fee) {
    int met = 0;
    for (const StatedTier& tier : tiers) {
        if (price >= tier.from && price <= tier.to) {
            ++met;
            fee = tier.fee;
        }
    }
    if (price >= top) {
        ++met;
        fee = topFee;
    }
    return met;
}

// Every price with at most two decimals from 0,00 to 100000,00, typed as a
// user types it, meets exactly the tier the tariff states.
TEST(TierFeesExhaustively, EveryCentPriceUpTo100000LandsInItsStatedTier) {
    char text[32];
    long long insertionMismatches = 0;
    long long buyItNowMismatches = 0;
    for (long long cents = 0; cents <= 10'000'000; ++cents) {
        char* end = std::to_chars(text, text + 20, cents / 100).ptr;
        *end++ = ',';
        *end++ = static_cast<char>('0' + cents % 100 / 10);
        *end++ = static_cast<char>('0' + cents % 10);
        const auto price =
            textToAmount(std::string_view(text, static_cast<std::size_t>(end - text)));
        ASSERT_TRUE(price.has_value());

        float stated = 0;
        const int insertionMet =
            statedTiersMet(kStatedInsertion, kStatedInsertionTop, 4.80f, *price, stated);
        if (*price < 1 ? insertionMet != 0
                       : (insertionMet != 1 || tierFee(kInsertionTiers, *price) != stated)) {
            ++insertionMismatches;
        }
        float statedBuy = 0;
        const int buyMet =
            statedTiersMet(kStatedBuyItNow, kStatedBuyItNowTop, 0.50f, *price, statedBuy);
        if ((*price < 1 ? buyMet != 0 : buyMet != 1) ||
            tierFee(kBuyItNowTiers, *price) != statedBuy) {
            ++buyItNowMismatches;
        }
    }
    EXPECT_EQ(insertionMismatches, 0);
    EXPECT_EQ(buyItNowMismatches, 0);
}

TEST(PictureFee, EachListItemHasItsFee) {
    for (const auto& [text, fee] : testing::kPictureItems) {
        EXPECT_EQ(pictureFee(text), fee) << text;
    }
}

TEST(PictureFee, TextsThatAreNoListItemCostNothing) {
    for (const char* text : {"2 Bilder", " 2 bilder", "Gratisbild ", "diashow", "", "5", "1,50",
                             " 10 Bilder", "XXL"}) {
        EXPECT_EQ(pictureFee(text), 0.0f) << '"' << text << '"';
    }
}

struct CommissionCase {
    const char* bid;
    const char* shown;
    friend void PrintTo(const CommissionCase& c, std::ostream* os) { *os << '"' << c.bid << '"'; }
};
class Commission : public ::testing::TestWithParam<CommissionCase> {};
TEST_P(Commission, FollowsTheRows) {
    EXPECT_EQ(amountToText(commission(priceOf(GetParam().bid))), GetParam().shown)
        << GetParam().bid;
}
INSTANTIATE_TEST_SUITE_P(
    Bids, Commission,
    ::testing::Values(CommissionCase{"0", "0"}, CommissionCase{"0,99", "0"},
                      CommissionCase{"1", "0,05"}, CommissionCase{"49,99", "2,4995"},
                      CommissionCase{"50", "2,5"}, CommissionCase{"50,01", "2,5004"},
                      CommissionCase{"100", "4,5"}, CommissionCase{"500", "20,5"},
                      CommissionCase{"500,01", "20,5002"}, CommissionCase{"999999", "20010,48"}));

TEST(Commission, RowsMeetWithoutAGap) {
    // Bids above 50 and under 50,01 (and above 500 and under 500,01) fall in the
    // upper row; its amounts lie between those of the row bounds. Each
    // expected commission is the float nearest to 2,5 + 4 % of the part above
    // 50 (20,5 + 2 % of the part above 500), written with the nine digits
    // that tell it from its neighbours.
    const std::pair<const char*, float> cases[] = {
        {"50,001", 2.50004005f},  {"50,005", 2.50020003f},  {"50,009", 2.50036001f},
        {"500,001", 20.500021f},  {"500,005", 20.5000992f}, {"500,009", 20.5001793f},
    };
    for (const auto& [bid, expected] : cases) {
        EXPECT_EQ(commission(priceOf(bid)), expected) << bid;
    }
    EXPECT_LT(commission(50.0f), commission(priceOf("50,005")));
    EXPECT_LT(commission(priceOf("50,005")), commission(priceOf("50,01")));
    EXPECT_LT(commission(500.0f), commission(priceOf("500,005")));
    EXPECT_LT(commission(priceOf("500,005")), commission(priceOf("500,01")));
}

struct ShippingCase {
    const char* text;
    float cost;
    bool box;
    friend void PrintTo(const ShippingCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};
class Shipping : public ::testing::TestWithParam<ShippingCase> {};
TEST_P(Shipping, TakesTheAmountAfterTheLastEqualsSignOrTheWholeText) {
    testing::RecordingBoxes boxes;
    EXPECT_EQ(shippingCost(GetParam().text, boxes), GetParam().cost)
        << '"' << GetParam().text << '"';
    EXPECT_EQ(boxes.shown.size(), GetParam().box ? 1u : 0u) << '"' << GetParam().text << '"';
}
INSTANTIATE_TEST_SUITE_P(
    Texts, Shipping,
    ::testing::Values(
        // the opening text (the list items: below)
        ShippingCase{" Versandkosten?", 0.0f, false},
        // typed amounts count whole
        ShippingCase{"3,5", 3.5f, false}, ShippingCase{"0,80", 0.8f, false},
        ShippingCase{"123,45", 123.45f, false}, ShippingCase{"100000", 100000.0f, false},
        ShippingCase{" 6 ", 6.0f, false}, ShippingCase{"Porto = 3,5", 3.5f, false},
        ShippingCase{"a = b = 4,1", 4.1f, false},
        // nothing with a digit in it: no cost and no complaint
        ShippingCase{"", 0.0f, false}, ShippingCase{"=", 0.0f, false},
        ShippingCase{"frei", 0.0f, false}, ShippingCase{"12 = frei", 0.0f, false},
        // a digit, but no amount: the wrong-character box and no cost
        ShippingCase{"12abc", 0.0f, true}, ShippingCase{"2.50", 0.0f, true},
        ShippingCase{"1,2,3", 0.0f, true}, ShippingCase{"4,30 €", 0.0f, true},
        ShippingCase{"1E+99", 0.0f, true}));

TEST(Shipping, EachListItemCostsItsAmount) {
    for (const auto& [text, cost] : testing::kShippingItems) {
        testing::RecordingBoxes boxes;
        EXPECT_EQ(shippingCost(text, boxes), cost) << '"' << text << '"';
        EXPECT_TRUE(boxes.shown.empty()) << '"' << text << '"';
    }
}

TEST(Shipping, AMegabyteOfTextEndsAtOnce) {
    testing::RecordingBoxes boxes;
    EXPECT_EQ(shippingCost(std::string(1 << 20, 'x'), boxes), 0.0f);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(shippingCost(std::string(1 << 20, '5') + "x", boxes), 0.0f);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(shippingCost("= " + std::string(1 << 20, '0') + "7,5", boxes), 7.5f);
}

}  // namespace
}  // namespace tarifolux
