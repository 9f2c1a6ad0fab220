#include "ui/qt_message_boxes.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "ui/utf8.hpp"

namespace tarifolux {

void QtMessageBoxes::msgBox(std::string_view prompt, std::string_view title) {
    QString text = fromUtf8(prompt);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The box stands over the active window, which may be closed and deleted
    // while the box waits for its OK, and takes the box with it. So the box
    // lives on the heap and is deleted here only when its window has not
    // deleted it already.
    const QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::NoIcon, fromUtf8(title), text, QMessageBox::Ok, QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box.data();
}

}  // namespace tarifolux
