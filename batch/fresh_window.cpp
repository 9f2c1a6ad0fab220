#include "batch/fresh_window.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "batch/columns.hpp"
#include "batch/texts.hpp"
#include "calc/rechnen.hpp"
#include "display/erloes.hpp"
#include "runtime/services.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch {

namespace {

// Writes down the second line of each box instead of showing it, and, where
// it is given a list, each entry the pass took as 0 without a word.
class BoxLines : public MessageBoxService {
public:
    explicit BoxLines(ListingResult& result, std::vector<const std::string*>* takenAsZero = nullptr)
        : result_(result), takenAsZero_(takenAsZero) {}

    void msgBox(std::string_view prompt, std::string_view /*title*/) override {
        // A carriage return breaks the prompt's lines; the first is always "Stopp ...".
        const auto lineBreak = prompt.find('\r');
        const std::string_view second =
            lineBreak == std::string_view::npos ? prompt : prompt.substr(lineBreak + 1);
        ++result_.boxes;
        texts::appendMessage(result_.meldung, trimmed(second));
    }

    void takenAsZero(const std::string& entry) override {
        if (takenAsZero_) {
            takenAsZero_->push_back(&entry);
        }
    }

private:
    ListingResult& result_;
    std::vector<const std::string*>* takenAsZero_;
};

// The column an entry of `typed` is read from.
std::string_view columnOf(const Entries& typed, const std::string* entry) {
    const auto columns = readColumns();
    const auto column = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
        return c.text && &(typed.*c.text) == entry;
    });
    return column == columns.end() ? std::string_view() : column->name;
}

}  // namespace

FreshWindow::FreshWindow() {
    const Entries initial;
    BoxLines boxes(openedResult_);
    rechnen(initial, opened_, boxes);
    ausgabe(initial, opened_, openedResult_.texts);
}

void FreshWindow::calculate(const Entries& typed, ListingResult& result) const {
    Module1 record;
    compute(typed, result, record, nullptr);
}

void FreshWindow::calculate(const Entries& typed, ListingResult& result, Module1& record) const {
    compute(typed, result, record, nullptr);
}

void FreshWindow::computeListing(const Entries& typed, ListingResult& result) const {
    Module1 record;
    std::vector<const std::string*> takenAsZero;
    compute(typed, result, record, &takenAsZero);
    for (const std::string* entry : takenAsZero) {
        texts::appendMessage(result.meldung, texts::notAnAmount(columnOf(typed, entry), *entry));
    }
}

void FreshWindow::compute(const Entries& typed, ListingResult& result, Module1& record,
                          std::vector<const std::string*>* takenAsZero) const {
    record = opened_;
    result.meldung = openedResult_.meldung;
    result.boxes = openedResult_.boxes;
    BoxLines boxes(result, takenAsZero);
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

void unreadable(std::string_view message, ListingResult& result) {
    result.texts = ResultTexts{};
    result.meldung = std::string(message);
    result.boxes = 0;
    result.erloes.reset();
    result.mindestgebot.reset();
}

}  // namespace tarifolux::batch
