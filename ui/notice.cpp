#include "ui/notice.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tarifolux {

namespace {

QAccessibleInterface* noticeFactory(const QString& className, QObject* object) {
    auto* notice = qobject_cast<Notice*>(object);
    if (notice == nullptr || className != QLatin1String(Notice::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(notice, QAccessible::Notification);
}

}  // namespace

Notice::Notice(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(noticeFactory);
        return true;
    }();
    static_cast<void>(installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Notice::tell(const QString& text) {
    setAccessibleName(text);
    if (isHidden()) {
        show();  // Qt tells the accessibility bus itself
    } else {
        // Shown again. The widget stays as it is: hiding and showing even an
        // empty widget costs Qt memory that it keeps.
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    emit told(text);
}

}  // namespace tarifolux
