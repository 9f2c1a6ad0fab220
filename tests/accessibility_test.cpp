#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <functional>

#include "support/window_fixture.hpp"

namespace tarifolux {
namespace {

using testing::child;

// What a screen reader learns of a control that takes the focus.
struct Spoken {
    const char* control;
    QAccessible::Role role;
    const char* name;
    const char* labelledBy;  // the static text named as its label, if any
    friend void PrintTo(const Spoken& s, std::ostream* os) { *os << s.control; }
};

class ScreenReader : public testing::WindowFixture, public ::testing::WithParamInterface<Spoken> {};

TEST_P(ScreenReader, NamesEveryFocusableControlByItsRow) {
    const Spoken& s = GetParam();
    QWidget* control = child<QWidget>(windows.form1(), s.control);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus);
    // The focus event names the control itself, an editable combo box too
    // (not its edit field): that is what a screen reader announces.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), s.role);
    EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(s.name));

    const auto labels = spoken->relations(QAccessible::Label);
    if (s.labelledBy == nullptr) {
        EXPECT_TRUE(labels.isEmpty());
    } else {
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->object()->objectName(), s.labelledBy);
        // The caption is unchanged: the buddy brings no access key.
        EXPECT_EQ(static_cast<QLabel*>(labels.first().first->object())->text(),
                  QString::fromUtf8(s.name));
    }

    // A combo box carries its name itself, for its parts too, and its text is
    // read as its value.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        EXPECT_EQ(combo->accessibleName(), QString::fromUtf8(s.name));
        EXPECT_EQ(spoken->text(QAccessible::Value), combo->currentText());
        EXPECT_FALSE(spoken->text(QAccessible::Value).isEmpty());
        for (int i = 0; i < spoken->childCount(); ++i) {
            EXPECT_EQ(spoken->child(i)->text(QAccessible::Name), QString::fromUtf8(s.name))
                << "part " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ScreenReader,
    ::testing::Values(Spoken{"Text1", QAccessible::EditableText, "Startpreis:", "Label1"},
                      Spoken{"Text4", QAccessible::EditableText, "Sofortkauf?!", "Label15"},
                      Spoken{"Combo2", QAccessible::ComboBox, "Bilder", nullptr},
                      Spoken{"Check7", QAccessible::CheckBox, "zwei Kategorien", "Label14"},
                      Spoken{"Check1", QAccessible::CheckBox, "Fettdruck", "Label4"},
                      Spoken{"Check2", QAccessible::CheckBox, "Kategorie-Top-Angebote", "Label5"},
                      Spoken{"Check3", QAccessible::CheckBox, "Top-Angebote", "Label6"},
                      Spoken{"Check4", QAccessible::CheckBox, "Highlight", "Label7"},
                      Spoken{"Check5", QAccessible::CheckBox, "Galerie", "Label3"},
                      Spoken{"Check6", QAccessible::CheckBox, "Top-Galerie", "Label8"},
                      Spoken{"Check11", QAccessible::CheckBox, "Startzeitplanung", "Label30"},
                      Spoken{"Text2", QAccessible::EditableText, "Höchstgebot", "Label11"},
                      Spoken{"Combo1", QAccessible::ComboBox, "Versand", nullptr},
                      Spoken{"Check8", QAccessible::CheckBox, "plus Einstellgebühren?!", "Label25"},
                      Spoken{"Check9", QAccessible::CheckBox, "plus Provision?!", "Label26"},
                      Spoken{"Command1", QAccessible::Button, "klick, zum Berechnen!", nullptr}),
    [](const ::testing::TestParamInfo<Spoken>& info) { return std::string(info.param.control); });

// The names and descriptions a screen reader speaks, control by control.
class AccessibleNames : public testing::WindowFixture {};

TEST_F(AccessibleNames, ResultFieldsAreReadByTheirCaptionAndDescribedByTheTextBeside) {
    const std::pair<const char*, const char*> fields[] = {{"Label17", "Einst.gebühren="},
                                                          {"Label18", "ebay - Provision="},
                                                          {"Label21", "Summe aus:"},
                                                          {"Label23", "Soll-Überweisung="}};
    for (const auto& [name, description] : fields) {
        auto* label = child<QLabel>(windows.form1(), name);
        ASSERT_NE(label, nullptr);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), label->text()) << name;
        EXPECT_FALSE(label->text().isEmpty()) << name;
        EXPECT_EQ(spoken->text(QAccessible::Description), QString::fromUtf8(description)) << name;
    }
}

TEST_F(AccessibleNames, HelpTextIsNamedHilfe) {
    child<QAction>(windows.form1(), "menue11")->trigger();
    QWidget* text = child<QWidget>(windows.form2(), "Text1");
    ASSERT_NE(text, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::EditableText);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Hilfe");
}

// Every control in the accessible tree of the main window that can take the
// focus has a name.
TEST_F(AccessibleNames, NoFocusableControlIsNameless) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(windows.form1());
    ASSERT_NE(window, nullptr);
    int focusable = 0;
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* kid = node->child(i);
            if (kid == nullptr) {
                continue;
            }
            if (kid->state().focusable && kid->role() != QAccessible::MenuBar) {
                ++focusable;
                EXPECT_FALSE(kid->text(QAccessible::Name).isEmpty())
                    << kid->object()->metaObject()->className() << " "
                    << kid->object()->objectName().toStdString() << " role " << kid->role();
            }
            visit(kid);
        }
    };
    visit(window);
    EXPECT_GE(focusable, 16);
}

}  // namespace
}  // namespace tarifolux
