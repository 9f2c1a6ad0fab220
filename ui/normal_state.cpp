#include "ui/normal_state.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace tarifolux {

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches the window's state. A window system may grant the maximised or the
// full-screen state though the window cannot change its size: the title bar
// a Wayland client draws for itself has a maximise button whatever the
// window's flags say, and a compositor's shortcuts maximise any window.
class NormalStateGuard : public QObject {
public:
    explicit NormalStateGuard(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            (window_.windowState() & kLargeStates)) {
            backToNormal();
        }
        return false;
    }

private:
    void backToNormal() {
        const Qt::WindowStates normal = window_.windowState() & ~kLargeStates;
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            window_.setWindowState(normal);
            return;
        }
        // A Wayland compositor ends the connection as soon as a maximised
        // surface shows a frame of any other size than the one it granted,
        // and the fixed-size window has just agreed to the state. Asking to
        // leave it is not enough: the window would show a frame before the
        // compositor's answer comes. Unmapping it now shows no frame; mapped
        // again, the window starts anew in its normal state at its own size,
        // with its controls and what they hold untouched.
        window_.hide();
        window_.setWindowState(normal);
        window_.show();
    }

    QWidget& window_;
};

}  // namespace

void keepNormalState(QWidget& window) {
    new NormalStateGuard(window);
}

}  // namespace tarifolux
