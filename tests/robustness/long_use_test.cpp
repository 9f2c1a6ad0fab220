// Long use: one main window, clicked a hundred thousand times with random
// entries, keeps computing what the calculation core computes and holds no
// more memory at the end than after its first thousand clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/module1.hpp"
#include "calc/rechnen.hpp"
#include "display/ausgabe.hpp"
#include "robustness/process_memory.hpp"
#include "ui/form1.hpp"
#include "ui/windows.hpp"

namespace tarifolux {
namespace {

using testing::heapBytesInUse;
using testing::kUnderAddressSanitizer;
using testing::residentBytes;

// Counts the boxes and keeps nothing, so that the test itself holds no more
// memory after many clicks than after a few.
class CountingBoxes : public MessageBoxService {
public:
    void msgBox(std::string_view, std::string_view) override { ++count; }
    std::uint64_t count = 0;
};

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

// Fewer clicks when asked for through TARIFOLUX_LONG_USE_CLICKS (at least
// 2,000: the measurement starts after the first 1,000).
int clickCount() {
    const char* value = std::getenv("TARIFOLUX_LONG_USE_CLICKS");
    const int clicks = value ? std::atoi(value) : 100'000;
    return clicks >= 2'000 ? clicks : 100'000;
}

TEST(LongUse, HundredThousandClicksComputeRightAndLeakNothing) {
    Module1 record;
    CountingBoxes boxes;
    Windows windows(record, boxes);
    windows.showWindow(Window::Form1);
    Form1* form = windows.form1();
    ASSERT_NE(form, nullptr);

    const auto edit = [form](const char* name) {
        return form->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    const auto combo = [form](const char* name) {
        return form->findChild<QComboBox*>(QString::fromLatin1(name));
    };
    const auto label = [form](const char* name) {
        return form->findChild<QLabel*>(QString::fromLatin1(name));
    };
    const std::array texts{edit("Text1"), edit("Text4"), edit("Text2")};
    QComboBox* pictures = combo("Combo2");
    QComboBox* shipping = combo("Combo1");
    const std::array results{label("Label17"), label("Label18"), label("Label21"),
                             label("Label23")};
    std::array<QCheckBox*, 10> checks{};
    const char* checkNames[] = {"Check1", "Check2", "Check3", "Check4", "Check5",
                                "Check6", "Check7", "Check8", "Check9", "Check11"};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i] = form->findChild<QCheckBox*>(QString::fromLatin1(checkNames[i]));
        ASSERT_NE(checks[i], nullptr) << checkNames[i];
    }
    auto* button = form->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(pictures, nullptr);
    ASSERT_NE(shipping, nullptr);
    for (QLineEdit* text : texts) {
        ASSERT_NE(text, nullptr);
    }
    for (QLabel* result : results) {
        ASSERT_NE(result, nullptr);
    }

    const int clicks = clickCount();
    RandomEntries random(20'240'611);
    std::size_t heapAfterWarmUp = 0;
    std::size_t residentAfterWarmUp = 0;
    std::uint64_t expectedBoxes = boxes.count;
    int mismatches = 0;
    const auto start = std::chrono::steady_clock::now();

    for (int click = 1; click <= clicks; ++click) {
        for (QLineEdit* text : texts) {
            text->setText(random.amount());
        }
        random.combo(pictures);
        random.combo(shipping);
        for (QCheckBox* check : checks) {
            check->setChecked(random.tick());
        }

        // What the calculation core makes of the same entries from the same record.
        Module1 expectedRecord = record;
        ResultTexts expectedTexts{
            results[0]->text().toStdString(), results[1]->text().toStdString(),
            results[2]->text().toStdString(), results[3]->text().toStdString()};
        CountingBoxes shadowBoxes;
        const Entries entries = form->entries();
        rechnen(entries, expectedRecord, shadowBoxes);
        ausgabe(entries, expectedRecord, expectedTexts);
        expectedBoxes += shadowBoxes.count;

        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();  // paints the window, as the event loop would

        const ResultTexts shown{results[0]->text().toStdString(), results[1]->text().toStdString(),
                                results[2]->text().toStdString(), results[3]->text().toStdString()};
        if ((record != expectedRecord || shown != expectedTexts || boxes.count != expectedBoxes) &&
            ++mismatches <= 5) {
            ADD_FAILURE() << "click " << click << ": the window's results differ from the core's";
        }
        if (click == 1'000) {
            heapAfterWarmUp = heapBytesInUse();
            residentAfterWarmUp = residentBytes();
        }
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t heapAtEnd = heapBytesInUse();
    const std::size_t residentAtEnd = residentBytes();
    const auto kib = [](std::size_t bytes) { return static_cast<long long>(bytes / 1024); };
    std::printf(
        "%d clicks in %.1f s (%.0f us each), %llu boxes; heap in use after 1000 clicks %lld KiB, "
        "at the end %lld KiB; resident %lld KiB, then %lld KiB\n",
        clicks, seconds, seconds * 1e6 / clicks, static_cast<unsigned long long>(boxes.count),
        kib(heapAfterWarmUp), kib(heapAtEnd), kib(residentAfterWarmUp), kib(residentAtEnd));

    EXPECT_EQ(mismatches, 0);
    // Boxes came up, and results were computed: the entries reached both.
    EXPECT_GT(boxes.count, 0u);
    EXPECT_LT(boxes.count, static_cast<std::uint64_t>(clicks));

    constexpr std::ptrdiff_t kOneMiB = 1 << 20;
    const auto growth = [](std::size_t before, std::size_t after) {
        return static_cast<std::ptrdiff_t>(after) - static_cast<std::ptrdiff_t>(before);
    };
    EXPECT_LE(growth(heapAfterWarmUp, heapAtEnd), kOneMiB) << "heap bytes in use grew";
    // AddressSanitizer's quarantine keeps freed blocks resident for a while, so
    // the resident set says nothing about leaks there.
    if (!kUnderAddressSanitizer) {
        EXPECT_LE(growth(residentAfterWarmUp, residentAtEnd), kOneMiB) << "resident set grew";
    }
}

}  // namespace
}  // namespace tarifolux
