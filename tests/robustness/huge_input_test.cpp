// Huge input: megabytes in the entries bring the box or a result, and leave
// the window usable.
//
// What made such input slow is that every paint of an entry lays out all the
// text it holds, and the press of the button paints the entry it takes the
// focus from. So the tests assert what decides the time, the text the start
// price entry keeps, and only print the times they measure: a loaded machine
// must not fail them. A hang is caught by the test's timeout.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/module1.hpp"
#include "support/stated_texts.hpp"
#include "support/window_fixture.hpp"
#include "ui/form1.hpp"
#include "ui/windows.hpp"

namespace tarifolux {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Writes down each box with the moment it came up.
class TimedBoxes : public MessageBoxService {
public:
    struct Shown {
        std::string prompt;
        Clock::time_point at;
    };
    void msgBox(std::string_view prompt, std::string_view) override {
        shown.push_back({std::string(prompt), Clock::now()});
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> result;
        for (const Shown& s : shown) {
            result.push_back(s.prompt);
        }
        return result;
    }
    std::vector<Shown> shown;
};

const std::string kWrongCharacter = testing::kWrongCharacter.prompt;

constexpr int kMegabyte = 1 << 20;

// The most the start price entry keeps: more than the scan reads (32767
// characters), few enough that laying them out takes a few milliseconds
// (about 5 ms for 32768 characters, 160 ms for a megabyte, measured alone).
constexpr qsizetype kLongestStartPrice = 40'000;

class HugeInput : public testing::MainWindowFixtureOf<TimedBoxes> {
protected:
    void SetUp() override {
        MainWindowFixtureOf::SetUp();
        QApplication::processEvents();
        boxes.shown.clear();
    }

    // Brings a text in as a user would: the field gets the focus, its text is
    // selected, and the clipboard's text is pasted over it. Returns the time
    // the paste took.
    double paste(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QGuiApplication::clipboard()->setText(text);
        const auto start = Clock::now();
        field->paste();
        return millisecondsSince(start);
    }

    // Presses the button; returns when the pass and the display step are over.
    Clock::time_point press() {
        auto* button = testing::child<QPushButton>(form, "Command1");
        const auto pressed = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        return pressed;
    }

    double boxAfter(Clock::time_point pressed) const {
        return boxes.shown.empty()
                   ? -1
                   : std::chrono::duration<double, std::milli>(boxes.shown.front().at - pressed)
                         .count();
    }

    // Paints what changed, as the event loop would after the click; its time.
    double paint() {
        const auto start = Clock::now();
        QApplication::processEvents();
        return millisecondsSince(start);
    }

    // A normal click after the huge one: the results of a start price of
    // 12,50 (insertion fee 0,80), a highest bid of 100 (commission 4,50) and
    // the shipping of a parcel (4,30), with no box.
    void expectUsable() {
        edit("Text1")->setText(QStringLiteral("12,50"));
        edit("Text4")->setText(QStringLiteral("0"));
        combo("Combo2")->setCurrentIndex(0);
        edit("Text2")->setText(QStringLiteral("100"));
        combo("Combo1")->setCurrentIndex(4);
        boxes.shown.clear();
        press();
        paint();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(results(), (QStringList{"0,8", "4,5", "4,3", "104,3"}));
    }
};

// The scan refuses a start price of more than 32767 characters whatever it
// holds, so each of these ends in the wrong-character box; the box must not
// wait for the window to lay out the whole text.
struct StartPriceCase {
    const char* name;
    int megabytes;
    char digit;
    friend void PrintTo(const StartPriceCase& c, std::ostream* os) { *os << c.name; }
};

class HugeStartPrice : public HugeInput, public ::testing::WithParamInterface<StartPriceCase> {};

TEST_P(HugeStartPrice, KeepsNoMoreThanItsLimitAndBringsTheWrongCharacterBox) {
    const StartPriceCase& c = GetParam();
    QLineEdit* text1 = edit("Text1");
    const auto start = Clock::now();
    const double pasting =
        paste(text1, QString(c.megabytes * kMegabyte, QLatin1Char(c.digit)));
    ASSERT_GT(text1->text().size(), 32767);
    EXPECT_LE(text1->text().size(), kLongestStartPrice);
    const double painting = paint();

    const auto pressed = press();
    const double clicking = millisecondsSince(pressed);
    const double afterwards = paint();
    std::printf(
        "%d MiB in Text1: paste %.1f ms, paint %.1f ms; box %.1f ms after the press, click over "
        "after %.1f ms, paint after it %.1f ms; %.1f ms in all\n",
        c.megabytes, pasting, painting, boxAfter(pressed), clicking, afterwards,
        millisecondsSince(start));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{kWrongCharacter});

    expectUsable();
}

INSTANTIATE_TEST_SUITE_P(PastedDigits, HugeStartPrice,
                         ::testing::Values(StartPriceCase{"OneMegabyte", 1, '1'},
                                           StartPriceCase{"TenMegabytes", 10, '9'}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// While the focused start price holds what ten megabytes leave in it, the
// window keeps answering: its cursor blinks, repainting the entry again and
// again, and each repaint lays out no more than the entry keeps. A window that
// stopped answering would paint no blink; the wait for them is bounded far
// above what any machine needs (three blinks take about a second and a half),
// and the longest gap of a 10 ms timer is printed for the record.
TEST_F(HugeInput, TenMegabytesInTheFocusedStartPriceLeaveTheWindowAnswering) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QLineEdit* text1 = edit("Text1");
    paste(text1, QString(10 * kMegabyte, QLatin1Char('9')));
    ASSERT_TRUE(text1->hasFocus());
    EXPECT_LE(text1->text().size(), kLongestStartPrice);
    paint();

    QTimer ticker;
    auto last = Clock::now();
    double longestWait = 0;
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longestWait =
            std::max(longestWait, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        ++ticks;
    });
    PaintCounter blinks(text1);
    const auto start = Clock::now();
    ticker.start(10);
    last = Clock::now();
    const bool blinked = QTest::qWaitFor([&] { return blinks.paints >= 3; }, 60'000);
    ticker.stop();
    std::printf(
        "10 MiB in the focused Text1: %d repaints and %d ticks in %.1f ms, longest wait %.1f ms\n",
        blinks.paints, ticks, millisecondsSince(start), longestWait);
    EXPECT_TRUE(blinked) << "the focused entry was repainted " << blinks.paints
                         << " times in a minute: the window stopped answering";
    EXPECT_TRUE(text1->hasFocus());
}

// A megabyte in one of the combo boxes. The shipping text costs the amount
// after its last '=', or the whole text: no digit costs nothing without a box,
// digits that make no amount bring the wrong-character box.
struct ComboCase {
    const char* name;
    const char* combo;
    QString text;
    QString listingFees;  // Label17: a start price of 1 and no listed picture item
    QString shipping;     // Label21, with neither sum box ticked: the shipping cost
    bool wrongCharacterBox;
    friend void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }
};

class HugeComboText : public HugeInput, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(HugeComboText, IsHandledAndLeavesTheWindowUsable) {
    const ComboCase& c = GetParam();
    const auto start = Clock::now();
    const double pasting = paste(combo(c.combo)->lineEdit(), c.text);
    ASSERT_EQ(combo(c.combo)->currentText().size(), c.text.size());
    const double painting = paint();
    const auto pressed = press();
    const double clicking = millisecondsSince(pressed);
    const double afterwards = paint();
    const double total = millisecondsSince(start);
    std::printf(
        "%s: paste %.1f ms, paint %.1f ms, click %.1f ms, paint after it %.1f ms; %.1f ms in all\n",
        c.name, pasting, painting, clicking, afterwards, total);

    EXPECT_EQ(caption("Label17"), c.listingFees);
    EXPECT_EQ(caption("Label21"), c.shipping);
    EXPECT_EQ(boxes.prompts(), c.wrongCharacterBox ? std::vector<std::string>{kWrongCharacter}
                                                   : std::vector<std::string>{});

    expectUsable();
}

QString repeated(const char* piece, qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += QLatin1String(piece);
    }
    text.truncate(length);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Megabyte, HugeComboText,
    ::testing::Values(ComboCase{"shipping_without_a_digit", "Combo1", repeated("Porto ", kMegabyte),
                                "0,25", "0", false},
                      ComboCase{"shipping_amount_after_the_last_equals", "Combo1",
                                repeated("Porto = 9 ", kMegabyte) + QStringLiteral("= 4,30"),
                                "0,25", "4,3", false},
                      ComboCase{"shipping_amount_of_a_megabyte_of_zeros", "Combo1",
                                QStringLiteral("=") + QString(kMegabyte, QLatin1Char('0')) +
                                    QStringLiteral("7,00"),
                                "0,25", "7", false},
                      ComboCase{"shipping_digits_but_no_amount", "Combo1",
                                repeated("1 x ", kMegabyte), "0,25", "0", true},
                      ComboCase{"shipping_megabyte_of_digits", "Combo1",
                                QString(kMegabyte, QLatin1Char('9')), "0,25", "0", true},
                      ComboCase{"picture_text", "Combo2", repeated(" 5 Bilder", kMegabyte), "0,25",
                                "0", false}),
    [](const ::testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarifolux
