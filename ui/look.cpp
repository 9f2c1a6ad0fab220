#include "ui/look.hpp"

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStringList>

#include "ui/menu_bar_keys.hpp"

namespace tarifolux {

void setGround(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    QPalette::ColorRole textRole = QPalette::NoRole;
    switch (role) {
        case QPalette::Window:
            textRole = QPalette::WindowText;
            break;
        case QPalette::Base:
            textRole = QPalette::Text;
            break;
        case QPalette::Button:
            textRole = QPalette::ButtonText;
            break;
        default:
            break;
    }
    if (textRole != QPalette::NoRole) {
        palette.setColor(QPalette::Active, textRole, Qt::black);
        palette.setColor(QPalette::Inactive, textRole, Qt::black);
        palette.setColor(QPalette::Disabled, textRole, Qt::darkGray);
    }
    if (role == QPalette::Base) {
        // A selected text in an entry (the start price as the window opens,
        // an entry reached with Tab) stands on a ground of the windows' own
        // too: white on navy reads on any colour scheme, where the desktop's
        // pair may not (Qt's own, white on a light blue, reads at 3.6:1).
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, kSelectionNavy);
            palette.setColor(group, QPalette::HighlightedText, kWhite);
        }
    }
    widget.setPalette(palette);
}

BoxedLabel::BoxedLabel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void BoxedLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // Four bands, each as wide as the line, laid over the field's edges: a
    // filled band covers every device pixel whose centre it holds, and the
    // band of a whole logical pixel always holds one.
    QPainter painter(this);
    const QColor colour = palette().color(foregroundRole());
    const qreal line = lineWidth();
    const qreal w = width();
    const qreal h = height();
    painter.fillRect(QRectF(0, 0, w, line), colour);
    painter.fillRect(QRectF(0, h - line, w, line), colour);
    painter.fillRect(QRectF(0, 0, line, h), colour);
    painter.fillRect(QRectF(w - line, 0, line, h), colour);
}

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

namespace {

// Every colour of the desktop's scheme, each set, so that none comes from
// the window the widget stands in.
QPalette desktopColours() {
    const QPalette desktop = QGuiApplication::palette();
    QPalette colours;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole) {
                colours.setColor(g, r, desktop.color(g, r));
            }
        }
    }
    return colours;
}

// Gives a widget the desktop's colours anew whenever the desktop changes
// them. Qt tells only windows of the change, so the filter watches the window
// the widget stands in.
class FollowDesktopColours : public QObject {
public:
    explicit FollowDesktopColours(QWidget& widget) : QObject(&widget), widget_(widget) {
        widget.window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange) {
            widget_.setPalette(desktopColours());
        }
        return false;
    }

private:
    QWidget& widget_;
};

}  // namespace

QMenu* addMenu(QMainWindow& window, const QString& caption) {
    QMenuBar* bar = window.menuBar();
    bar->setFont(QFont());
    // The bar keeps the desktop's colours inside a window of another colour
    // (the help window is cyan), and follows them when the desktop changes.
    bar->setPalette(desktopColours());
    new FollowDesktopColours(*bar);
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QStringLiteral("menue1"));
    reachMenuBarByKeyboard(window);
    return menu;
}

QAction* addMenuItem(QMenu& menu, const char* name, const QString& caption) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

}  // namespace tarifolux
