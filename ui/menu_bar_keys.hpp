#pragma once

class QMainWindow;

namespace tarifolux {

// Lets the keyboard reach the window's menu bar as on the desktops these
// windows come from: F10, or Alt pressed and released alone, puts the focus
// on the menu bar with its first menu marked; the arrow keys, Return and
// Escape then work as in any Qt menu bar. No menu gains an access key and no
// item a shortcut. Called once the window has its menu bar.
void reachMenuBarByKeyboard(QMainWindow& window);

}  // namespace tarifolux
