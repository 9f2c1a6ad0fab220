// A window that goes away while the program still has work for it: a box
// open over a window that is closed or deleted.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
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

}  // namespace
}  // namespace tarifolux
