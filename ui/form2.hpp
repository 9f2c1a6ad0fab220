#pragma once

// The help window: a long text of usage notes and version history in an
// editable, scrolling text box. What the user types into it is kept while the
// window is open and lost when it closes.

#include <QMainWindow>

#include "ui/show_window.hpp"

class QPlainTextEdit;

namespace tarifolux {

class Form2 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form2(ShowWindowService& windows, QWidget* parent = nullptr);

private:
    void menue11_Click();
    void menue12_Click();

    ShowWindowService& windows_;
    QPlainTextEdit* Text1 = nullptr;
};

}  // namespace tarifolux
