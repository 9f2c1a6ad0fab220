#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <ostream>
#include <stdexcept>
#include <string>

#include "calc/module1.hpp"
#include "support/recording_boxes.hpp"
#include "ui/form1.hpp"
#include "ui/form2.hpp"
#include "ui/windows.hpp"

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tarifolux::testing {

// A control a test looked for and did not find.
class MissingControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A control of a window by its name. When there is none, the test stops
// there with a failure that names it (GoogleTest reports the exception), and
// the other tests of the program go on.
template <class T>
T* child(QWidget* window, const char* name) {
    const std::string what = std::string(T::staticMetaObject.className()) + " \"" + name + '"';
    if (window == nullptr) {
        throw MissingControl("no window to look for " + what + " in");
    }
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw MissingControl("the window " + window->objectName().toStdString() + " has no " +
                             what);
    }
    return found;
}

// The captions of the four result fields of a main window, in their order.
inline QStringList resultCaptions(QWidget* form) {
    QStringList captions;
    for (const char* name : {"Label17", "Label18", "Label21", "Label23"}) {
        captions << child<QLabel>(form, name)->text();
    }
    return captions;
}

// The program's windows over one fee record, with boxes that are recorded
// instead of shown (by a recorder of the test's choice), so no test can hang
// on a modal box.
template <class Boxes>
class WindowFixtureOf : public ::testing::Test {
protected:
    void SetUp() override { windows.showWindow(Window::Form1); }

    // Lets closed windows be deleted, as the event loop would.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    Module1 record;
    Boxes boxes;
    Windows windows{record, boxes};
};
class WindowFixture : public WindowFixtureOf<RecordingBoxes> {};

// The main window as the program opens it, with no box recorded yet, and its
// controls by name.
template <class Boxes>
class MainWindowFixtureOf : public WindowFixtureOf<Boxes> {
protected:
    void SetUp() override {
        WindowFixtureOf<Boxes>::SetUp();
        form = this->windows.form1();
        ASSERT_NE(form, nullptr);
        this->boxes = Boxes{};
    }

    QLineEdit* edit(const char* name) { return child<QLineEdit>(form, name); }
    QComboBox* combo(const char* name) { return child<QComboBox>(form, name); }
    QCheckBox* box(const char* name) { return child<QCheckBox>(form, name); }
    QString caption(const char* name) { return child<QLabel>(form, name)->text(); }
    QStringList results() { return resultCaptions(form); }
    void press() { QTest::mouseClick(child<QPushButton>(form, "Command1"), Qt::LeftButton); }

    Form1* form = nullptr;
};
class MainWindowFixture : public MainWindowFixtureOf<RecordingBoxes> {};

}  // namespace tarifolux::testing
