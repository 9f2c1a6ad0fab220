#include "ui/form2.hpp"

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>

#include "ui/hilfetext.hpp"
#include "ui/look.hpp"
#include "ui/windows.hpp"

namespace tarifolux {

namespace {
constexpr int kClientWidth = 7830;   // twips
constexpr int kClientHeight = 6810;  // twips
}  // namespace

Form2::Form2(ShowWindowService& windows, QWidget* parent) : QMainWindow(parent), windows_(windows) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("hilfe für die tarifolux von   ") + kWebAddress);
    setWindowIcon(applicationIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(boldArial(9));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kResultCyan);
    palette.setColor(QPalette::Base, kResultCyan);
    setPalette(palette);

    // The text box fills the client area, so its whole scroll bar can be reached.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Hilfe"));
    Text1->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setWordWrapMode(QTextOption::WordWrap);
    const std::string_view text = hilfetext();
    Text1->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    Text1->moveCursor(QTextCursor::Start);
    setCentralWidget(Text1);

    // The menu keeps the desktop's own font and colours.
    menuBar()->setFont(QFont());
    QPalette menuColours = QGuiApplication::palette();
    menuColours.setColor(QPalette::Window, menuColours.color(QPalette::Window));
    menuBar()->setPalette(menuColours);
    QMenu* menue1 = menuBar()->addMenu(QStringLiteral("Eingabe"));
    menue1->setObjectName(QStringLiteral("menue1"));
    QAction* menue11 = menue1->addAction(QStringLiteral("zur Eingabe"));
    menue11->setObjectName(QStringLiteral("menue11"));
    connect(menue11, &QAction::triggered, this, &Form2::menue11_Click);
    QAction* menue12 = menue1->addAction(QStringLiteral("Ende"));
    menue12->setObjectName(QStringLiteral("menue12"));
    connect(menue12, &QAction::triggered, this, &Form2::menue12_Click);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    Text1->setFocus();
}

void Form2::menue11_Click() {
    windows_.showWindow(Window::Form1);
}

void Form2::menue12_Click() {
    close();
}

}  // namespace tarifolux
