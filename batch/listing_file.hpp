#pragma once

// A file of listings: each line computed as a newly opened main window
// computes it, and written out again with the results appended.

#include <cstddef>
#include <optional>
#include <string_view>

#include "batch/columns.hpp"
#include "batch/csv.hpp"
#include "batch/encodings.hpp"

namespace tarifolux::batch {

// How a run tells what it meets. Every text is German and a whole sentence
// without the file's name, which the caller adds.
class Report {
public:
    virtual ~Report() = default;
    // Which columns are read, passed through, replaced and missing: once, after the header.
    virtual void columns(std::string_view message) = 0;
    // A listing that could not be read, by the row a spreadsheet shows it in
    // and the line of the file it starts on.
    virtual void listing(long row, long line, std::string_view message) = 0;
    // The file cannot be used at all.
    virtual void file(std::string_view message) = 0;
    // How a file that is not plain UTF-8 with one kind of line end is read:
    // its encoding once before the columns, mixed line ends once at the end.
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
// the encoding of `in` (UTF-8, Windows-1252 or UTF-16): the one it is found
// to be in, or `encoding` where given. A file that looks like UTF-16 without
// a byte-order mark is refused unless its encoding is given. Stops at the
// first exception of a source or sink, which it passes on.
RunSummary runListings(ByteSource& in, ByteSink& out, Report& report,
                       std::optional<Encoding> encoding = std::nullopt);

}  // namespace tarifolux::batch
