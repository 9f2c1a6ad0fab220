#pragma once

// The input and result window: three amount entries, two combo boxes, ten
// check boxes, the calculate button and four result fields. It computes
// nothing itself: loading it and pressing the button run the calculation pass
// and the display step over what its controls hold at that moment.

#include <QMainWindow>

#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "display/ausgabe.hpp"
#include "runtime/services.hpp"
#include "ui/show_window.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarifolux {

class Notice;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // The window borrows the fee record; it lives as long as the program.
    Form1(Module1& record, MessageBoxService& boxes, ShowWindowService& windows,
          QWidget* parent = nullptr);

    // What the controls hold now, as the calculation pass reads it.
    Entries entries() const;

private:
    void buildControls();
    void buildMenu();
    void orderTabStops();
    void nameForScreenReaders();

    void Form_Load();
    void Command1_Click();
    void menue11_Click();
    void menue12_Click();

    // Both events run the pass and then the display step over the entries
    // as they stand; nothing can change them in between, as the pass's boxes
    // are modal. The display step runs only if the window outlived the boxes.
    // calculate() and runPass() tell whether the pass ran without a box.
    bool calculate();
    bool runPass(const Entries& current);
    void showResults(const Entries& current);

    // After a pass the button started, a screen reader speaks the four
    // results with the words the window shows beside them, in reading order;
    // when the pass showed a box, the box is what it speaks.
    void tellResults();
    QString resultsInReadingOrder() const;

    Module1& record_;
    MessageBoxService& boxes_;
    ShowWindowService& windows_;
    ResultTexts results_;

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check7 = nullptr;
    QCheckBox* Check8 = nullptr;
    QCheckBox* Check9 = nullptr;
    QCheckBox* Check11 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label23 = nullptr;
    QPushButton* Command1 = nullptr;
    Notice* results_notice_ = nullptr;
};

}  // namespace tarifolux
