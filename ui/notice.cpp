#include "ui/notice.hpp"

#include "ui/accessible_factory.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tarifolux {

namespace {

QAccessibleInterface* noticeFactory(const QString& className, QObject* object) {
    auto* notice = askedFor<Notice>(className, object);
    return notice == nullptr ? nullptr : new QAccessibleWidget(notice, QAccessible::Notification);
}

}  // namespace

Notice::Notice(QWidget* parent) : QWidget(parent) {
    installAccessibleFactoryOnce<noticeFactory>();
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
