// What a screen reader reads of the entries, the results and the help text,
// asked through Qt's accessibility interfaces as the accessibility bus asks
// them. The real screen reader is in tests/desktop/orca_test.py.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QAbstractItemView>
#include <algorithm>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "support/window_fixture.hpp"
#include "ui/notice.hpp"

namespace tarifolux {
namespace {

using testing::child;

QAccessibleTextInterface* textOf(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->textInterface() : nullptr;
}

// -- the entries ---------------------------------------------------------------

class EntryText : public testing::MainWindowFixture {
protected:
    // The three amount entries and the edit fields of the two combo boxes.
    std::vector<QLineEdit*> entries() {
        return {edit("Text1"), edit("Text4"), edit("Text2"), combo("Combo2")->lineEdit(),
                combo("Combo1")->lineEdit()};
    }
};

// A screen reader reads a text run by run of equal attributes: one run must
// cover the whole value, from any offset, or characters go unheard. The run
// names the language of the text, which is that of the whole program too.
TEST_F(EntryText, OneRunOfAttributesInGermanCoversTheWholeValue) {
    EXPECT_EQ(QLocale().name(), "de_DE");
    for (QLineEdit* entry : entries()) {
        for (const QString value : {"12,50", "12a", "0", "1", ""}) {
            entry->setText(value);
            QAccessibleTextInterface* text = textOf(entry);
            ASSERT_NE(text, nullptr);
            ASSERT_EQ(text->characterCount(), value.size());
            EXPECT_EQ(text->text(0, text->characterCount()), value);
            for (int offset = 0; offset <= value.size(); ++offset) {
                int start = -9;
                int end = -9;
                EXPECT_EQ(text->attributes(offset, &start, &end), "language:de-DE;");
                EXPECT_EQ(start, 0) << entry->objectName().toStdString() << " " << offset;
                EXPECT_EQ(end, value.size()) << entry->objectName().toStdString() << " " << offset;
            }
        }
    }
}

TEST_F(EntryText, IsReadByCharacterWordAndLineAndFollowsTheCaretAndSelection) {
    QLineEdit* entry = edit("Text1");
    entry->setText(QStringLiteral("12,50 Euro"));
    QAccessibleTextInterface* text = textOf(entry);
    ASSERT_NE(text, nullptr);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), "2");
    EXPECT_EQ(std::pair(start, end), std::pair(1, 2));
    EXPECT_EQ(text->textAtOffset(7, QAccessible::WordBoundary, &start, &end), "Euro");
    EXPECT_EQ(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), "12,50 Euro");
    EXPECT_EQ(std::pair(start, end), std::pair(0, 10));
    // -2 stands for the caret.
    entry->setCursorPosition(6);
    EXPECT_EQ(text->cursorPosition(), 6);
    EXPECT_EQ(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), "E");
    text->setCursorPosition(2);
    EXPECT_EQ(entry->cursorPosition(), 2);

    entry->setSelection(1, 3);
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
    text->setSelection(0, 6, 10);
    EXPECT_EQ(entry->selectedText(), "Euro");
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
}

// Each character has its own box on the screen, left to right within the
// entry, whatever the caret's place.
TEST_F(EntryText, EachCharacterHasItsPlaceOnTheScreen) {
    QLineEdit* entry = edit("Text1");
    entry->setText(QStringLiteral("12,50"));
    QAccessibleTextInterface* text = textOf(entry);
    ASSERT_NE(text, nullptr);
    const QRect box(entry->mapToGlobal(QPoint(0, 0)), entry->size());
    for (int caret : {0, 3, 5}) {
        entry->setCursorPosition(caret);
        int lastLeft = std::numeric_limits<int>::min();
        for (int offset = 0; offset < 5; ++offset) {
            const QRect character = text->characterRect(offset);
            EXPECT_TRUE(box.contains(character)) << caret << " " << offset;
            EXPECT_GT(character.left(), lastLeft) << caret << " " << offset;
            EXPECT_GT(character.width(), 0);
            const QPoint leftEdge(character.left() + 1, character.center().y());
            EXPECT_EQ(text->offsetAtPoint(leftEdge), offset) << caret << " " << offset;
            lastLeft = character.left();
        }
        EXPECT_EQ(text->characterRect(5), QRect());
    }
}

TEST_F(EntryText, IsEditedThroughTheInterface) {
    QLineEdit* entry = edit("Text1");
    entry->setText(QStringLiteral("1250"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(entry);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::EditableText);
    EXPECT_TRUE(node->state().editable);
    EXPECT_EQ(node->text(QAccessible::Value), "1250");
    QAccessibleEditableTextInterface* editable = node->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->insertText(2, QStringLiteral(","));
    EXPECT_EQ(entry->text(), "12,50");
    editable->replaceText(3, 5, QStringLiteral("75"));
    EXPECT_EQ(entry->text(), "12,75");
    editable->deleteText(2, 5);
    EXPECT_EQ(entry->text(), "12");
    node->setText(QAccessible::Value, QStringLiteral("3"));
    EXPECT_EQ(entry->text(), "3");
}

// -- what is told as the focus moves --------------------------------------------

// Qt tells screen readers of a new focus right after it has set the focus and
// announced it with QApplication::focusChanged. (The headless platform has no
// accessibility bus: Qt sends no accessible event there at all.)
class FocusTold : public testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // Runs what the key left queued.
    static void settleEvents() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

// A Tab stop whose text Tab selects, as Qt does: the selection comes after the
// focus has been set, so that a screen reader told of the focus speaks the
// stop's name first and finds its value selected already.
struct SelectedStop {
    const char* from;
    Qt::Key key;
    const char* to;
    friend void PrintTo(const SelectedStop& s, std::ostream* os) {
        *os << s.from << (s.key == Qt::Key_Tab ? " Tab " : " Shift+Tab ") << s.to;
    }
};

class SelectedTabStop : public FocusTold, public ::testing::WithParamInterface<SelectedStop> {};

TEST_P(SelectedTabStop, IsSelectedOnlyAfterTheFocusIsSet) {
    const SelectedStop& s = GetParam();
    QWidget* from = child<QWidget>(form, s.from);
    QWidget* to = child<QWidget>(form, s.to);
    auto* combo = qobject_cast<QComboBox*>(to);
    QLineEdit* entry = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(to);
    ASSERT_NE(entry, nullptr);
    from->setFocus(Qt::OtherFocusReason);
    settleEvents();
    ASSERT_EQ(QApplication::focusWidget(), from);

    QStringList happened;
    const QMetaObject::Connection focus = QObject::connect(
        qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
            happened << QStringLiteral("focus on ") + (now ? now->objectName() : QString());
        });
    const QMetaObject::Connection selection =
        QObject::connect(entry, &QLineEdit::selectionChanged, [&] {
            happened << QStringLiteral("selected \"%1\"").arg(entry->selectedText());
        });
    QTest::keyClick(from, s.key, s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    settleEvents();
    QObject::disconnect(focus);
    QObject::disconnect(selection);

    ASSERT_EQ(QApplication::focusWidget(), to);
    // Qt's behaviour stays: the whole text is selected, the caret after it.
    EXPECT_FALSE(entry->text().isEmpty());
    EXPECT_EQ(entry->selectedText(), entry->text());
    EXPECT_EQ(entry->cursorPosition(), entry->text().size());
    EXPECT_EQ(happened, (QStringList{QStringLiteral("focus on ") + s.to,
                                     QStringLiteral("selected \"%1\"").arg(entry->text())}));
}

INSTANTIATE_TEST_SUITE_P(MainWindow, SelectedTabStop,
                         ::testing::Values(SelectedStop{"Text1", Qt::Key_Tab, "Text4"},
                                           SelectedStop{"Text4", Qt::Key_Tab, "Combo2"},
                                           SelectedStop{"Check7", Qt::Key_Backtab, "Combo2"},
                                           SelectedStop{"Check11", Qt::Key_Tab, "Text2"},
                                           SelectedStop{"Text2", Qt::Key_Tab, "Combo1"},
                                           SelectedStop{"Command1", Qt::Key_Tab, "Text1"}));

// A click selects nothing: the caret goes where the mouse put it, as before.
TEST_F(FocusTold, AClickIntoAnEntrySelectsNothing) {
    QLineEdit* entry = edit("Text4");
    entry->setText(QStringLiteral("12,50"));
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    settleEvents();
    EXPECT_EQ(QApplication::focusWidget(), entry);
    EXPECT_FALSE(entry->hasSelectedText());
}

// A list opened with Alt+Down has the focus on the box's item, or on its
// first when the box holds none of them; Qt names the box as the list's
// parent, and the box counts the list among its children, so that a screen
// reader takes the list and its items for live objects.
class OpenedList : public FocusTold, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenedList, IsAChildOfItsBoxWithTheFocusOnAnItem) {
    QComboBox* box = combo(GetParam());
    QAbstractItemView* list = box->view();
    box->setFocus(Qt::TabFocusReason);
    settleEvents();
    const QString before = box->currentText();
    const int opened = std::max(box->currentIndex(), 0);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    settleEvents();
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentIndex().row(), opened);

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface* boxNode = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->parent(), boxNode);
    const int index = boxNode->indexOfChild(node);
    ASSERT_GE(index, 0);
    EXPECT_LT(index, boxNode->childCount());
    EXPECT_EQ(boxNode->child(index), node);
    // The item in focus, as a screen reader finds it in the list.
    ASSERT_NE(node->tableInterface(), nullptr);
    QAccessibleInterface* item = node->tableInterface()->cellAt(opened, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), box->itemText(opened));
    EXPECT_TRUE(item->state().focused);
    EXPECT_GE(node->indexOfChild(item), 0);
    EXPECT_EQ(item->parent(), node);

    QTest::keyClick(list, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->currentText(), before);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, OpenedList, ::testing::Values("Combo2", "Combo1"));

// -- the results ---------------------------------------------------------------

// Records each time the window shows its notification for screen readers,
// and the text it holds then. (A screen reader hears a notification when it
// is shown; the headless platform has no accessibility bus to listen on.)
class ToldResults : public testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        notice = form->findChild<QWidget*>(QStringLiteral("Ergebnisse"));
        ASSERT_NE(notice, nullptr);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(notice);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Notification);
        QObject::connect(static_cast<Notice*>(notice), &Notice::told,
                         [this](const QString& text) { told << text; });
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        button()->setFocus();
    }

    // The texts of the notifications shown since the last look.
    QStringList notifications() {
        if (!told.isEmpty()) {
            // Shown, with the text it tells, to screen readers as a notification.
            EXPECT_TRUE(notice->isVisible());
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(notice);
            EXPECT_EQ(node->text(QAccessible::Name), told.back());
        }
        return std::exchange(told, {});
    }

    QPushButton* button() { return child<QPushButton>(form, "Command1"); }
    void pressWithSpace() { QTest::keyClick(button(), Qt::Key_Space); }

    QStringList told;
    QWidget* notice = nullptr;
};

// Worded for the ear: each result named in words a speech synthesiser says as
// words, its value as the field shows it, and its unit; the window's own
// captions stay as they are.
TEST_F(ToldResults, OnceAfterEachCalculationNamedInFullInReadingOrder) {
    edit("Text1")->setText(QStringLiteral("12,50"));
    edit("Text2")->setText(QStringLiteral("80"));
    box("Check5")->setChecked(true);
    combo("Combo1")->setEditText(QStringLiteral(" Päckchen = 4,30"));
    pressWithSpace();
    const QString expected = QStringLiteral(
        "Einstellgebühren 1,55 Euro. Provision 3,7 Euro. Summe 4,3 Euro. "
        "Soll-Überweisung 84,3 Euro.");
    EXPECT_EQ(notifications(), QStringList{expected});
    EXPECT_EQ(results(), (QStringList{"1,55", "3,7", "4,3", "84,3"}));
    EXPECT_EQ(caption("Label10"), "Einst.gebühren=");
    EXPECT_EQ(caption("Label16"), "Summe aus:");
    // The focus stays where it was.
    EXPECT_EQ(QApplication::focusWidget(), button());
    // Pressed again, the same results are heard again, once.
    pressWithSpace();
    EXPECT_EQ(notifications(), QStringList{expected});
}

TEST_F(ToldResults, NothingVisibleChanges) {
    pressWithSpace();
    ASSERT_EQ(notifications().size(), 1);
    const QImage before = form->grab().toImage();
    pressWithSpace();
    ASSERT_EQ(notifications().size(), 1);
    EXPECT_EQ(form->grab().toImage(), before);
    EXPECT_TRUE(notice->geometry().isEmpty());
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
}

TEST_F(ToldResults, NotWhenTheBoxComesInstead) {
    edit("Text1")->setText(QStringLiteral("12a"));
    pressWithSpace();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(notifications(), QStringList{});
}

TEST_F(ToldResults, NotWhenTheWindowOpens) {
    child<QAction>(form, "menue12")->trigger();
    settle();
    windows.showWindow(Window::Form1);
    QWidget* reopened = windows.form1()->findChild<QWidget*>(QStringLiteral("Ergebnisse"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->isHidden());
}

// -- the help text ---------------------------------------------------------------

// Each line of the help text stands on the screen below the one before, so
// a screen reader that reads by position reads it line by line.
TEST(HelpTextPositions, EachLineReportsItsOwnPlace) {
    Module1 record;
    testing::RecordingBoxes boxes;
    Windows windows{record, boxes};
    windows.showWindow(Window::Form1);
    windows.showWindow(Window::Form2);
    auto* box = child<QTextEdit>(windows.form2(), "Text1");
    ASSERT_NE(box, nullptr);
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    const QRect visible(box->viewport()->mapToGlobal(QPoint(0, 0)), box->viewport()->size());
    int lineStart = 0;
    int lastTop = std::numeric_limits<int>::min();
    int lines = 0;
    while (lineStart < all.size()) {
        const int next = static_cast<int>(all.indexOf(QLatin1Char('\n'), lineStart));
        if (next != lineStart) {  // an empty line has no character
            const QRect first = text->characterRect(lineStart);
            if (!visible.contains(first.topLeft())) {
                break;
            }
            EXPECT_GT(first.top(), lastTop) << "line starting at " << lineStart;
            lastTop = first.top();
            ++lines;
        }
        lineStart = next + 1;
    }
    EXPECT_GE(lines, 20);
}

}  // namespace
}  // namespace tarifolux
