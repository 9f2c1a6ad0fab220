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

// The column an entry of `typed` is read from.
std::string_view columnOf(const Entries& typed, const std::string* entry) {
    const auto columns = readColumns();
    const auto column = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
        return c.text && &(typed.*c.text) == entry;
    });
    return column == columns.end() ? std::string_view() : column->name;
}

// Writes down the second line of each box instead of showing it. Where it is
// given the typed entries and a list, it notes each entry the pass took as 0
// without a word, and names the entry whose wrong character brought a box.
class BoxLines : public MessageBoxService {
public:
    explicit BoxLines(ListingResult& result, const Entries* typed = nullptr,
                      std::vector<const std::string*>* takenAsZero = nullptr)
        : result_(result), typed_(typed), takenAsZero_(takenAsZero) {}

    void msgBox(std::string_view prompt, std::string_view /*title*/) override {
        // A carriage return breaks the prompt's lines; the first is always "Stopp ...".
        const auto lineBreak = prompt.find('\r');
        const std::string_view second =
            lineBreak == std::string_view::npos ? prompt : prompt.substr(lineBreak + 1);
        ++result_.boxes;
        if (wrong_ && typed_) {
            texts::appendMessage(result_.meldung,
                                 texts::namingTheField(trimmed(second), columnOf(*typed_, wrong_),
                                                       *wrong_));
        } else {
            texts::appendMessage(result_.meldung, trimmed(second));
        }
        wrong_ = nullptr;
    }

    void takenAsZero(const std::string& entry) override {
        if (takenAsZero_) {
            takenAsZero_->push_back(&entry);
        }
    }

    void wrongCharacter(const std::string& entry) override { wrong_ = &entry; }

private:
    ListingResult& result_;
    const Entries* typed_;
    std::vector<const std::string*>* takenAsZero_;
    const std::string* wrong_ = nullptr;
};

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
        const std::string_view column = columnOf(typed, entry);
        texts::appendMessage(result.meldung, entry == &typed.Combo2
                                                 ? texts::notInTheList(column, *entry)
                                                 : texts::notAnAmount(column, *entry));
    }
}

void FreshWindow::compute(const Entries& typed, ListingResult& result, Module1& record,
                          std::vector<const std::string*>* takenAsZero) const {
    record = opened_;
    result.meldung = openedResult_.meldung;
    result.boxes = openedResult_.boxes;
    BoxLines boxes(result, takenAsZero ? &typed : nullptr, takenAsZero);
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
