#pragma once

// The look both windows share: positions in twips, bold Arial, four colours,
// and the captions' web address.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace tarifolux {

inline const QString kWebAddress = QStringLiteral("www.tarifolux.example");

inline const QColor kWhite(255, 255, 255);
inline const QColor kEntryYellow(255, 255, 192);
inline const QColor kResultCyan(192, 255, 255);
inline const QColor kSelectionNavy(0, 0, 128);

// 15 twips make one pixel at 96 dots per inch; Qt scales these
// device-independent pixels on denser screens.
constexpr int twips(int value) {
    return (value * 2 + 15) / 30;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

// Paints a control's ground in one of the windows' own colours and, as the
// windows were laid out for black text, the text on it black: Window with
// WindowText, Base with Text, Button with ButtonText; on a Base ground, a
// selected text is white on navy. Any other role is just set. Whatever colour
// scheme the desktop has, the text reads on the ground.
void setGround(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

// A text in a box: a plain frame one pixel wide in the text colour. Qt draws
// such a frame rounded to whole device pixels from the field's origin, which
// at a fractional scale lies between two pixels, so a line can fall just
// outside the pixels the field covers and be lost. This field draws its frame
// over its own outermost pixels, whatever the scale.
class BoxedLabel : public QLabel {
public:
    explicit BoxedLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Bold Arial, or its metric twins where Arial is not installed.
QFont boldArial(double pointSize, bool underline = false);

// The application icon in its three images.
QIcon applicationIcon();

// Names a window and gives it its caption, the program's icon and a fixed
// border with minimise and close buttons but no maximise button.
void setUpWindow(QMainWindow& window, const char* name, const QString& caption);

// Fixes the window at the size of its menu bar and client area, and centres
// it on the screen; called once its controls are built.
void fixSizeAndCentre(QMainWindow& window);

// The window's one menu, "menue1", in the desktop's own font and colours,
// also when the desktop changes its colour scheme while the window is open.
// F10 and Alt alone reach it from the keyboard (see menu_bar_keys.hpp).
QMenu* addMenu(QMainWindow& window, const QString& caption);
QAction* addMenuItem(QMenu& menu, const char* name, const QString& caption);

}  // namespace tarifolux
