// Windows that go away while the program still has work for them: a box open
// over a window that is closed or deleted, and a window shown again in the
// same turn of the event loop in which it was closed.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "calc/rechnen.hpp"
#include "support/modal_box_watcher.hpp"
#include "support/window_fixture.hpp"
#include "ui/qt_message_boxes.hpp"

namespace tarifolux {
namespace {

using testing::child;

// How the main window goes away while its box is open: closed, as its menu,
// its close button or a window manager would, or deleted outright, as a
// future change might.
enum class GoAway { Close, Delete };

struct GoneUnderABoxCase {
    const char* name;
    GoAway how;
    const char* text1;
    const char* text4;
    friend void PrintTo(const GoneUnderABoxCase& c, std::ostream* os) { *os << c.name; }
};

// The real boxes over the real windows.
class GoneUnderABox : public ::testing::TestWithParam<GoneUnderABoxCase> {
protected:
    Module1 record;
    QtMessageBoxes boxes;
    Windows windows{record, boxes};
};

TEST_P(GoneUnderABox, LeavesNoWindowNoBoxAndTheWholePassInTheRecord) {
    const GoneUnderABoxCase& c = GetParam();
    windows.showWindow(Window::Form1);
    QPointer<Form1> form = windows.form1();
    ASSERT_NE(form, nullptr);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    child<QLineEdit>(form, "Text1")->setText(QString::fromUtf8(c.text1));
    child<QLineEdit>(form, "Text4")->setText(QString::fromUtf8(c.text4));

    // What the pass computes, whatever becomes of the window.
    Module1 expected = record;
    testing::RecordingBoxes recorded;
    tarifolux::rechnen(form->entries(), expected, recorded);
    ASSERT_FALSE(recorded.shown.empty());

    bool boxOverTheWindow = false;
    testing::ModalBoxWatcher watcher([&](QMessageBox& box) {
        if (form == nullptr || !form->isVisible()) {
            box.button(QMessageBox::Ok)->click();  // a box after the window went
            return;
        }
        boxOverTheWindow = box.parentWidget() == form;
        if (c.how == GoAway::Close) {
            form->close();
        } else {
            delete form.data();
        }
    });
    child<QPushButton>(form, "Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(boxOverTheWindow);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(windows.form1(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(record, expected);
    if (c.how == GoAway::Delete) {
        // No box stands in for a window that is gone.
        EXPECT_EQ(watcher.boxesSeen(), 1);
    }

    // The program goes on: the next main window is a fresh one.
    windows.showWindow(Window::Form1);
    ASSERT_NE(windows.form1(), nullptr);
    EXPECT_EQ(testing::resultCaptions(windows.form1()), (QStringList{"0,25", "0", "0", "0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoneUnderABox,
    ::testing::Values(
        GoneUnderABoxCase{"closed under the only box", GoAway::Close, "12a", "0"},
        GoneUnderABoxCase{"deleted under the only box", GoAway::Delete, "12a", "0"},
        GoneUnderABoxCase{"closed under the first of two boxes", GoAway::Close, "0,5", "1x"},
        GoneUnderABoxCase{"deleted under the first of two boxes", GoAway::Delete, "0,5", "1x"}));

// Closing a window and showing it again in the same turn of the event loop,
// before the closed one is deleted: the command shows a new window, never the
// one that is on its way out.
class ShownAgainAtOnce : public testing::WindowFixture {
protected:
    // A menu command, and nothing of the event loop after it.
    void choose(QWidget* window, const char* item) {
        auto* action = child<QAction>(window, item);
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
};

TEST_F(ShownAgainAtOnce, ZurEingabeRightAfterEndeBuildsAFreshMainWindow) {
    QPointer<Form1> closed = windows.form1();
    child<QLineEdit>(closed, "Text1")->setText("300");
    child<QPushButton>(closed, "Command1")->click();
    ASSERT_EQ(child<QLabel>(closed, "Label17")->text(), "4,8");
    choose(closed, "menue11");  // "zur Hilfeseite"
    ASSERT_NE(windows.form2(), nullptr);

    choose(closed, "menue12");            // "Ende"
    EXPECT_EQ(windows.form1(), nullptr);  // closed is closed, deleted or not
    choose(windows.form2(), "menue11");   // "zur Eingabe"
    Form1* shown = windows.form1();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, closed.data());
    settle();

    EXPECT_EQ(closed, nullptr);
    ASSERT_EQ(windows.form1(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(child<QLineEdit>(shown, "Text1")->text(), "1");
    EXPECT_EQ(testing::resultCaptions(shown), (QStringList{"0,25", "0", "0", "0"}));
    EXPECT_EQ(record.einstellgebuehr, 0.25f);  // its load ran a new pass
}

TEST_F(ShownAgainAtOnce, ZurHilfeseiteRightAfterEndeBuildsAFreshHelpWindow) {
    choose(windows.form1(), "menue11");
    QPointer<Form2> closed = windows.form2();
    ASSERT_NE(closed, nullptr);
    auto* typedInto = child<QPlainTextEdit>(closed, "Text1");
    typedInto->moveCursor(QTextCursor::End);
    QTest::keyClicks(typedInto, "Zwischensumme 12,50");

    choose(closed, "menue12");
    EXPECT_EQ(windows.form2(), nullptr);
    choose(windows.form1(), "menue11");
    Form2* shown = windows.form2();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, closed.data());
    settle();

    EXPECT_EQ(closed, nullptr);
    ASSERT_EQ(windows.form2(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(
        child<QPlainTextEdit>(shown, "Text1")->toPlainText().contains("Zwischensumme 12,50"));
}

}  // namespace
}  // namespace tarifolux
