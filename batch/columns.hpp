#pragma once

// The one table of what tarifolux-rechner reads and writes: each column it
// reads, with the option that gives it for one listing and the entry of the
// window it is typed into; each column it appends, with its label for one
// listing and where its text comes from. Everything else (the header's
// names, the options, the help's checks) follows these two tables.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/listing_result.hpp"
#include "calc/entries.hpp"

namespace tarifolux::batch {

// How a column's field reaches the window.
enum class FieldKind {
    Amount,    // an amount entry: the text as typed, at most maxLength characters
    Pictures,  // the picture list: the text as typed, any length
    Shipping,  // the shipping list: the text as typed, any length
    Check,     // a check box: a word for ticked or clear
    Target,    // no entry: the target Erlös, for which the Mindestgebot is sought
};

struct Column {
    std::string_view name;    // in the header line
    std::string_view option;  // for one listing on the command line
    FieldKind kind;
    std::string Entries::*text = nullptr;  // the entry, unless a check box
    bool Entries::*check = nullptr;        // the check box
    int maxLength = -1;                    // the most characters the entry takes; negative for any
};

// The columns read, in the order of the window's rows.
std::span<const Column> readColumns();

// A column appended to every listing.
struct ResultColumn {
    std::string_view name;   // in the header line
    std::string_view label;  // one listing: the text before its result
    std::string (*text)(const ListingResult& result);
    bool alwaysShown = true;  // one listing: shown even when empty
};

// The columns appended, in their order.
std::span<const ResultColumn> resultColumns();
// Two of them: the listing's messages, and its Mindestgebot.
const ResultColumn& meldungColumn();
const ResultColumn& mindestgebotColumn();

// One listing's line of a column: its label, its text, a line break.
std::string labelled(const ResultColumn& column, const ListingResult& result);

// The spellings of a check-box field, in any case, blanks around them ignored.
inline constexpr std::array<std::string_view, 5> kTicked{"1", "x", "ja", "wahr", "true"};
inline constexpr std::array<std::string_view, 5> kClear{"", "0", "nein", "falsch", "false"};

// A header name or a check-box word as it is compared: blanks around it
// dropped, letters in lower case, the German capitals with umlauts too.
std::string foldedName(std::string_view name);

// Types one field into the entries as the column says; a German message
// when it cannot be typed in as it stands (no valid UTF-8, longer than the
// entry takes, neither ticked nor clear).
std::optional<std::string> typeIn(const Column& column, std::string_view field, Entries& entries);

}  // namespace tarifolux::batch
