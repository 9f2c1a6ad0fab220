#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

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

}  // namespace
}  // namespace tarifolux
