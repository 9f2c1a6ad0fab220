#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

namespace tarifolux::testing {

// Looks every few milliseconds for the application's modal message box while
// a test waits in one, and hands each box it finds to the test, once. The
// looking is a timer the watcher owns, so it ends when the watcher does:
// never after the test that made it, whether or not a box ever came.
class ModalBoxWatcher {
public:
    explicit ModalBoxWatcher(std::function<void(QMessageBox&)> onBox) : onBox_(std::move(onBox)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }
    ModalBoxWatcher(const ModalBoxWatcher&) = delete;
    ModalBoxWatcher& operator=(const ModalBoxWatcher&) = delete;

    int boxesSeen() const { return seen_; }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == last_) {
            return;
        }
        last_ = box;
        ++seen_;
        onBox_(*box);
    }

    std::function<void(QMessageBox&)> onBox_;
    QTimer timer_;
    QPointer<QMessageBox> last_;
    int seen_ = 0;
};

}  // namespace tarifolux::testing
