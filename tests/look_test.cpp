// What a person sees of the two windows, judged from their pictures: every
// framed control shows its whole frame and nothing is cut at the window's
// edge, at whatever scale the program runs (CTest runs this program at several
// values of QT_SCALE_FACTOR), and every text reads on its ground whatever
// palette the desktop hands the program.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/under_wine.hpp"
#include "support/window_fixture.hpp"

namespace tarifolux {
namespace {

using testing::child;

// The largest difference of one colour channel.
int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A window's picture, in device pixels.
QImage picture(QWidget* window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a control lies in its window's picture: every device pixel the
// control's logical pixels touch.
QRect deviceRect(QWidget* control, QWidget* window, double ratio) {
    const QRect logical(control->mapTo(window, QPoint(0, 0)), control->size());
    const int left = static_cast<int>(std::floor(logical.left() * ratio));
    const int top = static_cast<int>(std::floor(logical.top() * ratio));
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio)) - 1;
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The commonest colour in part of a picture: the ground it is painted on.
QRgb ground(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// ---------------------------------------------------------------------------
// Frames

// The framed controls of the main window: the result fields and the entries.
const char* const kFramed[] = {"Label17", "Label18", "Label21", "Label23",
                               "Text1",   "Text4",   "Text2"};

enum Side { kTop, kBottom, kLeft, kRight };
const char* const kSideNames[] = {"top", "bottom", "left", "right"};

// Whether one side of a control shows a frame line: at each point along the
// side, away from the corners, the device pixels of the control's outermost
// logical pixel must hold a pixel that stands out both from the ground inside
// the control and from the ground around it.
bool showsFrame(const QImage& image, const QRect& box, Side side, QRgb inside, QRgb outside,
                double ratio) {
    const int band = static_cast<int>(std::ceil(ratio)) + 1;
    const int corner = static_cast<int>(std::ceil(4 * ratio));
    const bool across = side == kTop || side == kBottom;
    const int from = (across ? box.left() : box.top()) + corner;
    const int to = (across ? box.right() : box.bottom()) - corner;
    for (int along = from; along <= to; ++along) {
        bool found = false;
        for (int depth = 0; depth < band && !found; ++depth) {
            QPoint p;
            switch (side) {
                case kTop:
                    p = {along, box.top() + depth};
                    break;
                case kBottom:
                    p = {along, box.bottom() - depth};
                    break;
                case kLeft:
                    p = {box.left() + depth, along};
                    break;
                case kRight:
                    p = {box.right() - depth, along};
                    break;
            }
            if (!image.rect().contains(p)) {
                continue;
            }
            const QRgb pixel = image.pixel(p);
            found = distance(pixel, inside) >= 48 && distance(pixel, outside) >= 48;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

class Look : public testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        form = windows.form1();
        ASSERT_NE(form, nullptr);
    }
    Form1* form = nullptr;
};

TEST_F(Look, EveryResultFieldAndEntryShowsItsFrameOnAllFourSides) {
    const QImage image = picture(form);
    const double ratio = form->devicePixelRatioF();
    if (testing::underWine() && ratio != std::floor(ratio)) {
        GTEST_SKIP() << "under Wine the windowsvista style draws the entries' frames with Wine's "
                        "theming, which loses frame lines at fractional scales; Windows' own "
                        "drawing at "
                     << ratio << " was not seen";
    }
    const QRgb client = ground(image, deviceRect(form->centralWidget(), form, ratio));
    std::ostringstream missing;
    for (const char* name : kFramed) {
        QWidget* control = child<QWidget>(form, name);
        ASSERT_NE(control, nullptr);
        const QRect box = deviceRect(control, form, ratio);
        const QRgb inside = ground(image, box);
        for (Side side : {kTop, kBottom, kLeft, kRight}) {
            if (!showsFrame(image, box, side, inside, client, ratio)) {
                missing << ' ' << name << ':' << kSideNames[side];
            }
        }
    }
    EXPECT_EQ(missing.str(), "") << "frame lines missing at scale " << ratio;
}

TEST_F(Look, NoControlIsCutAtTheWindowsEdge) {
    const QImage image = picture(form);
    const double ratio = form->devicePixelRatioF();
    EXPECT_EQ(image.size(), (QSizeF(form->size()) * ratio).toSize());
    QWidget* client = form->centralWidget();
    const QRect clientBox(client->mapTo(form, QPoint(0, 0)), client->size());
    EXPECT_TRUE(form->rect().contains(clientBox));
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect box(control->mapTo(form, QPoint(0, 0)), control->size());
        EXPECT_TRUE(clientBox.contains(box)) << control->objectName().toStdString();
        EXPECT_TRUE(image.rect().contains(deviceRect(control, form, ratio)))
            << control->objectName().toStdString();
    }
}

// ---------------------------------------------------------------------------
// Colours

// Palettes a desktop may hand the program.
QPalette lightPalette() {
    return QApplication::style()->standardPalette();
}

// A scheme of one text colour on its grounds; the shades of the button's
// bevel follow from its colour.
QPalette paletteOf(QColor text, QColor window, QColor base, QColor button, QColor buttonText,
                   QColor highlight, QColor highlightedText) {
    QPalette p(text, button, button.lighter(150), button.darker(150), button.darker(120), text,
               text, base, window);
    p.setColor(QPalette::ButtonText, buttonText);
    p.setColor(QPalette::PlaceholderText, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    return p;
}

// Near-white text on dark grey grounds, as a dark desktop scheme gives it:
// the colours of the scheme the screenshots are taken under.
QPalette darkPalette() {
    const QSettings scheme(QStringLiteral(TARIFOLUX_DARK_SCHEME), QSettings::IniFormat);
    const auto colour = [&scheme](const char* group, const char* role) {
        const QStringList rgb =
            scheme.value(QStringLiteral("Colors:%1/%2").arg(QLatin1String(group), QLatin1String(role)))
                .toStringList();
        EXPECT_EQ(rgb.size(), 3) << TARIFOLUX_DARK_SCHEME << ": no " << group << ' ' << role;
        return rgb.size() == 3 ? QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()) : QColor();
    };
    return paletteOf(colour("Window", "ForegroundNormal"), colour("Window", "BackgroundNormal"),
                     colour("View", "BackgroundNormal"), colour("Button", "BackgroundNormal"),
                     colour("Button", "ForegroundNormal"), colour("Selection", "BackgroundNormal"),
                     colour("Selection", "ForegroundNormal"));
}

// White and yellow on black.
QPalette highContrastPalette() {
    return paletteOf(Qt::white, Qt::black, Qt::black, Qt::black, QColor(255, 255, 0),
                     QColor(26, 235, 255), Qt::black);
}

struct Scheme {
    const char* name;
    QPalette (*palette)();
    friend void PrintTo(const Scheme& scheme, std::ostream* os) { *os << scheme.name; }
};

// A control that bears a text, and how to take its text away and give it
// back; a menu bar's items cannot be emptied without the bar changing, so
// its text is taken against its commonest colour instead.
struct TextBearer {
    std::string name;
    QWidget* control;
    std::function<void(bool)> show;
};

// The contrast of a text with its ground, from a picture with the text and one
// without: the pixels that differ are the text's, and its most contrasting
// pixel is taken against the ground under it.
double textContrast(const QImage& with, const QImage& without, const QRect& area) {
    double best = 1;  // a text that leaves no trace is one with its ground
    const QRect inside = area.intersected(with.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                best = std::max(best, contrast(with.pixel(x, y), without.pixel(x, y)));
            }
        }
    }
    return best;
}

// The contrast of the most contrasting pixel of an area with the area's
// commonest colour.
double strongestAgainstGround(const QImage& image, const QRect& area) {
    const QRgb base = ground(image, area);
    double best = 1;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            best = std::max(best, contrast(image.pixel(x, y), base));
        }
    }
    return best;
}

// A scheme, and whether the program starts under it or the desktop turns to
// it while both windows are open.
using SchemeCase = std::tuple<Scheme, bool>;

// Under Wine the windowsvista style draws the button and the menu bars as
// Wine's own theming does, not as Windows' visual styles do, and takes no
// colours from a palette set while it runs: what these look like under a dark
// or high-contrast desktop on Windows cannot be seen there.
constexpr const char* kWineThemes =
    "under Wine the windowsvista style draws the button and the menu bars with Wine's theming, "
    "not Windows' visual styles: their colours under another palette are Windows' to show";

class Colours : public testing::WindowFixture, public ::testing::WithParamInterface<SchemeCase> {
protected:
    void SetUp() override {
        saved = QApplication::palette();
        if (atStart()) {
            QApplication::setPalette(scheme().palette());
        }
        WindowFixture::SetUp();
        child<QAction>(windows.form1(), "menue11")->trigger();
        settle();
        ASSERT_NE(windows.form2(), nullptr);
        if (!atStart()) {
            QApplication::setPalette(scheme().palette());
            settle();
        }
    }
    void TearDown() override { QApplication::setPalette(saved); }

    static const Scheme& scheme() { return std::get<0>(GetParam()); }
    static bool atStart() { return std::get<1>(GetParam()); }

    template <class T>
    void add(QWidget* window, const char* name, QString (T::*get)() const,
             void (T::*set)(const QString&)) {
        T* control = child<T>(window, name);
        ASSERT_NE(control, nullptr);
        const QString text = (control->*get)();
        bearers.push_back({name, control, [control, text, set](bool on) {
                               (control->*set)(on ? text : QString());
                           }});
    }

    // The lowest contrast of any text of one window with its ground, and
    // each text below the least.
    double lowest(QWidget* window, std::ostringstream& poor) {
        const double ratio = window->devicePixelRatioF();
        const QImage with = picture(window);
        for (auto& b : bearers) {
            if (b.show) {
                b.show(false);
            }
        }
        const QImage without = picture(window);
        for (auto& b : bearers) {
            if (b.show) {
                b.show(true);
            }
        }
        double least = 1e9;
        for (const auto& b : bearers) {
            EXPECT_NE(b.control, nullptr) << b.name;
            if (!b.control) {
                continue;
            }
            const QRect area = deviceRect(b.control, window, ratio);
            const double c =
                b.show ? textContrast(with, without, area) : strongestAgainstGround(with, area);
            least = std::min(least, c);
            if (c < 4.5) {
                poor << ' ' << b.name << '=' << c;
            }
            // Each text's figure, for a look at the margins.
            if (std::getenv("TARIFOLUX_CONTRASTS")) {
                std::cout << "  " << b.name << ' ' << c << '\n';
            }
        }
        bearers.clear();
        return least;
    }

    QPalette saved;
    std::vector<TextBearer> bearers;
};

TEST_P(Colours, EveryTextOfTheMainWindowReadsOnItsGround) {
    if (testing::underWine() && std::string_view(scheme().name) != "light") {
        GTEST_SKIP() << kWineThemes;
    }
    QMainWindow* form = windows.form1();
    for (QLabel* label : form->centralWidget()->findChildren<QLabel*>()) {
        add<QLabel>(form, label->objectName().toLatin1().constData(), &QLabel::text,
                    &QLabel::setText);
    }
    for (const char* name : {"Text1", "Text4", "Text2"}) {
        add<QLineEdit>(form, name, &QLineEdit::text, &QLineEdit::setText);
    }
    for (const char* name : {"Combo2", "Combo1"}) {
        add<QComboBox>(form, name, &QComboBox::currentText, &QComboBox::setEditText);
    }
    add<QPushButton>(form, "Command1", &QPushButton::text, &QPushButton::setText);
    bearers.push_back({"menu bar", form->findChild<QMenuBar*>(), nullptr});
    ASSERT_GE(bearers.size(), 30u);

    std::ostringstream poor;
    const double least = lowest(form, poor);
    std::cout << "[ contrast ] " << scheme().name << " main window: lowest " << least << '\n';
    EXPECT_EQ(poor.str(), "") << "texts below 4.5:1 under the " << scheme().name << " palette";
}

TEST_P(Colours, TheHelpTextAndMenuReadOnTheirGround) {
    if (testing::underWine() && std::string_view(scheme().name) != "light") {
        GTEST_SKIP() << kWineThemes;
    }
    QWidget* help = windows.form2();
    add<QTextEdit>(help, "Text1", &QTextEdit::toPlainText, &QTextEdit::setPlainText);
    // The text alone: its scroll bar changes with it.
    bearers.back().control = help->findChild<QTextEdit*>("Text1")->viewport();
    bearers.push_back({"menu bar", help->findChild<QMenuBar*>(), nullptr});

    std::ostringstream poor;
    const double least = lowest(help, poor);
    std::cout << "[ contrast ] " << scheme().name << " help window: lowest " << least << '\n';
    EXPECT_EQ(poor.str(), "") << "texts below 4.5:1 under the " << scheme().name << " palette";
}

// What the windows do not colour themselves follows the desktop whole.
TEST_P(Colours, MenuBarsTakeTheDesktopsColours) {
    if (testing::underWine()) {
        GTEST_SKIP() << kWineThemes;
    }
    const QColor window = scheme().palette().color(QPalette::Window);
    for (QWidget* w :
         {static_cast<QWidget*>(windows.form1()), static_cast<QWidget*>(windows.form2())}) {
        auto* bar = w->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        const QImage image = picture(w);
        const QRgb barGround = ground(image, deviceRect(bar, w, w->devicePixelRatioF()));
        EXPECT_EQ(QColor(barGround).name(), window.name()) << w->objectName().toStdString();
        auto* button = w->findChild<QPushButton*>();
        if (button) {
            EXPECT_EQ(button->palette().color(QPalette::ButtonText).name(),
                      scheme().palette().color(QPalette::ButtonText).name());
        }
    }
}

// The check boxes look as they do on the white ground under a light scheme.
TEST_P(Colours, CheckBoxesKeepTheirLookOnTheWhiteGround) {
    QWidget* form = windows.form1();
    auto* box = child<QCheckBox>(form, "Check1");
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
    const QImage now = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QApplication::setPalette(lightPalette());
    settle();
    const QImage light = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(now, light) << scheme().name;
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, Colours,
    ::testing::Combine(::testing::Values(Scheme{"light", lightPalette}, Scheme{"dark", darkPalette},
                                         Scheme{"highContrast", highContrastPalette}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "AtStart" : "WhileRunning");
    });

}  // namespace
}  // namespace tarifolux
