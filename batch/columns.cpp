#include "batch/columns.hpp"

#include <algorithm>

#include "batch/mindestgebot.hpp"
#include "batch/texts.hpp"
#include "calc/scan.hpp"
#include "calc/tariffs.hpp"
#include "runtime/amount.hpp"
#include "runtime/cents.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch {

namespace {

using K = FieldKind;

constexpr std::array<Column, 16> kColumns{{
    {"Startpreis", "--startpreis", K::Amount, &Entries::Text1, nullptr, kText1MaxLength},
    {"Sofortkauf", "--sofortkauf", K::Amount, &Entries::Text4, nullptr, kText4MaxLength},
    {"Bilder", "--bilder", K::Pictures, &Entries::Combo2},
    {"zwei Kategorien", "--zwei-kategorien", K::Check, nullptr, &Entries::Check7},
    {"Fettdruck", "--fettdruck", K::Check, nullptr, &Entries::Check1},
    {"Kategorie-Top-Angebote", "--kategorie-top-angebote", K::Check, nullptr, &Entries::Check2},
    {"Highlight", "--highlight", K::Check, nullptr, &Entries::Check4},
    {"Galerie", "--galerie", K::Check, nullptr, &Entries::Check5},
    {"Top-Galerie", "--top-galerie", K::Check, nullptr, &Entries::Check6},
    {"Top-Angebote", "--top-angebote", K::Check, nullptr, &Entries::Check3},
    {"Startzeitplanung", "--startzeitplanung", K::Check, nullptr, &Entries::Check11},
    {"Höchstgebot", "--hoechstgebot", K::Amount, &Entries::Text2, nullptr, kText2MaxLength},
    {"Versand", "--versand", K::Shipping, &Entries::Combo1},
    {"plus Einstellgebühren", "--plus-einstellgebuehren", K::Check, nullptr, &Entries::Check8},
    {"plus Provision", "--plus-provision", K::Check, nullptr, &Entries::Check9},
    {"Ziel-Erlös", "--ziel-erloes", K::Target},
}};

std::string erloesText(const ListingResult& result) {
    return result.erloes ? centsToText(*result.erloes) : std::string();
}

std::string mindestgebotText(const ListingResult& result) {
    return result.mindestgebot ? centsToText(*result.mindestgebot) : std::string();
}

constexpr std::array<ResultColumn, 7> kResults{{
    {"Einst.gebühren", "Einst.gebühren=", [](const ListingResult& r) { return r.texts.Label17; }},
    {"Provision", "ebay - Provision=", [](const ListingResult& r) { return r.texts.Label18; }},
    {"Summe", "Summe=", [](const ListingResult& r) { return r.texts.Label21; }},
    {"Soll-Überweisung",
     "Soll-Überweisung=", [](const ListingResult& r) { return r.texts.Label23; }},
    {"Erlös", "Erlös=", erloesText},
    {"Meldung", "Meldung=", [](const ListingResult& r) { return r.meldung; }, false},
    {"Mindestgebot", "Mindestgebot=", mindestgebotText, false},
}};

std::string_view nameOf(std::string Entries::*entry) {
    for (const Column& column : kColumns) {
        if (column.text == entry) {
            return column.name;
        }
    }
    return {};
}

void addMessage(ListingResult& result, std::string_view message) {
    if (!result.meldung.empty()) {
        result.meldung += texts::kJoin;
    }
    result.meldung += message;
}

// Whether the shipping text is one the window reads as meant without a word:
// empty or blank, an item of the list or its prompt, or a text whose part
// after the last "=" (the whole text without one) holds a digit, which the
// window either reads as one amount or answers with its box.
bool shippingAsMeant(std::string_view text) {
    if (trimmed(text, " \t").empty() || text == kShippingPrompt ||
        std::find(kShippingItems.begin(), kShippingItems.end(), text) != kShippingItems.end()) {
        return true;
    }
    if (const auto equals = text.rfind('='); equals != std::string_view::npos) {
        text.remove_prefix(equals + 1);
    }
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a text of digits and commas is, at a glance, one amount: a digit,
// at most one comma, and too short to overflow. Saves the conversion for the
// texts nearly every listing holds; any other text is left to it.
bool plainlyAnAmount(std::string_view text) {
    return text.size() <= 30 && std::count(text.begin(), text.end(), ',') <= 1 &&
           std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The notes for the amounts the window's pass reads as 0 without a word. The
// pass reads the three amount entries in the order start price, buy-it-now
// price, highest bid, and ends at the first whose characters its scan
// refuses, with a box; it reads the shipping text last.
void addNotes(const Entries& entries, ListingResult& result) {
    for (std::string Entries::*entry : {&Entries::Text1, &Entries::Text4, &Entries::Text2}) {
        const std::string& text = entries.*entry;
        if (!amountScanAccepts(text)) {
            return;  // the box "mindestens ein Zeichen ist falsch" says it
        }
        if (!text.empty() && !plainlyAnAmount(text) && !textToAmount(text)) {
            addMessage(result, texts::notAnAmount(nameOf(entry), text));
        }
    }
    if (!shippingAsMeant(entries.Combo1)) {
        addMessage(result, texts::notAnAmount(nameOf(&Entries::Combo1), entries.Combo1));
    }
}

std::optional<bool> checkState(std::string_view field) {
    const std::string word = foldedName(field);
    if (std::find(kTicked.begin(), kTicked.end(), word) != kTicked.end()) {
        return true;
    }
    if (std::find(kClear.begin(), kClear.end(), word) != kClear.end()) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

std::span<const Column> readColumns() {
    return kColumns;
}

std::span<const ResultColumn> resultColumns() {
    return kResults;
}

std::string foldedName(std::string_view name) {
    std::string folded(trimmed(name, " \t"));
    for (std::size_t i = 0; i < folded.size(); ++i) {
        char& c = folded[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c == '\xC3' && i + 1 < folded.size()) {
            char& next = folded[i + 1];
            if (next == '\x84' || next == '\x96' || next == '\x9C') {  // Ä Ö Ü
                next = static_cast<char>(next + 0x20);                 // ä ö ü
            }
            ++i;
        }
    }
    return folded;
}

std::optional<std::string> typeIn(const Column& column, std::string_view field, Entries& entries) {
    if (column.kind == FieldKind::Target) {
        return std::nullopt;  // read by the search, not typed into the window
    }
    if (column.kind == FieldKind::Check) {
        const auto state = checkState(field);
        if (!state) {
            return texts::neitherTickedNorClear(column.name, field);
        }
        entries.*(column.check) = *state;
        return std::nullopt;
    }
    const auto length = utf16Length(field);
    if (!length) {
        return texts::noValidUtf8(column.name);
    }
    // The window never holds more: what a file holds beyond it is not cut
    // off, as the window would compute from a text nobody typed.
    if (column.maxLength >= 0 && *length > static_cast<std::size_t>(column.maxLength)) {
        return texts::tooLong(column.name, field, *length, column.maxLength);
    }
    (entries.*(column.text)).assign(field);
    return std::nullopt;
}

void computeListing(const FreshWindow& window, const Entries& entries, ListingResult& result) {
    window.calculate(entries, result);
    addNotes(entries, result);
}

void unreadable(std::string_view message, ListingResult& result) {
    result.texts = ResultTexts{};
    result.meldung = std::string(message);
    result.boxes = 0;
    result.erloes.reset();
    result.mindestgebot.reset();
}

}  // namespace tarifolux::batch
