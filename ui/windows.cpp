#include "ui/windows.hpp"

#include <QWidget>

#include "ui/form1.hpp"
#include "ui/form2.hpp"

namespace tarifolux {

namespace {

// Builds the window when it is closed (it is gone once closed), then shows it
// and brings it to the front.
template <class Form, class Build>
void showOrBuild(QPointer<Form>& form, Build build) {
    if (!form) {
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
    return form1_.data();
}

Form2* Windows::form2() const {
    return form2_.data();
}

void Windows::showWindow(Window window) {
    if (window == Window::Form1) {
        showOrBuild(form1_, [this] { return new Form1(record_, boxes_, *this); });
    } else {
        showOrBuild(form2_, [this] { return new Form2(*this); });
    }
}

QIcon applicationIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tarifolux-16-16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tarifolux-32-16.xpm"), QSize(32, 32));
    return icon;
}

}  // namespace tarifolux
