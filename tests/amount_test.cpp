#include "runtime/amount.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace tarifolux {
namespace {

struct ReadCase {
    const char* text;
    float expected;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class TextToAmountReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextToAmountReads, GivesTheNearestAmount) {
    const auto value = textToAmount(GetParam().text);
    ASSERT_TRUE(value.has_value()) << '"' << GetParam().text << '"';
    EXPECT_EQ(*value, GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToAmountReads,
    ::testing::Values(ReadCase{"0", 0.0f}, ReadCase{"1", 1.0f}, ReadCase{"12,50", 12.5f},
                      ReadCase{" 1,40", 1.4f}, ReadCase{"1,40 ", 1.4f}, ReadCase{"  7  ", 7.0f},
                      ReadCase{",5", 0.5f}, ReadCase{"12,", 12.0f}, ReadCase{"-5", -5.0f},
                      ReadCase{"-0,25", -0.25f}, ReadCase{"1,99", 1.99f},
                      ReadCase{"0001,5000", 1.5f}, ReadCase{"999999", 999999.0f},
                      ReadCase{"1,234568E+07", 1.234568e7f}, ReadCase{"1,5E-05", 1.5e-5f},
                      ReadCase{"3e2", 300.0f}, ReadCase{"2E3", 2000.0f},
                      ReadCase{"3,402823E+38", 3.402823e38f},
                      // rounded to the nearest single-precision value, not cut
                      ReadCase{"16777217", 16777216.0f}, ReadCase{"16777219", 16777220.0f},
                      // far below the smallest amount: zero, not a failure
                      ReadCase{"1E-60", 0.0f},
                      ReadCase{"0,000000000000000000000000000000000000000000000001", 0.0f}));

class TextToAmountFails : public ::testing::TestWithParam<const char*> {};

TEST_P(TextToAmountFails, GivesNothing) {
    EXPECT_FALSE(textToAmount(GetParam()).has_value()) << '"' << GetParam() << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, TextToAmountFails,
                         ::testing::Values("", " ", ",", " , ", "1,2,3", "1,,2", "1.000", "2.50",
                                           "+5", "--5", "- 5", "5-", "12€", "€12", "12 EUR", "1 2",
                                           "abc", "12a", "ä", "E5", ",E5", "1E", "1E+", "1E+5,",
                                           "1E5.0", "inf", "nan", "0x10", "1e+39", "3,5E+38",
                                           "-1E+40", "1E+999999999999999999999"));

TEST(TextToAmount, ReadsAThirtyThousandDigitNumberOrRefusesItsOverflow) {
    const std::string ones(32767, '1');
    EXPECT_FALSE(textToAmount(ones).has_value());
    const std::string small = "0," + std::string(32000, '0') + "1";
    EXPECT_EQ(textToAmount(small), std::optional<float>(0.0f));
    const std::string zeros = std::string(32000, '0') + "42";
    EXPECT_EQ(textToAmount(zeros), std::optional<float>(42.0f));
}

struct WriteCase {
    float value;
    const char* text;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class AmountToTextWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(AmountToTextWrites, SevenSignificantDigitsWithComma) {
    EXPECT_EQ(amountToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AmountToTextWrites,
    ::testing::Values(WriteCase{0.0f, "0"}, WriteCase{-0.0f, "0"}, WriteCase{0.25f, "0,25"},
                      WriteCase{1.6f, "1,6"}, WriteCase{20010.48f, "20010,48"},
                      WriteCase{0.8f + 0.75f, "1,55"}, WriteCase{2.5003998f, "2,5004"},
                      WriteCase{20.5002f, "20,5002"}, WriteCase{2.4995f, "2,4995"},
                      WriteCase{12.0f, "12"}, WriteCase{100.0f, "100"}, WriteCase{-4.3f, "-4,3"},
                      WriteCase{0.001f, "0,001"}, WriteCase{9999999.0f, "9999999"},
                      WriteCase{1.234568e7f, "1,234568E+07"}, WriteCase{1e7f, "1E+07"},
                      WriteCase{1.5e-5f, "1,5E-05"}, WriteCase{123456.789f, "123456,8"}));

TEST(AmountToText, EveryWrittenTextReadsBackToTheSameSevenDigits) {
    // Random amounts over the whole range, as bit patterns, both signs.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 200000) {
        const std::uint32_t pattern = bits(random);
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        ++checked;
        const std::string text = amountToText(value);
        const auto back = textToAmount(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(amountToText(*back), text) << text;
    }
}

TEST(AmountToText, LargestAndSmallestAmountsReadBack) {
    for (float value :
         {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()}) {
        const auto back = textToAmount(amountToText(value));
        ASSERT_TRUE(back.has_value()) << amountToText(value);
    }
}

TEST(RoundToAmount, RoundsOnceAndRefusesOverflow) {
    EXPECT_EQ(roundToAmount(0.1), std::optional<float>(0.1f));
    EXPECT_EQ(roundToAmount(1e38), std::optional<float>(1e38f));
    EXPECT_FALSE(roundToAmount(1e39).has_value());
    EXPECT_FALSE(roundToAmount(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(roundToAmount(std::nan("")).has_value());
}

}  // namespace
}  // namespace tarifolux
