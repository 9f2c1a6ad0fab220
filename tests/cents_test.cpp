#include "runtime/cents.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "display/erloes.hpp"

namespace tarifolux {
namespace {

struct CentsCase {
    const char* name;
    std::initializer_list<Amount> terms;
    std::optional<Cents> expected;
};

// Amounts are binary fractions: 0.125 is exactly 12.5 cents, 0.005f lies a
// hair below half a cent, 0.045f a hair above 4.5 cents.
const CentsCase kCases[] = {
    {"nothing", {}, 0},
    {"whole euros", {10.0f}, 1000},
    {"a tie goes up", {0.125f}, 13},
    {"a negative tie goes down", {-0.125f}, -13},
    {"a tie from a difference", {10.0f, -0.375f}, 963},
    {"a hair below half a cent", {0.005f}, 0},
    {"a hair below a half", {1.005f}, 100},
    {"a hair above a half", {0.045f}, 5},
    {"a hair above a half, negative", {-0.045f}, -5},
    {"what ten float fees leave", {80.0f, -1.55f, -3.7f}, 7475},
    {"the float leftover of 9.999999", {10.0f, -0.0000009f}, 1000},
    {"a sum far below half a cent", {1e-30f, -1e-30f, 1e-38f}, 0},
    {"a tiny remainder beside a tie", {0.125f, 1e-30f}, 13},
    {"a tiny remainder below a tie", {0.125f, -1e-30f}, 12},
    {"a negative tiny remainder below a tie", {-0.125f, 1e-30f}, -12},
    {"the largest terms cancel", {1e20f, -0.25f, -4.5f, -1e20f}, -475},
    {"the largest terms cancel, a tie left", {3.4e38f, 0.125f, -3.4e38f}, 13},
    {"half a thousand billion euros", {549755813888.0f}, 54'975'581'388'800},
    {"beyond a thousand billion euros", {2e12f}, std::nullopt},
    {"infinite", {std::numeric_limits<float>::infinity()}, std::nullopt},
    {"no number", {std::numeric_limits<float>::quiet_NaN()}, std::nullopt},
};

TEST(RoundedSumInCents, RoundsTheExactSumHalfAwayFromZero) {
    for (const auto& c : kCases) {
        EXPECT_EQ(roundedSumInCents(c.terms), c.expected) << c.name;
    }
}

// Against long double, which holds the sum of two amounts within a million
// euros and two cent fractions exactly.
TEST(RoundedSumInCents, AgreesWithExactArithmeticOnRandomAmounts) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> cents(-100'000'000, 100'000'000);
    std::uniform_int_distribution<int> eighths(-8, 8);
    for (int i = 0; i < 100'000; ++i) {
        const auto a = static_cast<Amount>(cents(random) / 100.0);
        const auto b = static_cast<Amount>(eighths(random) / 8.0);
        const long double exact = (static_cast<long double>(a) + b) * 100;
        const long double away =
            exact < 0 ? -std::floor(-exact + 0.5L) : std::floor(exact + 0.5L);
        ASSERT_EQ(roundedSumInCents({a, b}), static_cast<Cents>(away)) << a << " + " << b;
    }
}

TEST(CentsToText, WritesAsAmountsAreWritten) {
    const std::pair<Cents, const char*> cases[] = {
        {0, "0"},        {1000, "10"},         {4726, "47,26"},  {1050, "10,5"},
        {5, "0,05"},     {-25, "-0,25"},       {-1000, "-10"},   {7475, "74,75"},
        {99999999, "999999,99"}, {10'000'000'000, "100000000"},
    };
    for (const auto& [cents, text] : cases) {
        EXPECT_EQ(centsToText(cents), text) << cents;
    }
}

TEST(Erloes, IsTheTransferLessFeesCommissionAndShippingInWholeCents) {
    Module1 record;
    record.einstellsumme = 1.55f;
    record.provision = 3.7f;
    record.versand = 4.3f;
    EXPECT_EQ(erloes(record, "84,3"), 7475);
    record.versand = 0;
    record.einstellsumme = 0;
    record.provision = 0.0000009f;
    EXPECT_EQ(erloes(record, "10"), 1000);
    EXPECT_EQ(erloes(record, "12a"), std::nullopt);
}

}  // namespace
}  // namespace tarifolux
