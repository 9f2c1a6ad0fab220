// A click through the live main window, headless: the entries are set, the
// calculate button is clicked, and the click returns once the four result
// captions are written. Two full sets of entries take turns, so every click
// changes all four captions. The floor is writing four such captions into the
// same result fields and nothing else.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <string>

#include "bench/full_entries.hpp"
#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "calc/rechnen.hpp"
#include "display/ausgabe.hpp"
#include "support/offscreen.hpp"
#include "support/recording_boxes.hpp"
#include "ui/form1.hpp"
#include "ui/windows.hpp"

namespace {

using tarifolux::Entries;

using tarifolux::bench::fullEntries;

std::array<Entries, 2> entrySets() {
    return {fullEntries("12,50", "123"), fullEntries("25", "124")};
}

// The captions of a set, worked out by the core alone.
QStringList expectedCaptions(const Entries& entries) {
    tarifolux::Module1 record;
    tarifolux::testing::RecordingBoxes boxes;
    tarifolux::ResultTexts results;
    tarifolux::rechnen(entries, record, boxes);
    tarifolux::ausgabe(entries, record, results);
    return {QString::fromStdString(results.Label17), QString::fromStdString(results.Label18),
            QString::fromStdString(results.Label21), QString::fromStdString(results.Label23)};
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The main window over one fee record, its boxes recorded instead of shown.
class MainWindow {
public:
    MainWindow() {
        windows_.showWindow(tarifolux::Window::Form1);
        form_ = windows_.form1();
        QCoreApplication::processEvents();  // its first frame, outside the measurement
    }

    template <class T>
    T* child(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }

    std::array<QLabel*, 4> resultFields() const {
        return {child<QLabel>("Label17"), child<QLabel>("Label18"), child<QLabel>("Label21"),
                child<QLabel>("Label23")};
    }

    QStringList captions() const {
        QStringList captions;
        for (const QLabel* label : resultFields()) {
            captions << label->text();
        }
        return captions;
    }

    bool boxShown() const { return !boxes_.shown.empty(); }

private:
    tarifolux::Module1 record_;
    tarifolux::testing::RecordingBoxes boxes_;
    tarifolux::Windows windows_{record_, boxes_};
    tarifolux::Form1* form_ = nullptr;
};

// The controls a user fills in, and how a set of entries goes into them.
struct Controls {
    explicit Controls(const MainWindow& w)
        : Text1(w.child<QLineEdit>("Text1")),
          Text4(w.child<QLineEdit>("Text4")),
          Text2(w.child<QLineEdit>("Text2")),
          Combo2(w.child<QComboBox>("Combo2")),
          Combo1(w.child<QComboBox>("Combo1")),
          Command1(w.child<QPushButton>("Command1")) {
        for (const char* name : {"Check7", "Check1", "Check2", "Check3", "Check4", "Check5",
                                 "Check6", "Check11", "Check8", "Check9"}) {
            checks.push_back(w.child<QCheckBox>(name));
        }
    }

    // The same entries as QStrings, made once: a user types them, no code converts them.
    struct Set {
        QString Text1, Text4, Text2, Combo2, Combo1;
    };
    static Set set(const Entries& e) {
        return {text(e.Text1), text(e.Text4), text(e.Text2), text(e.Combo2), text(e.Combo1)};
    }

    // Every control was found by its name.
    bool complete() const {
        return Text1 && Text4 && Text2 && Combo2 && Combo1 && Command1 && !checks.contains(nullptr);
    }

    void fill(const Set& s) const {
        Text1->setText(s.Text1);
        Text4->setText(s.Text4);
        Combo2->setCurrentText(s.Combo2);
        Text2->setText(s.Text2);
        Combo1->setCurrentText(s.Combo1);
        for (QCheckBox* box : checks) {
            box->setChecked(true);
        }
    }

    QLineEdit* Text1;
    QLineEdit* Text4;
    QLineEdit* Text2;
    QComboBox* Combo2;
    QComboBox* Combo1;
    QPushButton* Command1;
    QList<QCheckBox*> checks;
};

void clickThroughWindow(benchmark::State& state) {
    const auto sets = entrySets();
    const std::array<Controls::Set, 2> typed{Controls::set(sets[0]), Controls::set(sets[1])};
    MainWindow window;
    const Controls controls(window);
    if (!controls.complete()) {
        state.SkipWithError("a control of the main window was not found by its name");
        return;
    }
    std::size_t turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        controls.fill(typed[turn]);
        controls.Command1->click();
    }
    if (window.boxShown() || window.captions() != expectedCaptions(sets[turn])) {
        state.SkipWithError("the window shows other results than expected");
    }
}
BENCHMARK(clickThroughWindow);

// The floor: the four result fields of the same window get their captions,
// which change with every turn, as a click writes them.
void captionsOnly(benchmark::State& state) {
    const auto sets = entrySets();
    const std::array<QStringList, 2> captions{expectedCaptions(sets[0]), expectedCaptions(sets[1])};
    MainWindow window;
    const auto fields = window.resultFields();
    if (std::find(fields.begin(), fields.end(), nullptr) != fields.end()) {
        state.SkipWithError("a result field of the main window was not found by its name");
        return;
    }
    std::size_t turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i]->setText(captions[turn][static_cast<qsizetype>(i)]);
        }
    }
    if (window.captions() != captions[turn]) {
        state.SkipWithError("the result fields show other captions than written");
    }
}
BENCHMARK(captionsOnly);

}  // namespace

int main(int argc, char* argv[]) {
    tarifolux::testing::useOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
