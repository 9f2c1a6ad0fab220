#pragma once

// The look both windows share: positions in twips, bold Arial, three colours,
// and the captions' web address.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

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

}  // namespace tarifolux
