#include "calc/scan.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarifolux {
namespace {

TEST(AmountScan, LetsThroughDigitsAndCommasOnly) {
    for (const char* text : {"", "0", "12,50", "250", "1,2,3", ",", "12,", ",5", "0123456789"}) {
        EXPECT_TRUE(amountScanAccepts(text)) << '"' << text << '"';
    }
}

TEST(AmountScan, RefusesEveryOtherCharacter) {
    for (const char* text : {"1.000", "12 ", " 12", "-5", "+5", "12€", "12 EUR", "1e3", "ä", "\t",
                             "5\n", "1;2", "1/2", "12a"}) {
        EXPECT_FALSE(amountScanAccepts(text)) << '"' << text << '"';
    }
    // Every byte that is neither a digit nor a comma.
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const bool allowed = (c >= '0' && c <= '9') || c == ',';
        EXPECT_EQ(amountScanAccepts(std::string(1, c)), allowed) << code;
    }
}

TEST(AmountScan, Covers32767CharactersAndRefusesLongerTexts) {
    EXPECT_TRUE(amountScanAccepts(std::string(32767, '7')));
    EXPECT_FALSE(amountScanAccepts(std::string(32768, '7')));
    EXPECT_FALSE(amountScanAccepts(std::string(32768, ',')));
    EXPECT_FALSE(amountScanAccepts(std::string(1 << 20, '1')));
}

}  // namespace
}  // namespace tarifolux
