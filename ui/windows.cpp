#include "ui/windows.hpp"

#include <QWidget>

#include "ui/form1.hpp"
#include "ui/form2.hpp"

namespace tarifolux {

namespace {

void bringToFront(QWidget& window) {
    window.show();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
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
        if (!form1_) {
            form1_ = new Form1(record_, boxes_, *this);
            form1_->setAttribute(Qt::WA_DeleteOnClose);
        }
        bringToFront(*form1_);
    } else {
        if (!form2_) {
            form2_ = new Form2(*this);
            form2_->setAttribute(Qt::WA_DeleteOnClose);
        }
        bringToFront(*form2_);
    }
}

QIcon applicationIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tarifolux-16-16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tarifolux-32-16.xpm"), QSize(32, 32));
    return icon;
}

}  // namespace tarifolux
