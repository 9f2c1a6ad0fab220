#pragma once

#include <QPointer>

#include "calc/module1.hpp"
#include "runtime/services.hpp"
#include "ui/show_window.hpp"

namespace tarifolux {

class Form1;
class Form2;

// The program's two windows, one of each at most. A closed window is gone
// with its entries; showing it again builds it anew from its initial values,
// and the main window then runs a new pass. The fee record outlives them all.
class Windows : public ShowWindowService {
public:
    Windows(Module1& record, MessageBoxService& boxes);
    ~Windows() override;

    void showWindow(Window window) override;

    // The open window of its kind, or nothing when it is closed: also while
    // a closed window waits for its deferred delete.
    Form1* form1() const;
    Form2* form2() const;

private:
    Module1& record_;
    MessageBoxService& boxes_;
    QPointer<Form1> form1_;
    QPointer<Form2> form2_;
};

}  // namespace tarifolux
