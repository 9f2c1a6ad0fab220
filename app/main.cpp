// tarifolux: works out what a listing on an online auction marketplace costs.

#include <QApplication>

#include "calc/module1.hpp"
#include "ui/look.hpp"
#include "ui/qt_message_boxes.hpp"
#include "ui/windows.hpp"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(tarifolux::applicationIcon());

    // The fee record outlives every window: a main window built anew after
    // being closed borrows the same record.
    tarifolux::Module1 record;
    tarifolux::QtMessageBoxes boxes;
    tarifolux::Windows windows(record, boxes);
    windows.showWindow(tarifolux::Window::Form1);
    return QApplication::exec();
}
