// The least a Qt Widgets program with a main window does: one main window with
// a menu bar and one label, shown at start. Its start-up time and memory are
// the floor that tarifolux's start-up is measured against. The label is as
// large as the client area of tarifolux's main window (9450 x 6705 twips, 630
// x 447 pixels at 96 dots per inch), so both first frames fill as many pixels.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.menuBar()
        ->addMenu(QStringLiteral("Hilfe"))
        ->addAction(QStringLiteral("Ende"), &window, &QMainWindow::close);
    auto* label = new QLabel(QStringLiteral("bare window"), &window);
    label->setFixedSize(630, 447);
    window.setCentralWidget(label);
    window.show();
    return QApplication::exec();
}
