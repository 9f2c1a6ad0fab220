#pragma once

// What the windows' own accessible interfaces share: how a factory knows the
// widgets it is for, and how it is installed.

#include <QAccessible>
#include <QObject>
#include <QString>

namespace tarifolux {

// The object as a Widget when the factory is asked for exactly that class.
// Qt asks a factory for each class of an object in turn, from its own class
// up; a factory that answers only for Widget's own name leaves the classes
// built on it to their own interfaces.
template <class Widget>
Widget* askedFor(const QString& className, QObject* object) {
    if (className != QLatin1String(Widget::staticMetaObject.className())) {
        return nullptr;
    }
    return qobject_cast<Widget*>(object);
}

// Installs the factory the first time; calling it again does nothing.
template <QAccessible::InterfaceFactory factory>
void installAccessibleFactoryOnce() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    static_cast<void>(installed);
}

}  // namespace tarifolux
