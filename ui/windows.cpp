#include "ui/windows.hpp"

#include <QWidget>

#include "ui/form1.hpp"
#include "ui/form2.hpp"

namespace tarifolux {

namespace {

// The window if it is open. Closing a window hides it and leaves it to be
// deleted when the event loop next gets to it; until then the window still
// exists, but it is gone for the program and is never shown again. Nothing
// else hides these windows: a minimised window is still shown.
template <class Form>
Form* openWindow(const QPointer<Form>& form) {
    return form && !form->isHidden() ? form.data() : nullptr;
}

// Builds the window anew when it is not open, then shows it and brings it to
// the front.
template <class Form, class Build>
void showOrBuild(QPointer<Form>& form, Build build) {
    if (openWindow(form) == nullptr) {
        form = build();
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->show();
    form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->raise();
    form->activateWindow();
}

}  // namespace

Windows::Windows(Module1& record, MessageBoxService& boxes) : record_(record), boxes_(boxes) {}

Windows::~Windows() {
    delete form1_.data();
    delete form2_.data();
}

Form1* Windows::form1() const {
    return openWindow(form1_);
}

Form2* Windows::form2() const {
    return openWindow(form2_);
}

void Windows::showWindow(Window window) {
    if (window == Window::Form1) {
        showOrBuild(form1_, [this] { return new Form1(record_, boxes_, *this); });
    } else {
        showOrBuild(form2_, [this] { return new Form2(*this); });
    }
}

}  // namespace tarifolux
