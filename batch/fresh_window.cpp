#include "batch/fresh_window.hpp"

#include "calc/rechnen.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch {

void BoxLines::msgBox(std::string_view prompt, std::string_view /*title*/) {
    // A carriage return breaks the prompt's lines; the first is always "Stopp ...".
    const auto lineBreak = prompt.find('\r');
    const std::string_view second =
        lineBreak == std::string_view::npos ? prompt : prompt.substr(lineBreak + 1);
    if (result_.boxes++ > 0) {
        result_.meldung += " / ";
    }
    result_.meldung += trimmed(second);
}

FreshWindow::FreshWindow() {
    const Entries initial;
    BoxLines boxes(openedResult_);
    rechnen(initial, opened_, boxes);
    ausgabe(initial, opened_, openedResult_.texts);
}

void FreshWindow::calculate(const Entries& typed, ListingResult& result) const {
    Module1 record;
    calculate(typed, result, record);
}

void FreshWindow::calculate(const Entries& typed, ListingResult& result, Module1& record) const {
    record = opened_;
    result.meldung = openedResult_.meldung;
    result.boxes = openedResult_.boxes;
    BoxLines boxes(result);
    rechnen(typed, record, boxes);

    // The display step may end before it writes every caption; the captions
    // it did not reach keep what the opening pass wrote.
    result.texts = openedResult_.texts;
    const bool complete = ausgabe(typed, record, result.texts);
    result.complete = complete;
    result.mindestgebot.reset();
    result.erloes.reset();
    if (complete && result.boxes == 0) {
        result.erloes = erloes(record, result.texts.Label23);
    }
}

}  // namespace tarifolux::batch
