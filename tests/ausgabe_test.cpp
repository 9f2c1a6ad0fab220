#include "display/ausgabe.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "calc/rechnen.hpp"
#include "support/recording_boxes.hpp"

namespace tarifolux {
namespace {

// A pass and its display step, as a click runs them.
class Display : public ::testing::Test {
protected:
    void click() {
        rechnen(entries, record, boxes);
        ausgabe(entries, record, results);
    }
    Entries entries;
    Module1 record;
    testing::RecordingBoxes boxes;
    ResultTexts results;
};

TEST_F(Display, InitialEntries) {
    click();
    EXPECT_EQ(results, (ResultTexts{"0,25", "0", "0", "0"}));
    entries.Check8 = true;
    click();
    EXPECT_EQ(results, (ResultTexts{"0,25", "0", "0,25", "0,25"}));
}

TEST_F(Display, ListingFeesAreAddedInSinglePrecisionOnce) {
    entries.Text1 = "12,50";
    entries.Check5 = true;
    click();
    EXPECT_EQ(record.einstellsumme, 0.80f + 0.75f);
    EXPECT_EQ(results.Label17, "1,55");
}

TEST_F(Display, EveryListingFeeCounts) {
    entries.Text1 = "12,50";
    entries.Text4 = "20";
    entries.Combo2 = " 5 Bilder";
    entries.Check1 = entries.Check2 = entries.Check3 = entries.Check4 = true;
    entries.Check5 = entries.Check6 = entries.Check7 = entries.Check11 = true;
    click();
    // 1,60 + 0,50 + 1,20 + 2 + 35,90 + 79,95 + 3 + 1,50 + 25,90 + 0,10
    EXPECT_EQ(results.Label17, "151,65");
}

struct SumCase {
    bool check8;
    bool check9;
    const char* sum;
    const char* transfer;
    friend void PrintTo(const SumCase& c, std::ostream* os) {
        *os << "Check8=" << c.check8 << " Check9=" << c.check9;
    }
};
class SumSelection : public Display, public ::testing::WithParamInterface<SumCase> {};

TEST_P(SumSelection, AddsTheTickedParts) {
    entries.Text2 = "100";
    entries.Combo1 = " Päckchen = 4,30";
    entries.Check8 = GetParam().check8;
    entries.Check9 = GetParam().check9;
    click();
    EXPECT_EQ(results, (ResultTexts{"0,25", "4,5", GetParam().sum, GetParam().transfer}));
}
INSTANTIATE_TEST_SUITE_P(Boxes, SumSelection,
                         ::testing::Values(SumCase{false, false, "4,3", "104,3"},
                                           SumCase{true, false, "4,55", "104,55"},
                                           SumCase{false, true, "8,8", "108,8"},
                                           SumCase{true, true, "9,05", "109,05"}));

TEST_F(Display, SumAndTransferOfAnOddCommission) {
    record.provision = 0.617f;
    record.versand = 2.2f;
    record.hoechstgebot = 12.34f;
    entries.Check9 = true;
    ausgabe(entries, record, results);
    EXPECT_EQ(results.Label21, "2,817");
    EXPECT_EQ(results.Label23, "15,157");
}

TEST_F(Display, TransferStartsFromTheSumAsShown) {
    // 1.0000004 shows as 1; the transfer adds the bid to the 1 that is shown.
    record.versand = 1.0000004f;
    record.hoechstgebot = 1.0000004f;
    ausgabe(entries, record, results);
    EXPECT_EQ(results.Label21, "1");
    EXPECT_EQ(results.Label23, "2");
    EXPECT_NE(amountToText(static_cast<float>(double{record.versand} + record.hoechstgebot)), "2");
}

TEST_F(Display, ASumBeyondTheRangeEndsTheStepAndKeepsWhatItWrote) {
    results = ResultTexts{"a", "b", "c", "d"};
    record.provision = std::numeric_limits<float>::max();
    record.versand = std::numeric_limits<float>::max();
    entries.Check9 = true;
    ausgabe(entries, record, results);
    EXPECT_EQ(results, (ResultTexts{"0", "3,402823E+38", "c", "d"}));
}

}  // namespace
}  // namespace tarifolux
