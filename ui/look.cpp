#include "ui/look.hpp"

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStringList>

namespace tarifolux {

QFont boldArial(double pointSize, bool underline) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setPointSizeF(pointSize);
    font.setBold(true);
    font.setUnderline(underline);
    return font;
}

QIcon applicationIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tarifolux-16-16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tarifolux-32-16.xpm"), QSize(32, 32));
    return icon;
}

void setUpWindow(QMainWindow& window, const char* name, const QString& caption) {
    window.setObjectName(QString::fromLatin1(name));
    window.setWindowTitle(caption);
    window.setWindowIcon(applicationIcon());
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
}

void fixSizeAndCentre(QMainWindow& window) {
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

QMenu* addMenu(QMainWindow& window, const QString& caption) {
    QMenuBar* bar = window.menuBar();
    bar->setFont(QFont());
    // The bar keeps the desktop's colours inside a window of another colour
    // (the help window is cyan). A widget takes from a palette only the roles
    // set in it and inherits the rest from its window, and the application's
    // palette counts as setting none: so its window colour is set once more.
    QPalette colours = QGuiApplication::palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Window));
    bar->setPalette(colours);
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QStringLiteral("menue1"));
    return menu;
}

QAction* addMenuItem(QMenu& menu, const char* name, const QString& caption) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

}  // namespace tarifolux
