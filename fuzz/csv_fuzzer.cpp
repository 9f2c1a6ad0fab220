// Fuzz target of the listing-file reader, and of a whole run over a file.
//
// The input is a listing file as it is. For every input it checks, and aborts
// when one fails:
//  - the reader gives the same records and the same end whether the bytes come
//    all at once or a few at a time (the first byte chooses how few), so no
//    boundary of its buffer changes what it reads;
//  - the records, written again in the dialect read and read once more, come
//    back unchanged, whenever the header written again is read with the same
//    delimiter (quoting only where needed may change which delimiter splits
//    the header line into the most fields);
//  - a run over the file writes the header and one line per listing, each
//    with the appended columns (when its output is read with the delimiter
//    of the input), and says the file is usable exactly when it has a header
//    of text (for a file without a UTF-16 byte-order mark).
// That every read ends at all is left to the fuzzer's -timeout and, for the
// replayed corpus, to the test's timeout.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/csv.hpp"
#include "batch/listing_file.hpp"
#include "fuzz/fuzz_check.hpp"
#include "support/memory_files.hpp"
#include "support/quiet_report.hpp"

namespace tarifolux::batch {
namespace {

using testing::MemorySink;
using testing::MemorySource;
using testing::QuietReport;

using Read = testing::ReadFile;
using testing::readAll;

void checkChunks(std::string_view input, const Read& whole) {
    const std::size_t chunk = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) % 7;
    const Read pieces = readAll(input, chunk);
    FUZZ_CHECK(pieces.dialect == whole.dialect);
    FUZZ_CHECK(pieces.records == whole.records);
    FUZZ_CHECK(pieces.lines == whole.lines);
    FUZZ_CHECK(pieces.end == whole.end);
    FUZZ_CHECK(pieces.unclosedLine == whole.unclosedLine);
    for (const auto& record : whole.records) {
        FUZZ_CHECK(!record.empty());
    }
    // Lines only grow.
    FUZZ_CHECK(std::is_sorted(whole.lines.begin(), whole.lines.end()));
}

void checkWrittenAgain(const Read& whole) {
    if (whole.records.empty()) {
        return;
    }
    MemorySink sink;
    CsvWriter writer(sink, whole.dialect);
    for (const auto& record : whole.records) {
        for (const auto& field : record) {
            writer.field(field);
        }
        writer.endRecord();
    }
    writer.flush();
    const Read again = readAll(sink.bytes, sink.bytes.size() + 1);
    if (again.dialect.delimiter != whole.dialect.delimiter) {
        return;
    }
    FUZZ_CHECK(again.dialect == whole.dialect);
    FUZZ_CHECK(again.end == CsvReader::Result::End);
    FUZZ_CHECK(again.records == whole.records);
}

void checkRun(std::string_view input, const Read& whole) {
    MemorySource source(input, input.size() + 1);
    MemorySink sink;
    QuietReport report;
    const RunSummary summary = runListings(source, sink, report);
    FUZZ_CHECK(summary.listings >= summary.unreadable);
    FUZZ_CHECK(report.listings == summary.unreadable);
    // A UTF-16 file is read as its decoded text, which the raw bytes read
    // here are not; the rest holds for UTF-8 and Windows-1252 alike, whose
    // delimiters, quotes and line ends are the same bytes.
    if (input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF")) {
        return;
    }
    if (whole.records.empty() || !summary.usable) {
        FUZZ_CHECK(!summary.usable);
        FUZZ_CHECK(report.files == 1);
        FUZZ_CHECK(sink.bytes.empty());
        return;
    }
    FUZZ_CHECK(report.files == 0);
    FUZZ_CHECK(summary.complete == (whole.end == CsvReader::Result::End));
    const Read written = readAll(sink.bytes, sink.bytes.size() + 1);
    if (written.dialect.delimiter != whole.dialect.delimiter) {
        return;
    }
    FUZZ_CHECK(written.end == CsvReader::Result::End);
    const std::size_t fields = whole.records[0].size() + resultColumns().size();
    const std::size_t lines = summary.listings - (summary.complete ? 0 : 1);
    FUZZ_CHECK(written.records.size() == 1 + lines);
    FUZZ_CHECK(written.records[0].size() == fields);
    for (const auto& record : written.records) {
        FUZZ_CHECK(record.size() >= fields);
    }
}

}  // namespace
}  // namespace tarifolux::batch

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarifolux::batch;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Read whole = readAll(input, input.size() + 1);
    checkChunks(input, whole);
    checkWrittenAgain(whole);
    checkRun(input, whole);
    return 0;
}
