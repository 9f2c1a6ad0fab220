#include "ui/qt_message_boxes.hpp"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "calc/messages.hpp"
#include "support/modal_box_watcher.hpp"

namespace tarifolux {
namespace {

// What the real box looked like while it was open.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    Qt::WindowModality modality = Qt::NonModal;
    QStringList buttons;
};

TEST(QtMessageBoxes, ShowsAModalBoxWithTwoLinesTitleUpsAndOneOkButton) {
    QtMessageBoxes boxes;
    SeenBox seen;
    // Reads the open box, then presses its OK button.
    testing::ModalBoxWatcher watcher([&seen](QMessageBox& box) {
        seen.seen = true;
        seen.title = box.windowTitle();
        seen.text = box.text();
        seen.icon = box.icon();
        seen.modality = box.windowModality();
        for (QAbstractButton* button : box.buttons()) {
            seen.buttons << button->text();
        }
        box.button(QMessageBox::Ok)->click();
    });
    m_sgbox(boxes);  // returns once the box is closed
    EXPECT_EQ(watcher.boxesSeen(), 1);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "UPS");
    EXPECT_EQ(seen.text, "   Stopp ...  \n   mindestens ein Zeichen ist falsch   ");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.buttons.size(), 1);
}

}  // namespace
}  // namespace tarifolux
