#pragma once

// A file of listings: each line computed as a newly opened main window
// computes it, and written out again with the results appended.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "batch/csv.hpp"
#include "calc/entries.hpp"

namespace tarifolux::batch {

// A column the program reads, and the entry of the window it is typed into:
// a text entry (with the most characters the window takes, negative for any)
// or a check box.
struct Column {
    std::string_view name;
    std::string Entries::*text = nullptr;
    int maxLength = -1;
    bool Entries::*check = nullptr;
};

// The columns read, in the order of the window's rows.
std::span<const Column> readColumns();

// The columns appended to every listing. All but Mindestgebot describe the
// listing's own highest bid; Mindestgebot holds the bid for its target.
inline constexpr std::array<std::string_view, 7> kResultColumns{
    "Einst.gebühren", "Provision", "Summe", "Soll-Überweisung", "Erlös", "Meldung", "Mindestgebot"};

// The spellings of a check-box field, in any case, blanks around them ignored.
inline constexpr std::array<std::string_view, 5> kTicked{"1", "x", "ja", "wahr", "true"};
inline constexpr std::array<std::string_view, 5> kClear{"", "0", "nein", "falsch", "false"};

// How a run tells what it meets. Every text is German and a whole sentence
// without the file's name, which the caller adds.
class Report {
public:
    virtual ~Report() = default;
    // Which columns are read, passed through and missing: once, after the header.
    virtual void columns(std::string_view message) = 0;
    // A listing that could not be read, by the line it starts on.
    virtual void listing(long line, std::string_view message) = 0;
    // The file cannot be used at all.
    virtual void file(std::string_view message) = 0;
};

struct RunSummary {
    std::size_t listings = 0;    // every line after the header, read or not
    std::size_t unreadable = 0;  // of these, the ones that could not be read
    bool usable = true;          // false: no header, or a header that cannot be used
    bool complete = true;        // false: the input ended inside a quoted field

    // 0: every listing computed; 1: a listing could not be read; 2: the file
    // cannot be used.
    int exitStatus() const;
};

// Reads listings from `in` and writes them with their results to `out`. Stops
// at the first exception of a source or sink, which it passes on.
RunSummary runListings(ByteSource& in, ByteSink& out, Report& report);

}  // namespace tarifolux::batch
