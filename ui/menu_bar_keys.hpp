#pragma once

class QMainWindow;

namespace tarifolux {

// Lets the keyboard reach the window's menu bar as on the desktops these
// windows come from: F10, or Alt pressed and released alone, puts the focus
// on the menu bar with its first menu marked; the arrow keys, Return and
// Escape then work as in any Qt menu bar. No menu gains an access key and no
// item a shortcut. Called once the window has its menu bar.
//
// Works around two things of Qt 6.4's menu bar on Linux: it does not answer
// F10, and with a screen reader on the accessibility bus the copy of an Alt
// press that Qt delivers after the real one takes the focus off the menu bar
// again (so this filters every key event of the application, see the .cpp).
// The tests BareWindow.QtStillNeedsAnF10ShortcutForTheMenuBar and
// BareWindow.QtStillNeedsTheFilterOfCopiedAltPresses
// (tests/qt_workarounds_test.cpp) fail once the Qt built with needs either
// no more.
void reachMenuBarByKeyboard(QMainWindow& window);

}  // namespace tarifolux
