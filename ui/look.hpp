#pragma once

// The look both windows share: positions in twips, bold Arial, three colours,
// and the captions' web address.

#include <QColor>
#include <QFont>
#include <QIcon>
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

// 15 twips make one pixel at 96 dots per inch; Qt scales these
// device-independent pixels on denser screens.
constexpr int twips(int value) {
    return (value * 2 + 15) / 30;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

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

// The window's one menu, "menue1", in the desktop's own font and colours.
QMenu* addMenu(QMainWindow& window, const QString& caption);
QAction* addMenuItem(QMenu& menu, const char* name, const QString& caption);

}  // namespace tarifolux
