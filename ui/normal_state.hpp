#pragma once

class QWidget;

namespace tarifolux {

// Keeps a fixed-size window in its normal state: a maximised or full-screen
// state that the window system grants anyway is given back at once.
void keepNormalState(QWidget& window);

}  // namespace tarifolux
