#include "ui/form2.hpp"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTextEdit>

#include "ui/hilfetext.hpp"
#include "ui/look.hpp"
#include "ui/utf8.hpp"
#include "ui/normal_state.hpp"

namespace tarifolux {

namespace {
constexpr int kClientWidth = 7830;   // twips
constexpr int kClientHeight = 6810;  // twips
}  // namespace

Form2::Form2(ShowWindowService& windows, QWidget* parent) : QMainWindow(parent), windows_(windows) {
    setUpWindow(*this, "Form2", QStringLiteral("hilfe für die tarifolux von   ") + kWebAddress);
    setFont(boldArial(9));
    setGround(*this, QPalette::Window, kResultCyan);
    setGround(*this, QPalette::Base, kResultCyan);

    // The text box fills the client area, so its whole scroll bar can be reached.
    // It holds plain text, laid out as a whole document: each of its lines
    // then has its own place on the screen, also for a screen reader that
    // reads the text by where its lines stand.
    Text1 = new QTextEdit(this);
    Text1->setAcceptRichText(false);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Hilfe"));
    Text1->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QTextEdit::WidgetWidth);
    Text1->setWordWrapMode(QTextOption::WordWrap);
    Text1->setPlainText(fromUtf8(hilfetext()));
    // The scroll bar's arrows and the mouse wheel move the text by whole
    // lines, as a plain text box does.
    Text1->verticalScrollBar()->setSingleStep(Text1->fontMetrics().lineSpacing());
    Text1->moveCursor(QTextCursor::Start);
    setCentralWidget(Text1);

    QMenu* menue1 = addMenu(*this, QStringLiteral("Eingabe"));
    connect(addMenuItem(*menue1, "menue11", QStringLiteral("zur Eingabe")), &QAction::triggered,
            this, &Form2::menue11_Click);
    connect(addMenuItem(*menue1, "menue12", QStringLiteral("Ende")), &QAction::triggered, this,
            &Form2::menue12_Click);

    fixSizeAndCentre(*this);
    keepNormalState(*this);
    Text1->setFocus();
}

void Form2::menue11_Click() {
    windows_.showWindow(Window::Form1);
}

void Form2::menue12_Click() {
    close();
}

}  // namespace tarifolux
