#pragma once

// A source that hands out its bytes in pieces of a chosen size, a sink that
// keeps what it is given, and a whole file read into plain values.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "batch/csv.hpp"

namespace tarifolux::testing {

class MemorySource : public batch::ByteSource {
public:
    MemorySource(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, chunk_, bytes_.size()});
        std::memcpy(buffer, bytes_.data(), n);
        bytes_.remove_prefix(n);
        return n;
    }

private:
    std::string_view bytes_;
    std::size_t chunk_;
};

class MemorySink : public batch::ByteSink {
public:
    void write(std::string_view more) override { bytes.append(more); }
    std::string bytes;
};

// Every record of a file, as the reader gives them, and how the reading ended.
struct ReadFile {
    batch::CsvDialect dialect;
    std::vector<std::vector<std::string>> records;
    std::vector<long> lines;
    batch::CsvReader::Result end = batch::CsvReader::Result::End;
    long unclosedLine = 0;  // where the unclosed quoted field began
};

// Reads `bytes` handed out `chunk` bytes at a time.
inline ReadFile readAll(std::string_view bytes, std::size_t chunk) {
    MemorySource source(bytes, chunk);
    batch::CsvReader reader(source);
    batch::CsvRecord record;
    ReadFile read;
    auto result = reader.readHeader(record);
    for (; result == batch::CsvReader::Result::Record; result = reader.next(record)) {
        read.records.emplace_back(record.fields.begin(), record.fields.begin() + record.size);
        read.lines.push_back(record.line);
    }
    read.end = result;
    if (result == batch::CsvReader::Result::UnclosedQuote) {
        read.unclosedLine = record.line;
    }
    read.dialect = reader.dialect();
    return read;
}

}  // namespace tarifolux::testing
