// Each control of the main window feeds its own field: through the real
// window, one control at a time, the results must be those its own tariff
// gives. The fees are written here as the tariff states them, and the
// expected captions are worked out in whole cents, so that a box read into
// another box's field, or an entry into another entry's, shows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <utility>
#include <vector>

#include "support/window_fixture.hpp"

namespace tarifolux {
namespace {

// An amount of whole cents as the result fields show it: a decimal comma,
// no trailing zeros, no comma for whole euros.
QString centsText(int cents) {
    QString text = QString::number(cents / 100);
    if (cents % 100 != 0) {
        text += QLatin1Char(',') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
    }
    return text;
}

class EntryWiring : public testing::MainWindowFixture {
protected:
    // Puts a value into a control as a user would: an entry gets the text, a
    // combo box gets the list item of that text, a check box is ticked.
    void enter(const char* control, const char* value) {
        if (auto* entry = form->findChild<QLineEdit*>(QString::fromLatin1(control))) {
            entry->setText(QString::fromUtf8(value));
        } else if (auto* list = form->findChild<QComboBox*>(QString::fromLatin1(control))) {
            const int index = list->findText(QString::fromUtf8(value), Qt::MatchExactly);
            ASSERT_GE(index, 0) << control << " has no item \"" << value << '"';
            list->setCurrentIndex(index);
        } else {
            box(control)->setChecked(true);
        }
    }
};

// The seven boxes with a fee, as the tariff states them. A window opens with
// a start price of 1 (insertion fee 0,25) and nothing else that costs.
struct OptionBox {
    const char* name;
    int feeCents;
    bool doubledWithTwoCategories;
    friend void PrintTo(const OptionBox& b, std::ostream* os) { *os << b.name; }
};
constexpr OptionBox kOptionBoxes[] = {
    {"Check1", 100, true},    // Fettdruck
    {"Check2", 1795, true},   // Kategorie-Top-Angebote
    {"Check4", 150, true},    // Highlight
    {"Check5", 75, true},     // Galerie
    {"Check6", 1295, true},   // Top-Galerie
    {"Check3", 7995, false},  // Top-Angebote
    {"Check11", 10, false},   // Startzeitplanung
};
constexpr int kInsertionFeeOfOneEuroCents = 25;

class EachOptionBox : public EntryWiring, public ::testing::WithParamInterface<OptionBox> {};

TEST_P(EachOptionBox, TickedAloneAddsItsOwnFee) {
    const OptionBox& box = GetParam();
    enter(box.name, "ticked");
    press();
    EXPECT_EQ(results(),
              (QStringList{centsText(kInsertionFeeOfOneEuroCents + box.feeCents), "0", "0", "0"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_P(EachOptionBox, WithTwoCategoriesIsDoubledOrNotAsItsTariffSays) {
    const OptionBox& box = GetParam();
    enter(box.name, "ticked");
    enter("Check7", "ticked");
    press();
    const int fee = box.doubledWithTwoCategories ? 2 * box.feeCents : box.feeCents;
    EXPECT_EQ(results()[0], centsText(2 * kInsertionFeeOfOneEuroCents + fee));
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Tariff, EachOptionBox, ::testing::ValuesIn(kOptionBoxes),
                         [](const ::testing::TestParamInfo<OptionBox>& info) {
                             return std::string(info.param.name);
                         });

// One entry, combo box or sum box set, all else as the window opens: what
// its own tariff gives appears in its own result field.
struct Feed {
    const char* name;
    std::vector<std::pair<const char*, const char*>> entered;  // control, value
    QStringList results;                                       // Label17, Label18, Label21, Label23
    friend void PrintTo(const Feed& f, std::ostream* os) { *os << f.name; }
};

class EachEntry : public EntryWiring, public ::testing::WithParamInterface<Feed> {};

TEST_P(EachEntry, FeedsItsOwnField) {
    for (const auto& [control, value] : GetParam().entered) {
        enter(control, value);
    }
    press();
    EXPECT_EQ(results(), GetParam().results);
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tariff, EachEntry,
    ::testing::Values(
        // start price 300: insertion fee 4,80 (from 250 on)
        Feed{"Text1", {{"Text1", "300"}}, {"4,8", "0", "0", "0"}},
        // buy-it-now price 150: 0,50 (from 100 on), on top of 0,25
        Feed{"Text4", {{"Text4", "150"}}, {"0,75", "0", "0", "0"}},
        // "Bilderpacket": 1,50, on top of 0,25
        Feed{"Combo2", {{"Combo2", "Bilderpacket"}}, {"1,75", "0", "0", "0"}},
        // highest bid 100: 5 % of 50 and 4 % of the 50 above; to transfer: the bid
        Feed{"Text2", {{"Text2", "100"}}, {"0,25", "4,5", "0", "100"}},
        // a parcel: 4,30 shipping, and so much to transfer
        Feed{"Combo1", {{"Combo1", " Päckchen = 4,30"}}, {"0,25", "0", "4,3", "4,3"}},
        // the listing fees into the sum
        Feed{"Check8", {{"Check8", "ticked"}}, {"0,25", "0", "0,25", "0,25"}},
        // the commission of a bid of 100 into the sum
        Feed{"Check9", {{"Text2", "100"}, {"Check9", "ticked"}}, {"0,25", "4,5", "4,5", "104,5"}}),
    [](const ::testing::TestParamInfo<Feed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarifolux
