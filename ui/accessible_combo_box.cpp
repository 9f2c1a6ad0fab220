#include "ui/accessible_combo_box.hpp"

#include "ui/accessible_factory.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace tarifolux {

namespace {

// An editable combo box as a screen reader meets it: named by its accessible
// name, its text as its value; it opens its list when asked. Its children are
// its edit field, from the widget as for any other, and its list. The list
// opens in a window of its own, which is no child of the box's widget, but Qt
// gives the list the box as its accessible parent: the box has to count it
// among its children, or a screen reader takes the list for an object that
// is gone (Orca: "zombie") and says nothing of it.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == listIndex()) {
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child != nullptr && child->object() == combo()->view()) {
            return listIndex();
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return combo()->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = combo()->isEditable();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    // The list comes after the widget's own children.
    int listIndex() const { return QAccessibleWidget::childCount(); }
};

// When a combo box opens its list, Qt makes the box's item current, which
// tells screen readers of the focus on that item, and then gives the list the
// focus, which tells them of the focus on the list as a whole: a screen
// reader hears the last, a list with no item, and says nothing or "list".
// This filter tells of the focus on the current item once more after the list
// took the focus. Each move in the open list tells of its item, as before.
class ItemFocusAfterList : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* list = static_cast<QAbstractItemView*>(watched);
            QMetaObject::invokeMethod(list, [list] { tellCurrentItem(*list); },
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void tellCurrentItem(QAbstractItemView& list) {
        const QModelIndex current = list.currentIndex();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&list);
        if (!list.hasFocus() || !current.isValid() || node == nullptr ||
            node->tableInterface() == nullptr) {
            return;
        }
        QAccessibleInterface* item =
            node->tableInterface()->cellAt(current.row(), current.column());
        const int child = item == nullptr ? -1 : node->indexOfChild(item);
        if (child < 0) {
            return;
        }
        QAccessibleEvent focus(&list, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }
};

QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    auto* combo = askedFor<QComboBox>(className, object);
    return combo == nullptr ? nullptr : new AccessibleComboBox(combo);
}

}  // namespace

void nameComboBoxesForScreenReaders() {
    installAccessibleFactoryOnce<comboBoxFactory>();
}

void tellOpenedListItemToScreenReaders(QComboBox& combo) {
    QAbstractItemView* list = combo.view();
    list->installEventFilter(new ItemFocusAfterList(list));
}

}  // namespace tarifolux
