#include "ui/menu_bar_keys.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

namespace tarifolux {

namespace {

bool isAlt(const QKeyEvent& key) {
    return key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta;
}

// As the menu bar tells an Alt press that came alone.
bool isLoneAlt(const QKeyEvent& key) {
    return isAlt(key) && key.modifiers() == Qt::AltModifier;
}

// Qt's menu bar takes the focus when Alt is released after an Alt press that
// came with no other key: it learns of the press from the press's shortcut
// override, sent to the focused control, and each release after such a press
// toggles the keyboard mode.
//
// With a screen reader listening on the accessibility bus, Qt hands every key
// press and release to the screen reader first and, once it has answered,
// delivers a copy of the event to the window, which hands it to the control
// that has the focus then. Qt sends a copied press through the shortcut
// override once more, so the menu bar sees one Alt press twice: the real one,
// and the copy. When the screen reader answers only after the key is
// released, the real release has already put the focus on the menu bar, and
// the copy's release takes it away again; the focus "goes to the menu and
// straight back". Whether it does depends on how fast the screen reader is.
//
// This filter keeps the shortcut override of a copied Alt press from the menu
// bar: a copy reaches the window as an event the window system did not send,
// which no real key press is. The real press, and the press that stands in
// for F10, reach the menu bar as before.
class AltPressedOnce : public QObject {
public:
    // The one filter of the application, made when first asked for.
    static AltPressedOnce& instance() {
        static QPointer<AltPressedOnce> filter;
        if (filter == nullptr) {
            filter = new AltPressedOnce(qApp);
            qApp->installEventFilter(filter);
        }
        return *filter;
    }

    // Enters the menu bar's keyboard mode, or leaves it, as Alt pressed and
    // released alone does.
    void toggleKeyboardMode(QMenuBar& bar) {
        QWidget* window = bar.window();
        // The event of an Alt press tells Alt among its modifiers by itself.
        QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        standingIn_ = true;
        QCoreApplication::sendEvent(window, &press);
        standingIn_ = false;
        QCoreApplication::sendEvent(window, &release);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                // A copy is delivered to the window first, which hands it to
                // its focused control.
                copiedAltPress_ = !event->spontaneous() && !watched->isWidgetType() &&
                                  isAlt(*static_cast<QKeyEvent*>(event));
                return false;
            case QEvent::KeyRelease:
                copiedAltPress_ = false;
                return false;
            case QEvent::ShortcutOverride:
                if (!copiedAltPress_ || standingIn_ ||
                    !isLoneAlt(*static_cast<QKeyEvent*>(event))) {
                    return false;
                }
                // Taken as overridden, so that the copied press itself is
                // delivered like any other key, but no further.
                event->accept();
                return true;
            default:
                return false;
        }
    }

private:
    using QObject::QObject;
    bool standingIn_ = false;
    bool copiedAltPress_ = false;
};

}  // namespace

void reachMenuBarByKeyboard(QMainWindow& window) {
    AltPressedOnce::instance();
    QMenuBar* bar = window.menuBar();
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar,
                     [bar] { AltPressedOnce::instance().toggleKeyboardMode(*bar); });
}

}  // namespace tarifolux
