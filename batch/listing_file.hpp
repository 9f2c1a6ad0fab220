#pragma once

// A file of listings: each line computed as a newly opened main window
// computes it, and written out again with the results appended.

#include <cstddef>
#include <optional>
#include <string_view>

#include "batch/columns.hpp"
#include "batch/csv.hpp"
#include "batch/encodings.hpp"
#include "batch/files.hpp"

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

struct RunSummary {
    std::size_t listings = 0;    // every line after the header, read or not
    std::size_t unreadable = 0;  // of these, the ones that could not be read
    bool usable = true;          // false: no header, or a header that cannot be used
    bool complete = true;        // false: the input ended inside a quoted field

    // 0: every listing computed; 1: a listing could not be read; 2: the file
    // cannot be used.
    int exitStatus() const;
};

// Reads listings from `in` and writes them with their results to `out`, in
// the encoding of `in` (UTF-8, Windows-1252 or UTF-16): the one it is found
// to be in, or `encoding` where given. A file that looks like UTF-16 without
// a byte-order mark is refused unless its encoding is given. Stops at the
// first exception of a source or sink, which it passes on.
RunSummary runListings(ByteSource& in, ByteSink& out, Report& report,
                       std::optional<Encoding> encoding = std::nullopt);

// What became of the -o target at the end of a run.
enum class Placed {
    InPlace,     // the result is in the target's place, or a device has it all
    TargetKept,  // the file to be replaced is left as it was
    NotPlaced,   // a device or pipe, or no file to replace, the run unusable: nothing more to do
};

// Puts the result of a run in place where the run allows it: a replacing
// file takes the target's place only when the whole input was read and could
// be used, while a device or pipe has had everything written into it
// already. Throws std::system_error when putting it in place fails.
Placed placeResult(OutputFile& output, const RunSummary& summary);

}  // namespace tarifolux::batch
