#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include "support/window_fixture.hpp"

namespace tarifolux {
namespace {

using testing::child;

// The menu bars from the keyboard: F10 and Alt alone, as on the desktops the
// windows come from, with no access key in any caption.
class MenuBarFromKeyboard : public testing::WindowFixture {
protected:
    QMainWindow* active(QMainWindow* window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static QString marked(QMainWindow* window) {
        QAction* action = window->menuBar()->activeAction();
        return action ? action->text() : QString();
    }
};

TEST_F(MenuBarFromKeyboard, F10MarksTheFirstMenuAndEscapeLeavesIt) {
    QMainWindow* form = active(windows.form1());
    QWidget* start = child<QWidget>(form, "Text4");
    start->setFocus();
    QTest::keyClick(focus(), Qt::Key_F10);
    EXPECT_EQ(focus(), form->menuBar());
    EXPECT_EQ(marked(form), "Hilfe");
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_EQ(focus(), start);
    EXPECT_EQ(marked(form), "");
}

TEST_F(MenuBarFromKeyboard, AltAloneMarksTheFirstMenuAndAgainLeavesIt) {
    QMainWindow* form = active(windows.form1());
    QWidget* start = child<QWidget>(form, "Text1");
    start->setFocus();
    QTest::keyClick(focus(), Qt::Key_Alt);
    EXPECT_EQ(focus(), form->menuBar());
    EXPECT_EQ(marked(form), "Hilfe");
    QTest::keyClick(focus(), Qt::Key_Alt);
    EXPECT_EQ(focus(), start);
    EXPECT_EQ(marked(form), "");
    // F10 leaves it as well.
    QTest::keyClick(focus(), Qt::Key_F10);
    ASSERT_EQ(focus(), form->menuBar());
    QTest::keyClick(focus(), Qt::Key_F10);
    EXPECT_EQ(focus(), start);
}

// A screen reader on the accessibility bus has Qt deliver a copy of every key
// event to the window after it has seen it; the copy of an Alt press and
// release may come after the real release has put the focus on the menu bar.
TEST_F(MenuBarFromKeyboard, ACopyOfTheAltPressDeliveredLaterLeavesTheMenuBarMarked) {
    QMainWindow* form = active(windows.form1());
    child<QWidget>(form, "Text1")->setFocus();
    QTest::keyClick(focus(), Qt::Key_Alt);
    ASSERT_EQ(focus(), form->menuBar());
    QWindow* window = form->windowHandle();
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(focus(), form->menuBar());
    EXPECT_EQ(marked(form), "Hilfe");
}

TEST_F(MenuBarFromKeyboard, DownAndReturnRunTheFirstItemInEitherWindow) {
    QMainWindow* form = active(windows.form1());
    QTest::keyClick(focus(), Qt::Key_F10);
    QTest::keyClick(focus(), Qt::Key_Down);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_NE(windows.form2(), nullptr);
    QMainWindow* help = active(windows.form2());
    QTest::keyClick(focus(), Qt::Key_F10);
    EXPECT_EQ(marked(help), "Eingabe");
    QTest::keyClick(focus(), Qt::Key_Down);
    menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
}

// No caption gains an access-key mark and no item a shortcut: Alt with a
// letter does not open a menu.
TEST_F(MenuBarFromKeyboard, AltWithALetterOpensNoMenu) {
    QMainWindow* form = active(windows.form1());
    auto* entry = child<QLineEdit>(form, "Text1");
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(focus(), entry);
    for (QAction* item : form->findChildren<QAction*>()) {
        EXPECT_FALSE(item->text().contains(QLatin1Char('&'))) << item->text().toStdString();
        EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
    }
}

}  // namespace
}  // namespace tarifolux
