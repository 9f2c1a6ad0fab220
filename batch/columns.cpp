/*
 * Holds the two fixed tables of tarifolux-rechner and turns one field into a window entry.
 * readColumns and resultColumns hand the arrays out as spans, so callers walk them in their order.
 * Each read column carries a pointer to a member of Entries, through which typeIn stores either a
 * text or a check state. Each result column pairs a label with a function that takes its text from
 * a ListingResult, and labelled joins the two for one listing.
 */
#include "batch/columns.hpp"

#include <algorithm>

#include "batch/texts.hpp"
#include "runtime/cents.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch {

namespace {

using K = FieldKind;

// Rows keep the window's order; only Amount columns carry a length limit, and the Target column
// points at no entry at all.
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

// An empty text when the result holds no Erlös, so that column's field stays empty.
std::string erloesText(const ListingResult& result) {
    return result.erloes ? centsToText(*result.erloes) : std::string();
}

std::string mindestgebotText(const ListingResult& result) {
    return result.mindestgebot ? centsToText(*result.mindestgebot) : std::string();
}

// Kept apart from kResults so meldungColumn and mindestgebotColumn can return them; alwaysShown is
// false, so for one listing these lines appear only when their text is not empty.
constexpr ResultColumn kMeldung{
    "Meldung", "Meldung=", [](const ListingResult& r) { return r.meldung; }, false};
constexpr ResultColumn kMindestgebot{"Mindestgebot", "Mindestgebot=", mindestgebotText, false};

constexpr std::array<ResultColumn, 7> kResults{{
    {"Einst.gebühren", "Einst.gebühren=", [](const ListingResult& r) { return r.texts.Label17; }},
    {"Provision", "ebay - Provision=", [](const ListingResult& r) { return r.texts.Label18; }},
    {"Summe", "Summe=", [](const ListingResult& r) { return r.texts.Label21; }},
    {"Soll-Überweisung",
     "Soll-Überweisung=", [](const ListingResult& r) { return r.texts.Label23; }},
    {"Erlös", "Erlös=", erloesText},
    kMeldung,
    kMindestgebot,
}};

// Folds the field first, so " JA " becomes "ja" and counts as ticked; a word in neither list gives
// no state, which typeIn turns into a message.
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

const ResultColumn& meldungColumn() {
    return kMeldung;
}

const ResultColumn& mindestgebotColumn() {
    return kMindestgebot;
}

std::string labelled(const ResultColumn& column, const ListingResult& result) {
    std::string line(column.label);
    line += column.text(result);
    line += '\n';
    return line;
}

// Only the blanks and tabs around the name are dropped; those inside it are kept.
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

// Any message is returned before the entry is written, so a refused field leaves its entry
// unchanged.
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
    // Counted in UTF-16 code units, and a maxLength that is negative allows any length.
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

}  // namespace tarifolux::batch
