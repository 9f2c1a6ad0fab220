#include "ui/accessible_combo_box.hpp"

#include "ui/accessible_factory.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace tarifolux {

namespace {

// An editable combo box as a screen reader meets it: named by its accessible
// name, its text as its value; it opens its list when asked. Its children (the
// edit field) come from the widget, as for any other.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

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
};

QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    auto* combo = askedFor<QComboBox>(className, object);
    return combo == nullptr ? nullptr : new AccessibleComboBox(combo);
}

}  // namespace

void nameComboBoxesForScreenReaders() {
    installAccessibleFactoryOnce<comboBoxFactory>();
}

}  // namespace tarifolux
