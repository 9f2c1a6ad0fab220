#include "calc/rechnen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calc/messages.hpp"
#include "support/recording_boxes.hpp"
#include "support/stated_texts.hpp"

namespace tarifolux {
namespace {

using testing::kUnderOneEuro;
using testing::kWrongCharacter;
using testing::RecordingBoxes;
using testing::ShownBox;

// One fee record and the boxes shown, over a sequence of passes.
class Pass : public ::testing::Test {
protected:
    void run() {
        boxes.shown.clear();
        rechnen(entries, record, boxes);
    }
    void runComplete() {
        run();
        ASSERT_TRUE(boxes.shown.empty());
    }
    // Ticks every box with a fee, and the two-category box.
    void tickAllOptions() {
        entries.Check1 = entries.Check2 = entries.Check3 = entries.Check4 = true;
        entries.Check5 = entries.Check6 = entries.Check7 = entries.Check11 = true;
    }

    Entries entries;
    Module1 record;
    RecordingBoxes boxes;
};

TEST(BoxTexts, AreWordForWord) {
    EXPECT_EQ(kStoppLine.size(), 14u);
    EXPECT_EQ(kWrongCharacterLine.size(), 39u);
    EXPECT_EQ(kUnderOneEuroLine.size(), 31u);
    RecordingBoxes boxes;
    m_sgbox(boxes);
    f_aultbox(boxes);
    EXPECT_EQ(boxes.shown, (std::vector<ShownBox>{kWrongCharacter, kUnderOneEuro}));
}

TEST_F(Pass, InitialEntriesGiveOnlyTheSmallestInsertionFee) {
    runComplete();
    Module1 expected;
    expected.einstellgebuehr = 0.25f;
    EXPECT_EQ(record, expected);
}

TEST_F(Pass, EveryOptionTickedWithTwoCategories) {
    entries.Text1 = "12,50";
    entries.Text4 = "20";
    entries.Combo2 = " 5 Bilder";
    tickAllOptions();
    runComplete();
    EXPECT_EQ(record.einstellgebuehr, 1.60f);
    EXPECT_EQ(record.sofortkaufgebuehr, 0.50f);
    EXPECT_EQ(record.bildergebuehr, 1.20f);
    EXPECT_EQ(record.fettdruck, 2);
    EXPECT_EQ(record.kategorie_top, 35.90f);
    EXPECT_EQ(record.highlight, 3.00f);
    EXPECT_EQ(record.galerie, 1.50f);
    EXPECT_EQ(record.top_galerie, 25.90f);
    EXPECT_EQ(record.top_angebot, 79.95f);  // set after the rule: never doubled
    EXPECT_EQ(record.startzeit, 0.10f);     // likewise

    // A second pass over the same entries doubles nothing twice.
    const Module1 first = record;
    runComplete();
    EXPECT_EQ(record, first);
}

TEST_F(Pass, TwoCategoriesAloneDoublesTheInsertionFee) {
    entries.Check7 = true;
    runComplete();
    Module1 expected;
    expected.einstellgebuehr = 0.50f;
    EXPECT_EQ(record, expected);

    entries.Text4 = "100";
    runComplete();
    EXPECT_EQ(record.sofortkaufgebuehr, 1.00f);
}

TEST_F(Pass, ClearingABoxSetsItsFeeBackToZero) {
    tickAllOptions();
    runComplete();
    entries = Entries{};
    runComplete();
    Module1 expected;
    expected.einstellgebuehr = 0.25f;
    EXPECT_EQ(record, expected);
}

class UnderOneEuro : public Pass, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnderOneEuro, ShowsItsBoxAndTheRestOfThePassRuns) {
    entries.Text1 = GetParam();
    entries.Text4 = "10";
    entries.Check5 = true;
    entries.Text2 = "100";
    entries.Combo1 = " Päckchen = 4,30";
    run();
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{kUnderOneEuro});
    EXPECT_EQ(record.einstellgebuehr, 0.0f);
    EXPECT_EQ(record.sofortkaufgebuehr, 0.25f);
    EXPECT_EQ(record.galerie, 0.75f);
    EXPECT_EQ(record.hoechstgebot, 100.0f);
    EXPECT_EQ(record.provision, 4.5f);
    EXPECT_EQ(record.versand, 4.30f);
}
// The empty text, the comma alone and 1,2,3 pass the scan but are no number;
// a number beyond the range of an amount fails the same way.
INSTANTIATE_TEST_SUITE_P(StartPrices, UnderOneEuro,
                         ::testing::Values("0", "0,99", "", ",", "1,2,3", "0,999999"));

TEST_F(Pass, StartPriceOfExactlyOneEuroShowsNoBox) {
    entries.Text1 = "1";
    runComplete();
    EXPECT_EQ(record.einstellgebuehr, 0.25f);
}

TEST_F(Pass, PriceBetweenTwoTiersCarriesTheLowerTiersFee) {
    entries.Text1 = "1,995";
    entries.Text4 = "9,995";
    runComplete();
    EXPECT_EQ(record.einstellgebuehr, 0.25f);
    EXPECT_EQ(record.sofortkaufgebuehr, 0.10f);

    entries.Text1 = "24,995";
    entries.Text4 = "0,5";  // above 0 and under 1: no fee and no box
    runComplete();
    EXPECT_EQ(record.einstellgebuehr, 0.80f);
    EXPECT_EQ(record.sofortkaufgebuehr, 0.0f);
}

// A wrong character in one amount entry, after a complete pass over other
// entries: one wrong-character box, that entry's field 0, the steps before its
// scan with this pass's values, every later field as the earlier pass left it.
struct Refusal {
    const char* name;
    std::string Entries::*entry;
    const char* text;
    void (*writtenByThisPass)(Module1&);  // besides the refused entry's 0
    Amount Module1::*refused;
    friend void PrintTo(const Refusal& row, std::ostream* os) { *os << row.name; }
};

const Refusal kRefusals[] = {
    {"StartPrice", &Entries::Text1, "12a", [](Module1&) {}, &Module1::einstellgebuehr},
    {"BuyItNowPrice", &Entries::Text4, "1.5",
     [](Module1& m) {
         m.einstellgebuehr = 0.80f;  // not doubled: the rule has not run
     },
     &Module1::sofortkaufgebuehr},
    {"HighestBid", &Entries::Text2, "1 00",
     [](Module1& m) {
         m.einstellgebuehr = 1.60f;
         m.sofortkaufgebuehr = 1.00f;
         m.bildergebuehr = 1.20f;
         m.fettdruck = 0;
         m.kategorie_top = 0;
         m.highlight = 0;
         m.galerie = 1.50f;
         m.top_galerie = 0;
         m.top_angebot = 0;
         m.startzeit = 0;
     },
     &Module1::hoechstgebot},
};

class WrongCharacter : public Pass, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WrongCharacter, EndsThePassWithItsFieldZeroAndTheLaterFieldsKept) {
    // Every field of the earlier pass differs from what the pass below
    // would write: all boxes but the gallery ticked, in two categories.
    entries.Text1 = "30";
    entries.Text4 = "15";
    entries.Combo2 = "Bilderpacket";
    tickAllOptions();
    entries.Check5 = false;
    entries.Text2 = "100";
    entries.Combo1 = " Päckchen = 4,30";
    runComplete();
    const Module1 before = record;
    ASSERT_NE(before.*GetParam().refused, 0.0f);

    entries = Entries{};
    entries.Text1 = "12,50";
    entries.Text4 = "100";
    entries.Combo2 = " 5 Bilder";
    entries.Check5 = entries.Check7 = true;
    entries.Text2 = "250";
    entries.Combo1 = " Maxibrief = 2,20";
    entries.*GetParam().entry = GetParam().text;
    run();
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{kWrongCharacter});
    Module1 expected = before;
    GetParam().writtenByThisPass(expected);
    expected.*GetParam().refused = 0;
    EXPECT_EQ(record, expected);
}
INSTANTIATE_TEST_SUITE_P(InEachAmountEntry, WrongCharacter, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry that passes the scan but is no number: its step works from 0, not
// from what an earlier pass left in the field (a start price of 9,60 or a
// buy-it-now price of 1 would cost a fee).
struct NoNumber {
    const char* name;
    std::string Entries::*entry;
    const char* text;
    Amount Module1::*field;
    std::vector<ShownBox> boxes;
    friend void PrintTo(const NoNumber& row, std::ostream* os) { *os << row.name; }
};

const NoNumber kNoNumbers[] = {
    {"EmptyStartPrice", &Entries::Text1, "", &Module1::einstellgebuehr, {kUnderOneEuro}},
    {"StartPriceOfThreeCommas", &Entries::Text1, "1,2,3", &Module1::einstellgebuehr,
     {kUnderOneEuro}},
    {"EmptyBuyItNowPrice", &Entries::Text4, "", &Module1::sofortkaufgebuehr, {}},
    {"BuyItNowPriceOfThreeCommas", &Entries::Text4, "1,2,3", &Module1::sofortkaufgebuehr, {}},
    {"EmptyHighestBid", &Entries::Text2, "", &Module1::hoechstgebot, {}},
    {"HighestBidOfACommaAlone", &Entries::Text2, ",", &Module1::hoechstgebot, {}},
};

class NoNumberAfterAPass : public Pass, public ::testing::WithParamInterface<NoNumber> {};

TEST_P(NoNumberAfterAPass, CountsAsZero) {
    entries.Text1 = "300";
    entries.Text4 = "100";
    entries.Text2 = "100";
    entries.Check7 = true;
    runComplete();
    ASSERT_GE(record.*GetParam().field, 1.0f);

    entries.*GetParam().entry = GetParam().text;
    run();
    EXPECT_EQ(boxes.shown, GetParam().boxes);
    EXPECT_EQ(record.*GetParam().field, 0.0f);
    if (GetParam().field == &Module1::hoechstgebot) {
        EXPECT_EQ(record.provision, 0.0f);
    }
}
INSTANTIATE_TEST_SUITE_P(InEachAmountEntry, NoNumberAfterAPass, ::testing::ValuesIn(kNoNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pass, UnderOneEuroBoxComesBeforeTheWrongCharacterBox) {
    entries.Text1 = "0,5";
    entries.Text4 = "x";
    run();
    EXPECT_EQ(boxes.shown, (std::vector<ShownBox>{kUnderOneEuro, kWrongCharacter}));
}

TEST_F(Pass, OnlyTheFirstWrongEntryIsTold) {
    entries.Text1 = "1a";
    entries.Text4 = "2b";
    entries.Text2 = "3c";
    entries.Combo1 = "4d";
    run();
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{kWrongCharacter});
}

TEST_F(Pass, StartPriceOf32767DigitsIsScannedAndOneMoreIsRefused) {
    entries.Text1 = std::string(32766, '0') + "5";
    runComplete();
    EXPECT_EQ(record.einstellgebuehr, 0.45f);

    entries.Text1 = std::string(32767, '0') + "5";
    run();
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{kWrongCharacter});
    EXPECT_EQ(record.einstellgebuehr, 0.0f);

    // Scanned whole, but beyond the range of an amount: no number at all.
    entries.Text1 = std::string(32767, '9');
    run();
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{kUnderOneEuro});
}

TEST_F(Pass, BidBetweenTheCommissionRowsNeverKeepsAStaleCommission) {
    entries.Text2 = "100";
    runComplete();
    entries.Text2 = "50,005";
    runComplete();
    EXPECT_NEAR(record.provision, 2.5002f, 1e-6f);
}

TEST_F(Pass, TypedPictureTextCostsNothingAndIsNeverDoubledAgain) {
    entries.Combo2 = " 5 Bilder";
    entries.Check7 = true;
    runComplete();
    EXPECT_EQ(record.bildergebuehr, 1.20f);
    entries.Combo2 = "5 Bilder";
    runComplete();
    EXPECT_EQ(record.bildergebuehr, 0.0f);
    runComplete();
    EXPECT_EQ(record.bildergebuehr, 0.0f);
}

TEST_F(Pass, UnreadableShippingTextIsToldAndCostsNothing) {
    entries.Combo1 = " Päckchen = 4,30";
    runComplete();
    EXPECT_EQ(record.versand, 4.30f);
    entries.Combo1 = "12abc";
    run();
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{kWrongCharacter});
    EXPECT_EQ(record.versand, 0.0f);
    entries.Combo1 = "0,80";
    runComplete();
    EXPECT_EQ(record.versand, 0.8f);
}

}  // namespace
}  // namespace tarifolux
