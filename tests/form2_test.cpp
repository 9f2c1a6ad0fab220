#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <ostream>
#include <string>

#include "support/window_fixture.hpp"
#include "ui/show_window.hpp"
#include "ui/hilfetext.hpp"

namespace tarifolux {
namespace {

using testing::child;

class HelpWindow : public testing::WindowFixture {
protected:
    // A menu command, and nothing of the event loop after it.
    void trigger(QWidget* window, const char* item) {
        auto* action = child<QAction>(window, item);
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    // A menu command, and the event loop after it.
    void choose(QWidget* window, const char* item) {
        trigger(window, item);
        settle();
    }
    void openHelp() { choose(windows.form1(), "menue11"); }
    QPlainTextEdit* helpText() { return child<QPlainTextEdit>(windows.form2(), "Text1"); }
    static int openWindows(const char* className) {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            count += widget->inherits(className) && widget->isVisible() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(HelpWindow, OpensBesideTheMainWindowWithItsText) {
    openHelp();
    Form2* help = windows.form2();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(windows.form1()->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->objectName(), "Form2");
    EXPECT_EQ(help->windowTitle(), "hilfe für die tarifolux von   www.tarifolux.example");
    EXPECT_EQ(helpText()->toPlainText().toStdString(), hilfetext());
    EXPECT_FALSE(helpText()->isReadOnly());
    EXPECT_EQ(helpText()->textCursor().position(), 0);
    EXPECT_EQ(helpText()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(help->focusWidget(), helpText());
    EXPECT_EQ(helpText()->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(helpText()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(helpText()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The menu bar is the desktop's, in its colours, not in the cyan of the
// window it stands in.
TEST_F(HelpWindow, MenuBarKeepsTheDesktopsColours) {
    openHelp();
    const QPalette desktop = QGuiApplication::palette();
    ASSERT_NE(desktop.color(QPalette::Window), QColor(192, 255, 255));
    for (QMainWindow* window :
         std::initializer_list<QMainWindow*>{windows.form1(), windows.form2()}) {
        EXPECT_EQ(window->menuBar()->palette().color(QPalette::Window),
                  desktop.color(QPalette::Window))
            << window->objectName().toStdString();
    }
}

TEST_F(HelpWindow, TextBoxFillsTheClientAreaSoItsScrollBarCanBeReached) {
    openHelp();
    Form2* help = windows.form2();
    EXPECT_EQ(help->centralWidget(), helpText());
    EXPECT_EQ(helpText()->size(), QSize(522, 454));
    const QRect box(helpText()->mapTo(help, QPoint(0, 0)), helpText()->size());
    EXPECT_TRUE(help->rect().contains(box));
    EXPECT_EQ(box.bottom(), help->rect().bottom());
    EXPECT_EQ(help->minimumSize(), help->maximumSize());
    EXPECT_FALSE(help->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(HelpWindow, OpeningTwiceGivesOneWindowThatKeepsTypedText) {
    openHelp();
    Form2* first = windows.form2();
    helpText()->moveCursor(QTextCursor::End);
    QTest::keyClicks(helpText(), "Zwischensumme 12,50");
    openHelp();
    EXPECT_EQ(windows.form2(), first);
    EXPECT_EQ(openWindows("tarifolux::Form2"), 1);
    EXPECT_TRUE(helpText()->toPlainText().endsWith("Zwischensumme 12,50"));

    // Closed and opened again: the initial text is back.
    choose(windows.form2(), "menue12");
    EXPECT_EQ(windows.form2(), nullptr);
    openHelp();
    EXPECT_EQ(helpText()->toPlainText().toStdString(), hilfetext());
}

// The open window of a kind, or nothing.
QMainWindow* open(const Windows& windows, Window kind) {
    return kind == Window::Form1 ? static_cast<QMainWindow*>(windows.form1()) : windows.form2();
}
Window otherThan(Window kind) {
    return kind == Window::Form1 ? Window::Form2 : Window::Form1;
}

// For each window: used, closed by its "Ende" and shown again from the other
// window. In each, "menue11" shows the other window and "menue12" is "Ende".
struct WindowKind {
    const char* name;
    Window kind;
    // Leaves a trace of use in the window.
    void (*use)(QMainWindow* window);
    // That the window is as new, over the record.
    void (*expectFresh)(QMainWindow* window, const Module1& record);
    friend void PrintTo(const WindowKind& w, std::ostream* os) { *os << w.name; }
};

const WindowKind kWindowKinds[] = {
    {"MainWindow", Window::Form1,
     [](QMainWindow* main) {
         child<QLineEdit>(main, "Text1")->setText("300");
         child<QPushButton>(main, "Command1")->click();
         ASSERT_EQ(child<QLabel>(main, "Label17")->text(), "4,8");
     },
     [](QMainWindow* main, const Module1& record) {
         EXPECT_EQ(child<QLineEdit>(main, "Text1")->text(), "1");
         EXPECT_EQ(testing::resultCaptions(main), (QStringList{"0,25", "0", "0", "0"}));
         EXPECT_EQ(record.einstellgebuehr, 0.25f);  // its load ran a new pass
     }},
    {"HelpWindow", Window::Form2,
     [](QMainWindow* help) {
         auto* text = child<QPlainTextEdit>(help, "Text1");
         text->moveCursor(QTextCursor::End);
         QTest::keyClicks(text, "Zwischensumme 12,50");
     },
     [](QMainWindow* help, const Module1&) {
         // nothing typed kept
         EXPECT_EQ(child<QPlainTextEdit>(help, "Text1")->toPlainText().toStdString(), hilfetext());
     }},
};

class EachWindow : public HelpWindow, public ::testing::WithParamInterface<WindowKind> {};

TEST_P(EachWindow, EndeClosesOnlyIt) {
    openHelp();
    choose(open(windows, GetParam().kind), "menue12");
    EXPECT_EQ(open(windows, GetParam().kind), nullptr);
    QMainWindow* other = open(windows, otherThan(GetParam().kind));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isVisible());
}

// Closing a window and showing it again in the same turn of the event loop,
// before the closed one is deleted: the command shows a new window, never the
// one that is on its way out.
TEST_P(EachWindow, ShownRightAfterEndeIsBuiltAfresh) {
    const Window kind = GetParam().kind;
    trigger(windows.form1(), "menue11");  // "zur Hilfeseite"
    QPointer<QMainWindow> closed = open(windows, kind);
    ASSERT_NE(closed, nullptr);
    GetParam().use(closed);

    trigger(closed, "menue12");  // "Ende"
    EXPECT_EQ(open(windows, kind), nullptr);  // closed is closed, deleted or not
    trigger(open(windows, otherThan(kind)), "menue11");
    QMainWindow* shown = open(windows, kind);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, closed.data());
    settle();

    EXPECT_EQ(closed, nullptr);
    ASSERT_EQ(open(windows, kind), shown);
    EXPECT_TRUE(shown->isVisible());
    GetParam().expectFresh(shown, record);
}

INSTANTIATE_TEST_SUITE_P(HelpAndMain, EachWindow, ::testing::ValuesIn(kWindowKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpWindow, ZurEingabeBringsBackAFreshMainWindowOverTheSameRecord) {
    child<QLineEdit>(windows.form1(), "Text1")->setText("300");
    child<QLineEdit>(windows.form1(), "Text2")->setText("100");
    QTest::mouseClick(child<QWidget>(windows.form1(), "Command1"), Qt::LeftButton);
    ASSERT_EQ(record.provision, 4.5f);
    openHelp();
    choose(windows.form1(), "menue12");
    ASSERT_EQ(windows.form1(), nullptr);
    EXPECT_EQ(record.provision, 4.5f);  // the record outlives the window

    choose(windows.form2(), "menue11");
    Form1* main = windows.form1();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(child<QLineEdit>(main, "Text1")->text(), "1");
    EXPECT_EQ(child<QLabel>(main, "Label17")->text(), "0,25");
    EXPECT_EQ(child<QLabel>(main, "Label18")->text(), "0");
    EXPECT_EQ(record.provision, 0.0f);  // the new load ran a pass over the same record
    EXPECT_EQ(record.einstellgebuehr, 0.25f);
}

TEST_F(HelpWindow, ZurEingabeWithTheMainWindowOpenChangesNothing) {
    Form1* main = windows.form1();
    child<QLineEdit>(main, "Text1")->setText("300");
    QTest::mouseClick(child<QWidget>(main, "Command1"), Qt::LeftButton);
    child<QLineEdit>(main, "Text1")->setText("5");
    const Module1 before = record;
    openHelp();
    choose(windows.form2(), "menue11");
    EXPECT_EQ(windows.form1(), main);
    EXPECT_EQ(child<QLineEdit>(main, "Text1")->text(), "5");
    EXPECT_EQ(child<QLabel>(main, "Label17")->text(), "4,8");
    EXPECT_EQ(record, before);
}

TEST_F(HelpWindow, EndeInTheOnlyOpenWindowEndsTheProgram) {
    openHelp();
    choose(windows.form1(), "menue12");
    // The last window closes from inside the event loop, which then returns
    // for that reason. The guard only keeps a broken program from hanging the
    // test. Both timers belong to this test: whatever has not fired ends with it.
    QObject thisTest;
    QTimer::singleShot(0, &thisTest,
                       [this] { child<QAction>(windows.form2(), "menue12")->trigger(); });
    bool lastWindowClosed = false;
    const QMetaObject::Connection closed = QObject::connect(
        qApp, &QGuiApplication::lastWindowClosed, [&lastWindowClosed] { lastWindowClosed = true; });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::quit(); });
    guard.start(60'000);
    QApplication::exec();
    guard.stop();
    QObject::disconnect(closed);
    EXPECT_TRUE(lastWindowClosed);
    settle();
    EXPECT_EQ(windows.form2(), nullptr);
}

TEST(HelpText, HasItsSixteenNotesInSixtyFourLines) {
    const QString text =
        QString::fromUtf8(hilfetext().data(), static_cast<qsizetype>(hilfetext().size()));
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 64);
    EXPECT_TRUE(lines.last().isEmpty());  // the text ends with a line break
    EXPECT_FALSE(lines[0].isEmpty());     // a one-line greeting
    EXPECT_TRUE(lines[1].isEmpty());      // then an empty line
    const QString stars(50, '*');
    EXPECT_EQ(lines.count(stars), 16);
    EXPECT_EQ(lines[62], stars);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 108) << line.toStdString();
        EXPECT_FALSE(line.startsWith('*') && line != stars) << line.toStdString();
    }
    // Counting each line break as CR LF.
    const auto length = text.size() + text.count('\n');
    EXPECT_GE(length, 3500);
    EXPECT_LE(length, 4300);
}

}  // namespace
}  // namespace tarifolux
