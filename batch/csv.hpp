#pragma once

// Listing files: CSV as spreadsheets write it (RFC 4180), read and written a
// record at a time, so a file of any length passes through in the memory of
// its longest record.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarifolux::batch {

// Where the bytes of a file come from. read() fills up to size bytes and
// gives how many; 0 means the end. A source that cannot be read throws.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// Where written bytes go. A sink that cannot be written throws.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// How lines end: LF (Unix), CR LF (Windows) or CR alone (classic Mac OS and
// some exporters).
enum class LineEnd { Lf, CrLf, Cr };

// The most a record may hold, in bytes of its fields; a longer one is
// refused, so that the memory a run takes stays bounded whatever the input.
inline constexpr std::size_t kRecordLimit = std::size_t{64} << 20;

// How a file is written: its delimiter, its line end, whether it starts with
// a UTF-8 byte-order mark. The header line decides; the output keeps it.
struct CsvDialect {
    char delimiter = ';';
    LineEnd lineEnd = LineEnd::Lf;
    bool bom = false;

    friend bool operator==(const CsvDialect&, const CsvDialect&) = default;
};

// One record. The field texts are kept between records so that their
// storage is used again; only the first `size` of them belong to the record.
struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t size = 0;
    long line = 0;       // the line the record starts on, from 1
    long row = 0;        // the row a spreadsheet shows it in, from 1: lines within quotes aside
    bool blank = false;  // an empty line: one empty field, no quotes

    std::string_view operator[](std::size_t i) const { return fields[i]; }
};

class CsvReader {
public:
    enum class Result {
        Record,        // a record was read
        End,           // no more records
        UnclosedQuote,  // the input ended inside a quoted field; record.line says where it began
        TooLong         // the record holds more than the limit; record.line and .row say which
    };

    explicit CsvReader(ByteSource& source, std::size_t recordLimit = kRecordLimit);

    // Reads the header line: skips a byte-order mark and the lines before the
    // header that hold nothing but blanks, tabs and delimiters (';', ','), and
    // takes the delimiter and the line end from the header line. The delimiter is the one of ';',
    // tab and ',' that splits the line, as next() splits it, into the most fields; on a tie the
    // first of them, so ';' for a line of one field. Call it once, before next().
    Result readHeader(CsvRecord& record);

    // Reads the next record. A quote opens a quoted field only at the start
    // of a field; anywhere else it is an ordinary character, as are the
    // characters after a closing quote. Outside quotes CR LF, LF and CR alone
    // each end a line.
    Result next(CsvRecord& record);

    const CsvDialect& dialect() const { return dialect_; }
    // Whether the records read so far ended their lines in more than one way.
    bool mixedLineEnds() const { return (lineEnds_ & (lineEnds_ - 1)) != 0; }

private:
    bool fill();
    bool available() { return pos_ < end_ || fill(); }
    void findDialect();
    void skipBlankLines();
    // Passes over the line end at pos_, a CR, an LF or CR LF, and notes its kind.
    void passLineEnd();

    ByteSource& source_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    long line_ = 1;
    long row_ = 1;
    std::size_t recordLimit_;
    unsigned lineEnds_ = 0;  // one bit for each kind of line end met
    CsvDialect dialect_;
};

// Writes records in a dialect, quoting a field only where it must: when it
// holds the delimiter, a quote, a CR or an LF, when it would otherwise be
// read as a byte-order mark (first in a file written without one), or when it
// is the first field of a record of nothing but blanks, tabs, ';' and ','
// (else the record would be read as a blank line).
class CsvWriter {
public:
    // Starts with the byte-order mark when the dialect has one.
    CsvWriter(ByteSink& sink, CsvDialect dialect);

    void field(std::string_view text);
    void endRecord();
    // Hands what is buffered to the sink; the owner calls it at the end, as a
    // sink may fail.
    void flush();

private:
    ByteSink& sink_;
    CsvDialect dialect_;
    std::array<bool, 256> special_{};  // the characters that make a field quoted
    std::string buffer_;
    bool firstField_ = true;
    bool fileStart_ = true;
    std::size_t recordStart_ = 0;  // where the record's first field stands in the buffer
};

}  // namespace tarifolux::batch
