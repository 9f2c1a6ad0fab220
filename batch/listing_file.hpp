#pragma once

// A file of listings: each line computed as a newly opened main window
// computes it, and written out again with the results appended.

#include <cstddef>
#include <string_view>

#include "batch/columns.hpp"
#include "batch/csv.hpp"

namespace tarifolux::batch {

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
    // The file is not UTF-8, and how it is read: once, before the columns.
    virtual void encoding(std::string_view /*message*/) {}
};

// The exit statuses of tarifolux-rechner.
inline constexpr int kComputed = 0;    // every listing computed
inline constexpr int kUnreadable = 1;  // a listing could not be read
inline constexpr int kWrongUse = 2;    // the file cannot be used, or the command line is wrong

struct RunSummary {
    std::size_t listings = 0;    // every line after the header, read or not
    std::size_t unreadable = 0;  // of these, the ones that could not be read
    bool usable = true;          // false: no header, or a header that cannot be used
    bool complete = true;        // false: the input ended inside a quoted field

    // kComputed, kUnreadable, or kWrongUse for a file that cannot be used.
    int exitStatus() const;
};

// Reads listings from `in` and writes them with their results to `out`, in
// the encoding of `in` (UTF-8, Windows-1252 or UTF-16). Stops at the first
// exception of a source or sink, which it passes on.
RunSummary runListings(ByteSource& in, ByteSink& out, Report& report);

}  // namespace tarifolux::batch
