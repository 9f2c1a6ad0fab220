#include "ui/menu_bar_keys.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

namespace tarifolux {

namespace {

bool isLoneAlt(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta) &&
           key.modifiers() == Qt::AltModifier;
}

// Qt's menu bar takes the focus when Alt is released after an Alt press that
// came with no other key: it learns of the press from the press's shortcut
// override, and each release after such a press toggles the keyboard mode.
//
// With a screen reader listening on the accessibility bus, Qt hands every key
// press and release to the screen reader first and, once it has answered,
// delivers a copy of the event to the program. Qt sends each copied press
// through the shortcut override once more, so the menu bar may see one Alt
// press twice: the real one, and the copy that arrives after the real
// release. The copy's release then toggles the keyboard mode off again, and
// the focus goes back to where it was. Whether it does depends on whether the
// screen reader answers before the key is released.
//
// This filter lets the menu bar see a lone Alt's shortcut override only while
// the Alt key is really down, which the copy that comes after the release is
// not; the real press and a copy delivered while the key is still down pass.
// It also lets through the press that stands in for F10.
class AltPressedOnce : public QObject {
public:
    static AltPressedOnce& instance() {
        static auto* filter = [] {
            auto* f = new AltPressedOnce(qApp);
            qApp->installEventFilter(f);
            return f;
        }();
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
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || standingIn_ || event->spontaneous()) {
            return false;
        }
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!isLoneAlt(key) || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier)) {
            return false;
        }
        // Taken as overridden, so that the copied press itself is delivered
        // like any other key, but no further.
        event->accept();
        return true;
    }

private:
    using QObject::QObject;
    bool standingIn_ = false;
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
