// Canaries for the places where the windows work around the Qt they are built
// with. Each test checks, on bare Qt widgets without any of the program's own
// interfaces, filters or shortcuts, that Qt still behaves as the workaround
// assumes; when one fails, the Qt in use no longer needs that workaround, and
// its opening comment says what to delete. This program installs nothing of
// the program's, so what it meets is Qt's own behaviour.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <QtGlobal>

namespace {

// ui/accessible_line_edit.*: Qt's own interface of a line edit reports, at
// every offset, an empty run of attributes, so a screen reader that reads run
// by run drops the last character.
TEST(QtStillNeeds, AccessibleLineEditForAttributeRunsThatCoverTheText) {
    QLineEdit edit;
    edit.setText(QStringLiteral("12,50"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(node, nullptr);
    QAccessibleTextInterface* text = node->textInterface();
    ASSERT_NE(text, nullptr);
    int coveringRuns = 0;
    for (int offset = 0; offset < 5; ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        coveringRuns += start <= offset && offset < end ? 1 : 0;
    }
    EXPECT_EQ(coveringRuns, 0)
        << "Qt's own line edit now reports attribute runs that cover its text: "
           "ui/accessible_line_edit.* and its use in Form1 can go (check with -L orca).";
}

// A window with a menu bar of one menu and a line edit with the focus, as Qt
// makes it, with nothing of the program's.
class BareWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window.menuBar()
            ->addMenu(QStringLiteral("Hilfe"))
            ->addAction(QStringLiteral("zur Hilfeseite"));
        window.setCentralWidget(edit);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    static QWidget* focus() { return QApplication::focusWidget(); }

    QMainWindow window;
    QLineEdit* edit = new QLineEdit;
};

// ui/menu_bar_keys.*, F10: Qt's menu bar does not answer F10 here.
TEST_F(BareWindow, QtStillNeedsAnF10ShortcutForTheMenuBar) {
    QTest::keyClick(focus(), Qt::Key_F10);
    EXPECT_NE(focus(), window.menuBar())
        << "Qt's own menu bar now takes the focus on F10: the F10 shortcut in "
           "ui/menu_bar_keys.cpp can go.";
}

// ui/menu_bar_keys.*, the copied Alt press: with a screen reader on the
// accessibility bus Qt delivers a copy of each key event to the window after
// the real one; the copy of an Alt press and release takes the focus off the
// menu bar again that the real release put there.
TEST_F(BareWindow, QtStillNeedsTheFilterOfCopiedAltPresses) {
    QTest::keyClick(focus(), Qt::Key_Alt);
    ASSERT_EQ(focus(), window.menuBar()) << "Alt alone no longer reaches Qt's menu bar here";
    QWindow* handle = window.windowHandle();
    QCoreApplication::postEvent(handle,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::postEvent(handle,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::processEvents();
    EXPECT_NE(focus(), window.menuBar())
        << "A copied Alt press no longer takes the focus off Qt's menu bar: the filter "
           "AltPressedOnce in ui/menu_bar_keys.cpp can go.";
}

// ui/notice.*: Qt before 6.8 has no event that has a screen reader announce a
// text; QAccessibleAnnouncementEvent does that from 6.8 on.
TEST(QtStillNeeds, TheNoticeForAnnouncements) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    ADD_FAILURE() << "Qt " << qVersion()
                  << " has QAccessibleAnnouncementEvent: ui/notice.* can give way to it "
                     "(Orca must still speak the results, -L orca).";
#else
    EXPECT_LT(QT_VERSION, QT_VERSION_CHECK(6, 8, 0)) << qVersion();
#endif
}

// app/main.cpp's list of Qt's options was taken from Qt 6.4's
// QGuiApplication, QApplication and X11 platform documentation: Qt reads its
// options only while it starts its platform, which needs a display, and has
// no list of them to ask. Under another Qt the list must be checked again.
TEST(QtStillNeeds, TheListOfQtOptionsTakenFromQt6_4) {
    EXPECT_EQ(QT_VERSION_MAJOR * 100 + QT_VERSION_MINOR, 604)
        << "Built with Qt " << QT_VERSION_STR
        << ": check kQtOptionsWithValue and kQtFlags in app/main.cpp against its "
           "QGuiApplication and QApplication documentation, then the version here.";
}

}  // namespace
