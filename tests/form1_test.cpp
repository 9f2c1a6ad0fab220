#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "support/stated_texts.hpp"
#include "support/window_fixture.hpp"

namespace tarifolux {
namespace {

using testing::child;

using testing::kUnderOneEuro;
using testing::kWrongCharacter;
using testing::ShownBox;

class MainWindow : public testing::MainWindowFixture {};

TEST_F(MainWindow, OpensWithTheResultsOfItsInitialEntries) {
    EXPECT_EQ(results(), (QStringList{"0,25", "0", "0", "0"}));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(record.einstellgebuehr, 0.25f);
    EXPECT_EQ(form->focusWidget(), edit("Text1"));
    EXPECT_EQ(edit("Text1")->text(), "1");
    EXPECT_EQ(edit("Text4")->text(), "0");
    EXPECT_EQ(edit("Text2")->text(), "0");
    EXPECT_EQ(combo("Combo2")->currentText(), "Gratisbild");
    EXPECT_EQ(combo("Combo1")->currentText(), " Versandkosten?");
    for (const char* name : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7",
                             "Check8", "Check9", "Check11"}) {
        EXPECT_FALSE(box(name)->isChecked()) << name;
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;
    }
}

// The start price is selected when the window opens, so that a price typed
// at once replaces it, also in a window built anew after it was closed.
TEST_F(MainWindow, OpensWithTheStartPriceSelectedSoATypedPriceReplacesIt) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opened" : "built anew");
        QLineEdit* start = edit("Text1");
        EXPECT_EQ(start->selectedText(), "1");
        EXPECT_EQ(start->cursorPosition(), 1);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ASSERT_EQ(QApplication::focusWidget(), start);
        EXPECT_EQ(start->selectedText(), "1");
        QTest::keyClicks(start, QStringLiteral("12,50"));
        EXPECT_EQ(start->text(), "12,50");
        press();
        EXPECT_EQ(results(), (QStringList{"0,8", "0", "0", "0"}));

        child<QAction>(form, "menue12")->trigger();
        settle();
        windows.showWindow(Window::Form1);
        form = windows.form1();
        ASSERT_NE(form, nullptr);
    }
}

TEST_F(MainWindow, NothingChangesUntilTheButtonIsPressed) {
    edit("Text1")->setText("12,50");
    box("Check5")->setChecked(true);
    box("Check8")->setChecked(true);
    combo("Combo1")->setCurrentIndex(4);
    edit("Text2")->setText("100");
    QTest::keyClick(edit("Text2"), Qt::Key_Tab);
    EXPECT_EQ(results(), (QStringList{"0,25", "0", "0", "0"}));
    EXPECT_EQ(record.einstellgebuehr, 0.25f);

    press();
    EXPECT_EQ(results(), (QStringList{"1,55", "4,5", "5,85", "105,85"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindow, WrongEntryShowsTheBoxAndEndsThePassEarly) {
    edit("Text1")->setText("300");
    edit("Text2")->setText("100");
    press();
    ASSERT_EQ(results(), (QStringList{"4,8", "4,5", "0", "100"}));

    edit("Text1")->setText("12a");
    edit("Text2")->setText("200");
    press();
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{kWrongCharacter});
    // The insertion fee is 0; the commission and the bid are the last pass's.
    EXPECT_EQ(results(), (QStringList{"0", "4,5", "0", "100"}));
    EXPECT_EQ(edit("Text1")->text(), "12a");  // the entry keeps what was typed
}

struct EndToEndCase {
    const char* name;
    const char* text1;
    const char* text4;
    const char* combo2;
    const char* text2;
    const char* combo1;
    const char* ticked;  // names of the ticked boxes, separated by blanks
    QStringList results;
    std::vector<ShownBox> shown;
    friend void PrintTo(const EndToEndCase& c, std::ostream* os) { *os << c.name; }
};

class EndToEnd : public MainWindow, public ::testing::WithParamInterface<EndToEndCase> {};

TEST_P(EndToEnd, EntriesInCaptionsAndBoxesOut) {
    const EndToEndCase& c = GetParam();
    edit("Text1")->setText(c.text1);
    edit("Text4")->setText(c.text4);
    combo("Combo2")->setEditText(QString::fromUtf8(c.combo2));
    edit("Text2")->setText(c.text2);
    combo("Combo1")->setEditText(QString::fromUtf8(c.combo1));
    for (const QString& name : QString::fromLatin1(c.ticked).split(' ', Qt::SkipEmptyParts)) {
        box(name.toLatin1().constData())->setChecked(true);
    }
    press();
    EXPECT_EQ(results(), c.results);
    EXPECT_EQ(boxes.shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndToEnd,
    ::testing::Values(EndToEndCase{"gallery",
                                   "12,50",
                                   "0",
                                   "Gratisbild",
                                   "0",
                                   " Versandkosten?",
                                   "Check5",
                                   {"1,55", "0", "0", "0"},
                                   {}},
                      EndToEndCase{
                          "everything",
                          "12,50",
                          "20",
                          " 5 Bilder",
                          "100",
                          " Päckchen = 4,30",
                          "Check1 Check2 Check3 Check4 Check5 Check6 Check7 Check11 Check8 Check9",
                          {"151,65", "4,5", "160,45", "260,45"},
                          {}},
                      EndToEndCase{"under one euro",
                                   "0,5",
                                   "0",
                                   "Gratisbild",
                                   "50",
                                   " Maxibrief = 2,20",
                                   "",
                                   {"0", "2,5", "2,2", "52,2"},
                                   {kUnderOneEuro}},
                      EndToEndCase{"under one euro, then a wrong buy-it-now price",
                                   "0,5",
                                   "1x",
                                   "Gratisbild",
                                   "0",
                                   " Versandkosten?",
                                   "",
                                   {"0", "0", "0", "0"},
                                   {kUnderOneEuro, kWrongCharacter}},
                      EndToEndCase{"price between two tiers",
                                   "1,995",
                                   "9,995",
                                   "Gratisbild",
                                   "0",
                                   " Versandkosten?",
                                   "",
                                   {"0,35", "0", "0", "0"},
                                   {}},
                      EndToEndCase{"typed picture text",
                                   "1",
                                   "0",
                                   "5 Bilder",
                                   "0",
                                   " Versandkosten?",
                                   "Check7",
                                   {"0,5", "0", "0", "0"},
                                   {}},
                      EndToEndCase{"bid between the commission rows",
                                   "1",
                                   "0",
                                   "Gratisbild",
                                   "50,005",
                                   " Versandkosten?",
                                   "Check9",
                                   {"0,25", "2,5002", "2,5002", "52,5052"},
                                   {}},
                      EndToEndCase{"typed shipping amount",
                                   "1",
                                   "0",
                                   "Gratisbild",
                                   "0",
                                   "0,80",
                                   "",
                                   {"0,25", "0", "0,8", "0,8"},
                                   {}},
                      EndToEndCase{"unreadable shipping amount",
                                   "1",
                                   "0",
                                   "Gratisbild",
                                   "0",
                                   "2.50",
                                   "",
                                   {"0,25", "0", "0", "0"},
                                   {kWrongCharacter}}));

TEST_F(MainWindow, SixCharactersInTheSmallEntriesAndNoLimitForTheStartPrice) {
    QTest::keyClicks(edit("Text4"), "12345");
    EXPECT_EQ(edit("Text4")->text(), "012345");
    QTest::keyClick(edit("Text4"), Qt::Key_9);
    EXPECT_EQ(edit("Text4")->text(), "012345");
    edit("Text2")->clear();
    QTest::keyClicks(edit("Text2"), "1234567");
    EXPECT_EQ(edit("Text2")->text(), "123456");

    edit("Text1")->setText(QString(40000, QLatin1Char('1')));
    EXPECT_EQ(edit("Text1")->text().size(), 40000);
    // 32768 digits reach the scan, which refuses them.
    edit("Text1")->setText(QString(32768, QLatin1Char('1')));
    press();
    EXPECT_EQ(boxes.shown, std::vector<ShownBox>{kWrongCharacter});
    // A combo box takes a long text too.
    combo("Combo1")->setEditText(QString(40000, QLatin1Char('x')));
    EXPECT_EQ(combo("Combo1")->currentText().size(), 40000);
}

TEST_F(MainWindow, TabVisitsTheSixteenStopsInInputOrder) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    edit("Text1")->setFocus();
    const QStringList expected{"Text1",  "Text4",  "Combo2", "Check7",   "Check1",  "Check2",
                               "Check3", "Check4", "Check5", "Check6",   "Check11", "Text2",
                               "Combo1", "Check8", "Check9", "Command1", "Text1"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // A combo box's edit field has the focus on the box's behalf.
        if (qobject_cast<QComboBox*>(focus->parentWidget())) {
            focus = focus->parentWidget();
        }
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(MainWindow, EnterPressesOnlyTheFocusedButton) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    edit("Text1")->setText("12a");
    edit("Text1")->setFocus();
    QTest::keyClick(edit("Text1"), Qt::Key_Return);
    QTest::keyClick(edit("Text1"), Qt::Key_Enter);
    EXPECT_TRUE(boxes.shown.empty());

    auto* button = child<QPushButton>(form, "Command1");
    EXPECT_FALSE(button->isDefault());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(boxes.shown.size(), 1u);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(MainWindow, SpaceTicksAFocusedBox) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    box("Check7")->setFocus();
    QTest::keyClick(box("Check7"), Qt::Key_Space);
    EXPECT_TRUE(box("Check7")->isChecked());
}

TEST_F(MainWindow, ComboBoxesKeepTheirListsInOrderAndAddNothingTyped) {
    const auto texts = [](const auto& items) {
        QStringList list;
        for (const testing::PricedItem& item : items) {
            list << QString::fromUtf8(item.text);
        }
        return list;
    };
    const QStringList pictures = texts(testing::kPictureItems);
    const QStringList shipping = texts(testing::kShippingItems);
    for (const auto& [name, items] :
         {std::pair{"Combo2", pictures}, std::pair{"Combo1", shipping}}) {
        QComboBox* c = combo(name);
        QStringList actual;
        for (int i = 0; i < c->count(); ++i) {
            actual << c->itemText(i);
        }
        EXPECT_EQ(actual, items) << name;
        EXPECT_TRUE(c->isEditable()) << name;
        c->setFocus();
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), "Porto 9");
        QTest::keyClick(c->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(c->count(), items.size()) << name;
        EXPECT_EQ(c->currentText(), "Porto 9") << name;  // nothing completed either
    }
}

TEST_F(MainWindow, IsAFixedWindowOfTheGivenClientArea) {
    EXPECT_EQ(form->centralWidget()->size(), QSize(630, 447));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The version is the one project() declares in the build.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("tarifolux von   www.tarifolux.example   V") +
                                       QStringLiteral(TARIFOLUX_PROJECT_VERSION));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->objectName(), "Form1");
}

// Positions and sizes in twips, as the layout gives them.
struct Placement {
    const char* name;
    int left, top, width, height;
};

// 15 twips to the pixel at 96 dots per inch.
QRect pixels(const Placement& p) {
    return {qRound(p.left / 15.0), qRound(p.top / 15.0), qRound(p.width / 15.0),
            qRound(p.height / 15.0)};
}

TEST_F(MainWindow, ControlsStandWhereTheLayoutPutsThem) {
    const Placement placements[] = {
        {"Text1", 1990, 1000, 735, 330},    {"Text4", 1990, 2040, 735, 330},
        {"Combo2", 1320, 2520, 1425, 345},  {"Check7", 2520, 3000, 255, 255},
        {"Check1", 2520, 3360, 255, 255},   {"Check2", 2520, 3720, 255, 255},
        {"Check4", 2520, 4080, 255, 255},   {"Check5", 2520, 4440, 255, 255},
        {"Check6", 2520, 4800, 255, 255},   {"Check3", 2520, 5160, 255, 255},
        {"Check11", 2520, 5520, 255, 255},  {"Label17", 1650, 6240, 1095, 330},
        {"Text2", 4920, 960, 735, 330},     {"Label18", 4920, 1440, 1095, 330},
        {"Combo1", 6480, 1000, 2775, 345},  {"Check8", 9000, 1560, 255, 255},
        {"Check9", 9000, 1920, 255, 255},   {"Label21", 8145, 2400, 1095, 330},
        {"Label23", 8145, 3000, 1095, 330}, {"Command1", 4080, 4200, 4335, 1815},
    };
    for (const Placement& p : placements) {
        QWidget* widget = child<QWidget>(form, p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), pixels(p)) << p.name;
    }
    // Static texts: left, top and height as given, at least as wide, and wide
    // enough for the whole caption.
    const Placement labels[] = {
        {"Label12", 3240, 1485, 1575, 735}, {"Label9", 240, 120, 6855, 255},
        {"Label31", 240, 555, 2650, 280},   {"Label1", 240, 1000, 1215, 255},
        {"Label5", 240, 3720, 2055, 255},   {"Label10", 240, 6280, 1695, 255},
        {"Label16", 6480, 555, 1695, 285},  {"Label22", 6480, 3045, 1695, 255}};
    for (const Placement& p : labels) {
        auto* label = child<QLabel>(form, p.name);
        ASSERT_NE(label, nullptr);
        const QRect given = pixels(p);
        EXPECT_EQ(label->pos(), given.topLeft()) << p.name;
        EXPECT_EQ(label->height(), given.height()) << p.name;
        EXPECT_GE(label->width(), given.width()) << p.name;
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << p.name;
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width()) << p.name << ": caption cut off";
        }
    }
    EXPECT_EQ(child<QFrame>(form, "Line4")->geometry(), QRect(16, 399, 165, 2));
    EXPECT_EQ(child<QFrame>(form, "Line2")->geometry(), QRect(199, 40, 2, 352));
}

TEST_F(MainWindow, ColoursAndFonts) {
    for (const char* name : {"Text1", "Text4", "Text2", "Combo2", "Combo1"}) {
        EXPECT_EQ(child<QWidget>(form, name)->palette().color(QPalette::Base),
                  QColor(255, 255, 192))
            << name;
    }
    for (const char* name : {"Label17", "Label18", "Label21", "Label23"}) {
        auto* label = child<QLabel>(form, name);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(192, 255, 255)) << name;
        EXPECT_TRUE(label->autoFillBackground()) << name;
        EXPECT_EQ(label->frameShape(), QFrame::Box) << name;
        EXPECT_EQ(label->alignment(), Qt::AlignCenter) << name;
        EXPECT_EQ(label->font().pointSizeF(), 12.0) << name;
    }
    EXPECT_EQ(form->centralWidget()->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_TRUE(child<QLabel>(form, "Label31")->font().underline());
    EXPECT_TRUE(child<QLabel>(form, "Label16")->font().underline());
    EXPECT_TRUE(child<QLabel>(form, "Label9")->font().bold());
    EXPECT_EQ(child<QLabel>(form, "Label24")->font().pointSizeF(), 18.0);
    EXPECT_EQ(edit("Text1")->font().pointSizeF(), 8.25);
    EXPECT_EQ(edit("Text1")->alignment(), Qt::AlignCenter);
}

TEST_F(MainWindow, HelpMenuHasItsTwoItemsWithoutShortcuts) {
    auto* menu = child<QMenu>(form, "menue1");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Hilfe");
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->objectName(), "menue11");
    EXPECT_EQ(actions[0]->text(), "zur Hilfeseite");
    EXPECT_EQ(actions[1]->objectName(), "menue12");
    EXPECT_EQ(actions[1]->text(), "Ende");
    for (QAction* action : actions) {
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
}

TEST_F(MainWindow, EndeClosesTheWindowWithoutAQuestion) {
    child<QAction>(form, "menue12")->trigger();
    settle();
    EXPECT_EQ(windows.form1(), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace tarifolux
