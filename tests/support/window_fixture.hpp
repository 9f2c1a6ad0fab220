#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <ostream>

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

// A control of a window by its name; a failure when there is none.
template <class T>
T* child(QWidget* window, const char* name) {
    T* found = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The captions of the four result fields of a main window, in their order.
inline QStringList resultCaptions(QWidget* form) {
    QStringList captions;
    for (const char* name : {"Label17", "Label18", "Label21", "Label23"}) {
        const auto* label = child<QLabel>(form, name);
        captions << (label ? label->text() : QString());
    }
    return captions;
}

// The program's windows over one fee record, with boxes that are recorded
// instead of shown, so no test can hang on a modal box.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override { windows.showWindow(Window::Form1); }

    // Lets closed windows be deleted, as the event loop would.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    Module1 record;
    RecordingBoxes boxes;
    Windows windows{record, boxes};
};

}  // namespace tarifolux::testing
