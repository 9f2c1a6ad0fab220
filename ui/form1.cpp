#include "ui/form1.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <limits>
#include <utility>

#include "calc/rechnen.hpp"
#include "calc/tariffs.hpp"
#include "runtime/version.hpp"
#include "ui/accessible_combo_box.hpp"
#include "ui/accessible_line_edit.hpp"
#include "ui/look.hpp"
#include "ui/notice.hpp"
#include "ui/utf8.hpp"
#include "ui/normal_state.hpp"

namespace tarifolux {

namespace {

constexpr int kClientWidth = 9450;   // twips
constexpr int kClientHeight = 6705;  // twips
constexpr int kCheckBoxSize = 255;   // twips
constexpr int kOneLineHeight = 285;  // twips: the tallest static text of one line
constexpr int kFontRounding = 8;     // pixels

// Shows the pass's boxes for a window as long as the window exists. Each box
// runs an event loop of its own, in which the window may be deleted; the pass
// then goes on filling the fee record, but shows nothing more for a window
// that is gone.
class BoxesWhileOpen : public MessageBoxService {
public:
    BoxesWhileOpen(QWidget* window, MessageBoxService& boxes) : window_(window), boxes_(boxes) {}
    void msgBox(std::string_view prompt, std::string_view title) override {
        asked_ = true;
        if (window_) {
            boxes_.msgBox(prompt, title);
        }
    }
    // Whether the pass had a box to show.
    bool asked() const { return asked_; }

private:
    QPointer<QWidget> window_;
    MessageBoxService& boxes_;
    bool asked_ = false;
};

// Builds the controls of one window, each named as the program names it.
class Builder {
public:
    explicit Builder(QWidget* client) : client_(client) {}

    // A static text, left-aligned from the top, broken at blanks and clipped
    // at its box. The box is widened by the few pixels the font's rounding may
    // need, so that a caption the layout gives room for is never cut off or
    // pushed onto a line that cannot be seen.
    QLabel* staticText(const char* name, int left, int top, int width, int height,
                       const QString& caption, double points, bool underline = false) {
        auto* label = new QLabel(caption, client_);
        place(label, name, twipsRect(left, top, width, height), points, underline);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(height > kOneLineHeight);
        const auto fits = [label](int w) {
            return label->wordWrap() ? label->heightForWidth(w) <= label->height()
                                     : label->sizeHint().width() <= w;
        };
        for (int w = label->width(); w <= label->width() + kFontRounding; ++w) {
            if (fits(w)) {
                label->resize(w, label->height());
                break;
            }
        }
        return label;
    }

    // A result field: a bordered cyan box, its caption centred, empty until written.
    QLabel* resultField(const char* name, int left, int top, int width, int height) {
        auto* label = new BoxedLabel(client_);
        place(label, name, twipsRect(left, top, width, height), 12);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        setGround(*label, QPalette::Window, kResultCyan);
        return label;
    }

    QLineEdit* entry(const char* name, int left, int top, const QString& text, double points,
                     int maxLength) {
        auto* edit = new QLineEdit(text, client_);
        place(edit, name, twipsRect(left, top, 735, 330), points);
        edit->setMaxLength(maxLength);
        edit->setAlignment(Qt::AlignCenter);
        setGround(*edit, QPalette::Base, kEntryYellow);
        return edit;
    }

    // An editable drop-down box with a fixed list: typed text is never added
    // to the list, and nothing is completed while typing.
    QComboBox* comboBox(const char* name, int left, int top, int width, const QStringList& items,
                        const QString& text) {
        auto* combo = new QComboBox(client_);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(static_cast<int>(items.size()));
        combo->addItems(items);
        combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
        combo->setCurrentIndex(static_cast<int>(items.indexOf(text)));
        combo->setEditText(text);
        place(combo, name, twipsRect(left, top, width, 345), 9);
        setGround(*combo, QPalette::Base, kEntryYellow);
        return combo;
    }

    // The bare box, without a caption of its own.
    QCheckBox* checkBox(const char* name, int left, int top, double points = 9) {
        auto* box = new QCheckBox(client_);
        place(box, name, twipsRect(left, top, kCheckBoxSize, kCheckBoxSize), points);
        return box;
    }

    // A solid black line, 2 pixels thick.
    void line(const char* name, int x1, int y1, int x2, int y2) {
        auto* frame = new QFrame(client_);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFrameShadow(QFrame::Plain);
        frame->setLineWidth(2);
        setGround(*frame, QPalette::WindowText, Qt::black);
        if (y1 == y2) {
            frame->setFrameShape(QFrame::HLine);
            frame->setGeometry(twips(x1), twips(y1) - 1, twips(x2 - x1), 2);
        } else {
            frame->setFrameShape(QFrame::VLine);
            frame->setGeometry(twips(x1) - 1, twips(y1), 2, twips(y2 - y1));
        }
    }

private:
    void place(QWidget* widget, const char* name, const QRect& geometry, double points,
               bool underline = false) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(geometry);
        widget->setFont(boldArial(points, underline));
    }

    QWidget* client_;
};

QStringList pictureItems() {
    QStringList items;
    for (const PictureOption& option : kPictureOptions) {
        items << fromUtf8(option.text);
    }
    return items;
}

QStringList shippingItems() {
    QStringList items;
    for (std::string_view item : kShippingItems) {
        items << fromUtf8(item);
    }
    return items;
}

}  // namespace

Form1::Form1(Module1& record, MessageBoxService& boxes, ShowWindowService& windows, QWidget* parent)
    : QMainWindow(parent), record_(record), boxes_(boxes), windows_(windows) {
    setUpWindow(*this, "Form1",
                QStringLiteral("tarifolux von   ") + kWebAddress + QStringLiteral("   V") +
                    fromUtf8(kVersion));
    setFont(boldArial(8.25));

    nameComboBoxesForScreenReaders();
    readLineEditsWholeForScreenReaders();
    buildControls();
    buildMenu();
    orderTabStops();
    nameForScreenReaders();

    fixSizeAndCentre(*this);
    keepNormalState(*this);
    Text1->setFocus();

    Form_Load();
}

void Form1::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    client->setAutoFillBackground(true);
    setGround(*client, QPalette::Window, kWhite);
    // The check boxes are white boxes with a black tick on the white ground.
    setGround(*client, QPalette::Base, kWhite);
    setCentralWidget(client);
    Builder b(client);

    b.staticText("Label9", 240, 120, 6855, 255,
                 QStringLiteral("Achtung! Ausgenommen Automobile, Motorräder, Boote und Flugzeuge "
                                "(ver)kauf"),
                 9);

    // Left column: insertion fee and options.
    b.staticText("Label31", 240, 555, 2650, 280, QStringLiteral("ebay - Einstellgebühren:"), 11.25,
                 true);
    auto* label1 = b.staticText("Label1", 240, 1000, 1215, 255, QStringLiteral("Startpreis:"), 9);
    Text1 = b.entry("Text1", 1990, 1000, QStringLiteral("1"), 8.25, kText1MaxLength);
    b.line("Line1", 240, 1560, 2720, 1560);
    b.staticText("Label2", 240, 1680, 1335, 255, QStringLiteral("Zusatzoptionen"), 9);
    auto* label15 =
        b.staticText("Label15", 240, 2040, 1215, 255, QStringLiteral("Sofortkauf?!"), 9);
    Text4 = b.entry("Text4", 1990, 2040, QStringLiteral("0"), 8.25, kText4MaxLength);
    Combo2 = b.comboBox("Combo2", 1320, 2520, 1425, pictureItems(), QStringLiteral("Gratisbild"));
    auto* label14 =
        b.staticText("Label14", 240, 3000, 2055, 255, QStringLiteral("zwei Kategorien"), 9);
    Check7 = b.checkBox("Check7", 2520, 3000);
    auto* label4 = b.staticText("Label4", 240, 3360, 2055, 255, QStringLiteral("Fettdruck"), 9);
    Check1 = b.checkBox("Check1", 2520, 3360);
    auto* label5 =
        b.staticText("Label5", 240, 3720, 2055, 255, QStringLiteral("Kategorie-Top-Angebote"), 9);
    Check2 = b.checkBox("Check2", 2520, 3720);
    auto* label7 = b.staticText("Label7", 240, 4080, 2055, 255, QStringLiteral("Highlight"), 9);
    Check4 = b.checkBox("Check4", 2520, 4080);
    auto* label3 = b.staticText("Label3", 240, 4440, 2055, 255, QStringLiteral("Galerie"), 9);
    Check5 = b.checkBox("Check5", 2520, 4440);
    auto* label8 = b.staticText("Label8", 240, 4800, 2055, 255, QStringLiteral("Top-Galerie"), 9);
    Check6 = b.checkBox("Check6", 2520, 4800);
    auto* label6 = b.staticText("Label6", 240, 5160, 2055, 255, QStringLiteral("Top-Angebote"), 9);
    Check3 = b.checkBox("Check3", 2520, 5160);
    auto* label30 =
        b.staticText("Label30", 240, 5520, 2055, 255, QStringLiteral("Startzeitplanung"), 9);
    Check11 = b.checkBox("Check11", 2520, 5520, 8.25);
    b.line("Line4", 240, 6000, 2720, 6000);
    b.staticText("Label10", 240, 6280, 1695, 255, QStringLiteral("Einst.gebühren="), 9);
    Label17 = b.resultField("Label17", 1650, 6240, 1095, 330);

    b.line("Line2", 3000, 600, 3000, 5880);

    // Middle column: highest bid and commission.
    auto* label11 = b.staticText("Label11", 3240, 960, 1335, 255, QStringLiteral("Höchstgebot"), 9);
    Text2 = b.entry("Text2", 4920, 960, QStringLiteral("0"), 9, kText2MaxLength);
    b.staticText("Label12", 3240, 1485, 1575, 735,
                 QStringLiteral("ebay - Provision=   (resultiert aus dem Höchstgebot)"), 9);
    Label18 = b.resultField("Label18", 4920, 1440, 1095, 330);
    b.line("Line6", 3240, 2280, 6000, 2280);

    b.line("Line5", 6240, 600, 6240, 3500);

    // Right column: shipping, the selectable sum and the amount to transfer.
    b.staticText("Label16", 6480, 555, 1695, 285, QStringLiteral("Summe aus:"), 12, true);
    Combo1 = b.comboBox("Combo1", 6480, 1000, 2775, shippingItems(), fromUtf8(kShippingPrompt));
    auto* label25 = b.staticText("Label25", 6480, 1560, 2055, 255,
                                 QStringLiteral("plus Einstellgebühren?!"), 9);
    Check8 = b.checkBox("Check8", 9000, 1560);
    auto* label26 =
        b.staticText("Label26", 6480, 1920, 1695, 255, QStringLiteral("plus Provision?!"), 9);
    Check9 = b.checkBox("Check9", 9000, 1920);
    QLabel* equals = b.staticText("Label24", 7560, 2340, 375, 285, QStringLiteral("="), 18);
    equals->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label21 = b.resultField("Label21", 8145, 2400, 1095, 330);
    b.staticText("Label22", 6480, 3045, 1695, 255, QStringLiteral("Soll-Überweisung="), 9);
    Label23 = b.resultField("Label23", 8145, 3000, 1095, 330);

    // Each control has the static text of its row as its buddy, which is what
    // a screen reader reads as its name. No caption holds an ampersand, so no
    // access key comes with it.
    const std::pair<QLabel*, QWidget*> rows[] = {
        {label1, Text1},   {label15, Text4},   {label14, Check7}, {label4, Check1},
        {label5, Check2},  {label6, Check3},   {label7, Check4},  {label3, Check5},
        {label8, Check6},  {label30, Check11}, {label11, Text2},  {label25, Check8},
        {label26, Check9},
    };
    for (const auto& [label, control] : rows) {
        label->setBuddy(control);
    }

    Command1 = new QPushButton(QStringLiteral("klick, zum Berechnen!"), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(4080, 4200, 4335, 1815));
    Command1->setFont(boldArial(9));
    // Enter presses the button when it has the focus; it is no default button,
    // so Enter in an entry does not.
    Command1->setAutoDefault(true);
    Command1->setDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    // Outside the client area, which holds only what the window shows.
    results_notice_ = new Notice(this);
    results_notice_->setObjectName(QStringLiteral("Ergebnisse"));
}

void Form1::buildMenu() {
    QMenu* menue1 = addMenu(*this, QStringLiteral("Hilfe"));
    connect(addMenuItem(*menue1, "menue11", QStringLiteral("zur Hilfeseite")), &QAction::triggered,
            this, &Form1::menue11_Click);
    connect(addMenuItem(*menue1, "menue12", QStringLiteral("Ende")), &QAction::triggered, this,
            &Form1::menue12_Click);
}

void Form1::orderTabStops() {
    // Check3 stands lower on the window but comes right after Check2.
    QWidget* const order[] = {Text1,  Text4,  Combo2,  Check7, Check1, Check2, Check3, Check4,
                              Check5, Check6, Check11, Text2,  Combo1, Check8, Check9, Command1};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void Form1::nameForScreenReaders() {
    // The static texts of the rows name their controls (see buildControls).
    // The two combo boxes have no static text of their own. The focus goes
    // to the box, its edit field or its list, which opens apart: all three
    // are named, and the box is announced by its name, not by its text.
    for (const auto& [combo, name] : {std::pair{Combo2, QStringLiteral("Bilder")},
                                      std::pair{Combo1, QStringLiteral("Versand")}}) {
        combo->setAccessibleName(name);
        combo->lineEdit()->setAccessibleName(name);
        combo->view()->setAccessibleName(name);
    }
    // A result field is read by its caption and described by the text beside it.
    Label17->setAccessibleDescription(QStringLiteral("Einst.gebühren="));
    Label18->setAccessibleDescription(QStringLiteral("ebay - Provision="));
    Label21->setAccessibleDescription(QStringLiteral("Summe aus:"));
    Label23->setAccessibleDescription(QStringLiteral("Soll-Überweisung="));
}

Entries Form1::entries() const {
    Entries e;
    e.Text1 = Text1->text().toStdString();
    e.Text4 = Text4->text().toStdString();
    e.Combo2 = Combo2->currentText().toStdString();
    e.Text2 = Text2->text().toStdString();
    e.Combo1 = Combo1->currentText().toStdString();
    e.Check7 = Check7->isChecked();
    e.Check1 = Check1->isChecked();
    e.Check2 = Check2->isChecked();
    e.Check3 = Check3->isChecked();
    e.Check4 = Check4->isChecked();
    e.Check5 = Check5->isChecked();
    e.Check6 = Check6->isChecked();
    e.Check11 = Check11->isChecked();
    e.Check8 = Check8->isChecked();
    e.Check9 = Check9->isChecked();
    return e;
}

void Form1::Form_Load() {
    calculate();
}

void Form1::Command1_Click() {
    const QPointer<Form1> alive(this);
    if (calculate() && alive) {
        tellResults();
    }
}

bool Form1::calculate() {
    // A box of the pass waits for its OK in an event loop of its own, in which
    // this window may be closed and deleted: the display step then has no
    // window to write into.
    const QPointer<Form1> alive(this);
    const Entries current = entries();
    const bool quiet = runPass(current);
    if (alive) {
        showResults(current);
    }
    return quiet;
}

QString Form1::resultsInReadingOrder() const {
    QStringList lines;
    for (const QLabel* field : {Label17, Label18, Label21, Label23}) {
        lines << field->accessibleDescription() + QLatin1Char(' ') + field->text();
    }
    return lines.join(QLatin1Char('\n'));
}

void Form1::tellResults() {
    results_notice_->tell(resultsInReadingOrder());
}

void Form1::menue11_Click() {
    windows_.showWindow(Window::Form2);
}

void Form1::menue12_Click() {
    close();
}

bool Form1::runPass(const Entries& current) {
    BoxesWhileOpen boxes(this, boxes_);
    rechnen(current, record_, boxes);
    return !boxes.asked();
}

void Form1::showResults(const Entries& current) {
    ausgabe(current, record_, results_);
    Label17->setText(fromUtf8(results_.Label17));
    Label18->setText(fromUtf8(results_.Label18));
    Label21->setText(fromUtf8(results_.Label21));
    Label23->setText(fromUtf8(results_.Label23));
}

}  // namespace tarifolux
