// Long use: one main window, clicked again and again with random entries,
// writes on every click the captions the calculation core computes from what
// the window shows, and holds no more memory for it.
//
// The memory is measured sharply rather than over many clicks: the same
// sequence of entries is clicked through three times, so that each round ends
// with the window in the very same state. The first round fills whatever
// caches Qt and the program keep; after it, memory held per click shows as
// the same growth in each of the two later rounds, while what Qt's caches do
// on their own timers comes and goes (up to about 4 KB a round was seen). A
// leak of a few dozen bytes a click shows within a round.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "calc/rechnen.hpp"
#include "display/ausgabe.hpp"
#include "robustness/process_memory.hpp"
#include "support/check_fields.hpp"
#include "support/counting_boxes.hpp"
#include "support/window_fixture.hpp"
#include "ui/form1.hpp"
#include "ui/windows.hpp"

namespace tarifolux {
namespace {

using testing::child;
using testing::heapBytesInUse;
using testing::kUnderAddressSanitizer;
using testing::residentBytes;

// Counts the boxes and keeps nothing, so that the test itself holds no more
// memory after many clicks than after a few.
using testing::CountingBoxes;

// Random entries as a user might type them: mostly amounts, sometimes a wrong
// character, an empty field, a typed combo text instead of a listed item.
class RandomEntries {
public:
    explicit RandomEntries(std::uint32_t seed) : rng_(seed) {}

    QString amount() {
        switch (pick(20)) {
            case 0:
                return {};
            case 1: {  // anything from a small alphabet with wrong characters in it
                static const char alphabet[] = "0123456789,,ax .-";
                QString text;
                for (int n = pick(9); n > 0; --n) {
                    text += QLatin1Char(alphabet[pick(sizeof alphabet - 1)]);
                }
                return text;
            }
            default: {
                QString text = QString::number(pick(100) < 70 ? pick(1000) : pick(10'000'000));
                if (pick(2) == 0) {
                    text += QLatin1Char(',') + QString::number(pick(100));
                }
                return text;
            }
        }
    }

    // A listed item by its index, or a typed text.
    void combo(QComboBox* box) {
        if (pick(4) != 0) {
            box->setCurrentIndex(pick(box->count()));
            return;
        }
        switch (pick(3)) {
            case 0:
                box->setEditText(QStringLiteral("Porto = ") + amount());
                break;
            case 1:
                box->setEditText(amount());
                break;
            default:
                box->setEditText(QStringLiteral(" %1 Bilder").arg(pick(12)));
                break;
        }
    }

    bool tick() { return pick(2) == 0; }

private:
    int pick(std::size_t n) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_));
    }
    std::mt19937 rng_;
};

// Clicks a round: 1,000, or as many as TARIFOLUX_LONG_USE_CLICKS asks for (at
// least 100), for a longer soak by hand.
int clicksPerRound() {
    const char* value = std::getenv("TARIFOLUX_LONG_USE_CLICKS");
    const int clicks = value ? std::atoi(value) : 0;
    return clicks >= 100 ? clicks : 1'000;
}

using testing::kCheckFields;

class LongUse : public testing::MainWindowFixtureOf<CountingBoxes> {
protected:
    void SetUp() override {
        MainWindowFixtureOf::SetUp();
        text1 = child<QLineEdit>(form, "Text1");
        text4 = child<QLineEdit>(form, "Text4");
        text2 = child<QLineEdit>(form, "Text2");
        pictures = child<QComboBox>(form, "Combo2");
        shipping = child<QComboBox>(form, "Combo1");
        button = child<QPushButton>(form, "Command1");
        for (std::size_t i = 0; i < kCheckFields.size(); ++i) {
            checks[i] = child<QCheckBox>(form, kCheckFields[i].name);
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            results[i] = child<QLabel>(form, kResultNames[i]);
        }
    }

    ResultTexts shownResults() const {
        return {results[0]->text().toStdString(), results[1]->text().toStdString(),
                results[2]->text().toStdString(), results[3]->text().toStdString()};
    }

    // One round of clicks with the entries the seed gives. Before each click
    // the calculation core works out, from what the test put in the window and
    // from the same record, what the click is to show; a click whose captions,
    // record or boxes differ is a mismatch.
    void clickRound(int clicks) {
        RandomEntries random(20'240'611);
        for (int click = 1; click <= clicks; ++click) {
            Entries entries;
            // What the entry then holds: Text4 and Text2 keep six characters.
            const auto set = [](QLineEdit* edit, std::string& field, const QString& text) {
                edit->setText(text);
                field = edit->text().toStdString();
            };
            set(text1, entries.Text1, random.amount());
            set(text4, entries.Text4, random.amount());
            set(text2, entries.Text2, random.amount());
            random.combo(pictures);
            entries.Combo2 = pictures->currentText().toStdString();
            random.combo(shipping);
            entries.Combo1 = shipping->currentText().toStdString();
            for (std::size_t i = 0; i < checks.size(); ++i) {
                const bool ticked = random.tick();
                checks[i]->setChecked(ticked);
                entries.*kCheckFields[i].field = ticked;
            }

            Module1 expectedRecord = record;
            ResultTexts expectedTexts = shownResults();
            CountingBoxes expectedBoxes;
            rechnen(entries, expectedRecord, expectedBoxes);
            ausgabe(entries, expectedRecord, expectedTexts);
            const std::uint64_t boxesBefore = boxes.shown;

            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();  // paints the window, as the event loop would

            if ((record != expectedRecord || shownResults() != expectedTexts ||
                 boxes.shown - boxesBefore != expectedBoxes.shown) &&
                ++mismatches <= 5) {
                ADD_FAILURE() << "click " << click
                              << ": the window's results differ from the core's";
            }
            ++clicked;
        }
    }

    static constexpr std::array<const char*, 4> kResultNames{"Label17", "Label18", "Label21",
                                                             "Label23"};
    QLineEdit* text1 = nullptr;
    QLineEdit* text4 = nullptr;
    QLineEdit* text2 = nullptr;
    QComboBox* pictures = nullptr;
    QComboBox* shipping = nullptr;
    QPushButton* button = nullptr;
    std::array<QCheckBox*, kCheckFields.size()> checks{};
    std::array<QLabel*, kResultNames.size()> results{};
    int mismatches = 0;
    int clicked = 0;
};

TEST_F(LongUse, EveryClickShowsWhatTheCoreComputesAndHoldsNoMemory) {
    ASSERT_FALSE(HasFailure());
    const int clicks = clicksPerRound();
    const auto start = std::chrono::steady_clock::now();

    clickRound(clicks);  // fills the caches
    const std::size_t heapBefore = heapBytesInUse();
    const std::size_t residentBefore = residentBytes();
    clickRound(clicks);
    const std::size_t heapBetween = heapBytesInUse();
    const std::size_t residentBetween = residentBytes();
    clickRound(clicks);
    const std::size_t heapAfter = heapBytesInUse();
    const std::size_t residentAfter = residentBytes();

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto growth = [](std::size_t before, std::size_t after) {
        return static_cast<long long>(after) - static_cast<long long>(before);
    };
    std::printf(
        "3 rounds of %d clicks in %.2f s (%.0f us a click), %llu boxes; heap in use grew by "
        "%lld and %lld bytes, the resident set by %lld and %lld KiB\n",
        clicks, seconds, seconds * 1e6 / clicked, static_cast<unsigned long long>(boxes.shown),
        growth(heapBefore, heapBetween), growth(heapBetween, heapAfter),
        growth(residentBefore, residentBetween) / 1024,
        growth(residentBetween, residentAfter) / 1024);

    EXPECT_EQ(clicked, 3 * clicks);
    EXPECT_EQ(mismatches, 0);
    // Boxes came up, and results were computed: the entries reached both.
    EXPECT_GT(boxes.shown, 0u);
    EXPECT_LT(boxes.shown, static_cast<std::uint64_t>(clicked));

    // A round ends in the state the round before ended in, so what both later
    // rounds leave in use is held for good. Up to 10 bytes a click is allowed
    // for what Qt's caches do (the smaller growth of the two was seen up to
    // about 2,200 bytes); a leak of 100 bytes a click is ten times that.
    const long long heapAllowed = 10LL * clicks;
    EXPECT_LE(std::min(growth(heapBefore, heapBetween), growth(heapBetween, heapAfter)),
              heapAllowed)
        << "heap bytes in use grew in both rounds";
    // AddressSanitizer's quarantine keeps freed blocks resident for a while, so
    // the resident set says nothing about leaks there. Elsewhere it may grow
    // by what the heap may and a few pages of its own.
    if (!kUnderAddressSanitizer) {
        const long long residentAllowed = heapAllowed + 32 * 1024;
        EXPECT_LE(std::min(growth(residentBefore, residentBetween),
                           growth(residentBetween, residentAfter)),
                  residentAllowed)
            << "the resident set grew in both rounds";
    }
}

}  // namespace
}  // namespace tarifolux
