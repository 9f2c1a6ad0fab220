// tarifolux-rechner's work on a file of listings held in memory, against the
// core's own calculation pass and display step over the same listings, in the
// same run. Between them: reading the file, typing the fields into the
// entries, and writing the results out.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/csv.hpp"
#include "bench/listing_file.hpp"
#include "batch/fresh_window.hpp"
#include "batch/listing_file.hpp"
#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "calc/rechnen.hpp"
#include "display/ausgabe.hpp"
#include "support/counting_boxes.hpp"
#include "support/memory_files.hpp"
#include "support/quiet_report.hpp"

namespace {

using namespace tarifolux;
using namespace tarifolux::batch;

constexpr std::size_t kListings = 10000;

std::string listingFile() {
    return bench::listingFile(kListings);
}

class NullSink : public ByteSink {
public:
    void write(std::string_view bytes) override { written += bytes.size(); }
    std::size_t written = 0;
};

// The whole run over the file: read, type in, compute as a new window, write.
void wholeRun(benchmark::State& state) {
    const std::string file = listingFile();
    testing::QuietReport report;
    RunSummary summary;
    for (auto _ : state) {
        testing::MemorySource source(file, file.size());
        NullSink sink;
        summary = runListings(source, sink, report);
        benchmark::DoNotOptimize(sink.written);
    }
    if (summary.listings != kListings || summary.unreadable != 0 ||
        report.listings + report.files != 0) {
        state.SkipWithError("the run did not compute every listing");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kListings));
}
BENCHMARK(wholeRun)->Unit(benchmark::kMillisecond);

// The entries of every listing, as the run types them in.
std::vector<Entries> typedListings(const std::string& file) {
    testing::MemorySource source(file, file.size());
    CsvReader reader(source);
    CsvRecord record;
    reader.readHeader(record);
    std::vector<Entries> listings;
    while (reader.next(record) == CsvReader::Result::Record) {
        Entries e;
        e.Text1 = record[2];
        e.Text4 = record[3];
        e.Combo2 = record[4];
        e.Check5 = record[5] == "x";
        e.Check1 = record[6] == "ja";
        e.Text2 = record[7];
        e.Combo1 = record[8];
        e.Check9 = record[9] == "1";
        listings.push_back(e);
    }
    return listings;
}

using testing::CountingBoxes;

// The core alone: for each listing a copy of the opened window's record, one
// calculation pass and one display step.
void corePass(benchmark::State& state) {
    const std::vector<Entries> listings = typedListings(listingFile());
    Module1 opened;
    CountingBoxes boxes;
    ResultTexts texts;
    rechnen(Entries{}, opened, boxes);
    ausgabe(Entries{}, opened, texts);
    for (auto _ : state) {
        for (const Entries& e : listings) {
            Module1 record = opened;
            rechnen(e, record, boxes);
            ausgabe(e, record, texts);
            benchmark::DoNotOptimize(texts);
        }
    }
    if (listings.size() != kListings || boxes.shown != state.iterations() * kListings / 20) {
        state.SkipWithError("the listings brought other boxes than expected");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kListings));
}
BENCHMARK(corePass)->Unit(benchmark::kMillisecond);

// Reading the file alone.
void readingOnly(benchmark::State& state) {
    const std::string file = listingFile();
    std::size_t records = 0;
    for (auto _ : state) {
        testing::MemorySource source(file, file.size());
        CsvReader reader(source);
        CsvRecord record;
        reader.readHeader(record);
        records = 0;
        while (reader.next(record) == CsvReader::Result::Record) {
            ++records;
        }
        benchmark::DoNotOptimize(records);
    }
    if (records != kListings) {
        state.SkipWithError("the reader did not read every listing");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kListings));
}
BENCHMARK(readingOnly)->Unit(benchmark::kMillisecond);

// Writing the listings with their results alone: the input fields and the six
// results of a listing, as the run writes them.
void writingOnly(benchmark::State& state) {
    const std::string file = listingFile();
    testing::MemorySource source(file, file.size());
    CsvReader reader(source);
    CsvRecord header;
    reader.readHeader(header);
    std::vector<std::vector<std::string>> rows;
    CsvRecord record;
    while (reader.next(record) == CsvReader::Result::Record) {
        rows.emplace_back(record.fields.begin(), record.fields.begin() + record.size);
    }
    for (auto _ : state) {
        NullSink sink;
        CsvWriter writer(sink, reader.dialect());
        for (const auto& row : rows) {
            for (const auto& field : row) {
                writer.field(field);
            }
            for (std::string_view result : {"1,55", "3,7", "4,3", "84,3", "74,75", ""}) {
                writer.field(result);
            }
            writer.endRecord();
        }
        writer.flush();
        benchmark::DoNotOptimize(sink.written);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kListings));
}
BENCHMARK(writingOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
