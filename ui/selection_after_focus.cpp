#include "ui/selection_after_focus.hpp"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace tarifolux {

namespace {

// The reasons for which Qt's line edit selects its text when it gets the focus.
bool selectsOnFocus(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// The entry whose text the focus coming to this widget selects: a line edit's
// own, or the edit field of an editable combo box, which gets the focus
// through its box.
QLineEdit* entryTakingFocus(QObject* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(widget);
}

class SelectAfterFocusIsTold : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn ||
            !selectsOnFocus(static_cast<QFocusEvent*>(event)->reason())) {
            return false;
        }
        QLineEdit* entry = entryTakingFocus(watched);
        if (entry == nullptr || !entry->inputMask().isEmpty() || entry->hasSelectedText()) {
            return false;
        }
        // The widget takes the focus as for any other reason, which selects
        // nothing; Qt then tells screen readers of the focus. The selection
        // comes after, as a queued call, and only if the focus stayed.
        auto* widget = static_cast<QWidget*>(watched);
        QFocusEvent unselecting(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(widget, &unselecting);
        QMetaObject::invokeMethod(
            widget,
            [widget, field = QPointer<QLineEdit>(entry)] {
                if (field && widget->hasFocus() && !field->hasSelectedText()) {
                    field->selectAll();
                }
            },
            Qt::QueuedConnection);
        return true;
    }
};

}  // namespace

void selectEntriesAfterTheFocusIsTold() {
    static QPointer<SelectAfterFocusIsTold> filter;
    if (filter == nullptr) {
        filter = new SelectAfterFocusIsTold(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace tarifolux
