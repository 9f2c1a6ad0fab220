// The CSV reader and writer, fed a byte at a time as well as at once, so
// that every boundary of the reader's buffer is crossed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch/csv.hpp"
#include "support/memory_files.hpp"

namespace tarifolux::batch {
namespace {

using testing::MemorySink;
using testing::MemorySource;

using testing::readAll;

struct ReadCase {
    const char* name;
    std::string bytes;
    CsvDialect dialect;
    std::vector<std::vector<std::string>> records;
    std::vector<long> lines;
};

TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
    const std::vector<ReadCase> cases{
        {"semicolon", "a;b\n1;2\n", {';', LineEnd::Lf, false}, {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"comma over a semicolon in quotes",
         "\"a;b\",c\n",
         {',', LineEnd::Lf, false},
         {{"a;b", "c"}},
         {1}},
        {"tab, CR LF, mark",
         "\xEF\xBB\xBF"
         "a\tb\r\n1\t2\r\n",
         {'\t', LineEnd::CrLf, true},
         {{"a", "b"}, {"1", "2"}},
         {1, 2}},
        {"a quote inside a header field hides no delimiter",
         "x\"y;z,a,b\n",
         {',', LineEnd::Lf, false},
         {{"x\"y;z", "a", "b"}},
         {1}},
        {"the delimiter that gives the most fields wins",
         "a,b;c,d\n",
         {',', LineEnd::Lf, false},
         {{"a", "b;c", "d"}},
         {1}},
        {"no delimiter: semicolon", "a\n1\n", {';', LineEnd::Lf, false}, {{"a"}, {"1"}}, {1, 2}},
        {"doubled quotes and line breaks in quotes",
         "a;b\n\"x \"\"y\"\"\r\nz\";2\n3;4",
         {';', LineEnd::Lf, false},
         {{"a", "b"}, {"x \"y\"\r\nz", "2"}, {"3", "4"}},
         {1, 2, 4}},
        {"a quote inside an unquoted field is a character",
         "a;b\nx\"y;\"z\"w\n",
         {';', LineEnd::Lf, false},
         {{"a", "b"}, {"x\"y", "zw"}},
         {1, 2}},
        {"empty fields and a delimiter at the end",
         "a;b;c\n;;\n1;2;",
         {';', LineEnd::Lf, false},
         {{"a", "b", "c"}, {"", "", ""}, {"1", "2", ""}},
         {1, 2, 3}},
        {"a quoted CR before the line end is kept",
         "a\n\"x\r\"\n",
         {';', LineEnd::Lf, false},
         {{"a"}, {"x\r"}},
         {1, 2}},
        {"a CR outside quotes ends a line, CR LF once",
         "a\rb;c\r\nd\n",
         {';', LineEnd::Cr, false},
         {{"a"}, {"b", "c"}, {"d"}},
         {1, 2, 3}},
        {"CR alone throughout, and within quotes",
         "a;b\r\"x\ry\r\nz\";2\r3;4\r",
         {';', LineEnd::Cr, false},
         {{"a", "b"}, {"x\ry\r\nz", "2"}, {"3", "4"}},
         {1, 2, 5}},
        {"blank lines ended by CR before a header ended by CR LF",
         "\r ;\r\ra\r\n1\r\n",
         {';', LineEnd::CrLf, false},
         {{"a"}, {"1"}},
         {4, 5}},
        {"lines of blanks and delimiters before the header are skipped",
         "\xEF\xBB\xBF\n \t\r\n;;,\nx\ty\r\n1\t2\r\n\n",
         {'\t', LineEnd::CrLf, true},
         {{"x", "y"}, {"1", "2"}, {""}},
         {4, 5, 6}},
        {"nothing but blank lines", "\n\r\n ; \n\n", {';', LineEnd::Lf, false}, {}, {}},
    };
    for (const ReadCase& c : cases) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", chunks of " + std::to_string(chunk));
            const testing::ReadFile parsed = readAll(c.bytes, chunk);
            EXPECT_EQ(parsed.dialect, c.dialect);
            EXPECT_EQ(parsed.records, c.records);
            EXPECT_EQ(parsed.lines, c.lines);
        }
    }
}

TEST(CsvReader, TellsWhereAnUnclosedQuoteBegan) {
    MemorySource source("a;b\n1;2\n3;\"4\n5\n", 2);
    CsvReader reader(source);
    CsvRecord record;
    ASSERT_EQ(reader.readHeader(record), CsvReader::Result::Record);
    ASSERT_EQ(reader.next(record), CsvReader::Result::Record);
    EXPECT_EQ(reader.next(record), CsvReader::Result::UnclosedQuote);
    EXPECT_EQ(record.line, 3);
}

TEST(CsvReader, TellsWhetherLineEndsAreMixed) {
    const std::vector<std::pair<std::string, bool>> files{
        {"a\r\n1\r\n2", false},   {"a\r1\r2\r", false}, {"a\n1\n", false},
        {"\n\na\r1\r", false},      {"a\r\n1\n", true},   {"a\n1\r2\n", true},
        {"a\n\"1\r\";2\n", false},
    };
    for (const auto& [bytes, mixed] : files) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
            SCOPED_TRACE(bytes);
            MemorySource source(bytes, chunk);
            CsvReader reader(source);
            CsvRecord record;
            for (auto r = reader.readHeader(record); r == CsvReader::Result::Record;
                 r = reader.next(record)) {
            }
            EXPECT_EQ(reader.mixedLineEnds(), mixed);
        }
    }
}

TEST(CsvReader, RefusesARecordBeyondTheLimitWithItsRow) {
    // Rows count records as a spreadsheet shows them; lines count the file's lines.
    const std::string bytes = "a;b\n\"1\n2\";3\n" + std::string(20, 'x') + ";y\n";
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
        MemorySource source(bytes, chunk);
        CsvReader reader(source, 20);
        CsvRecord record;
        ASSERT_EQ(reader.readHeader(record), CsvReader::Result::Record);
        ASSERT_EQ(reader.next(record), CsvReader::Result::Record);
        EXPECT_EQ(record.row, 2);
        EXPECT_EQ(reader.next(record), CsvReader::Result::TooLong);
        EXPECT_EQ(record.row, 3);
        EXPECT_EQ(record.line, 4);
    }
    // A field in quotes, longer than the limit: refused before its quote
    // closes, which may be never.
    const std::string quoted = "a\n\"" + std::string(25, 'x');
    for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
        MemorySource source(quoted, chunk);
        CsvReader reader(source, 20);
        CsvRecord record;
        ASSERT_EQ(reader.readHeader(record), CsvReader::Result::Record);
        EXPECT_EQ(reader.next(record), CsvReader::Result::TooLong);
        EXPECT_EQ(record.row, 2);
    }
    // A header of no line end, longer than the limit.
    const std::string header(100, 'h');
    MemorySource source(header, 1 << 20);
    CsvReader reader(source, 20);
    CsvRecord record;
    EXPECT_EQ(reader.readHeader(record), CsvReader::Result::TooLong);
    EXPECT_EQ(record.row, 1);
}

TEST(CsvReader, TellsAnEmptyLineFromAnEmptyQuotedField) {
    MemorySource source("a\n\n\"\"\n\r\n", 1);
    CsvReader reader(source);
    CsvRecord record;
    ASSERT_EQ(reader.readHeader(record), CsvReader::Result::Record);
    std::vector<bool> blank;
    while (reader.next(record) == CsvReader::Result::Record) {
        blank.push_back(record.blank);
    }
    EXPECT_EQ(blank, (std::vector<bool>{true, false, true}));
}

TEST(CsvWriter, QuotesOnlyWhereItMustAndReadsBack) {
    const std::vector<std::string> fields{"plain", "a;b", "say \"hi\"", "two\nlines",
                                          "cr\r",  "",    " blanks ",   "a,b\tc"};
    const std::vector<std::pair<LineEnd, std::string>> lineEnds{
        {LineEnd::CrLf, "\r\n"}, {LineEnd::Lf, "\n"}, {LineEnd::Cr, "\r"}};
    for (const auto& [lineEnd, bytes] : lineEnds) {
        SCOPED_TRACE(bytes.size());
        MemorySink sink;
        CsvWriter writer(sink, {';', lineEnd, true});
        for (int record = 0; record < 2; ++record) {
            for (const auto& field : fields) {
                writer.field(field);
            }
            writer.endRecord();
        }
        writer.flush();
        const std::string line =
            "plain;\"a;b\";\"say \"\"hi\"\"\";\"two\nlines\";\"cr\r\";; blanks ;a,b\tc" + bytes;
        EXPECT_EQ(sink.bytes, "\xEF\xBB\xBF" + line + line);
        const testing::ReadFile parsed = readAll(sink.bytes, 1);
        EXPECT_EQ(parsed.records, (std::vector<std::vector<std::string>>{fields, fields}));
        EXPECT_EQ(parsed.dialect, (CsvDialect{';', lineEnd, true}));
    }
}

TEST(CsvWriter, QuotesARecordWithoutTextSoItIsNoBlankLine) {
    // Lines of nothing but blanks, tabs and delimiters before the header are
    // passed over, and empty lines after it in a file of more than one
    // column: a record written is neither.
    MemorySink sink;
    CsvWriter writer(sink, {';', LineEnd::Lf, false});
    for (int i = 0; i < 2; ++i) {
        writer.field("");
        writer.endRecord();
    }
    writer.field("");
    writer.field("");
    writer.endRecord();
    writer.flush();
    writer.field(" \t");
    writer.field(",");
    writer.endRecord();
    writer.field("x");
    writer.field("");
    writer.endRecord();
    writer.flush();
    EXPECT_EQ(sink.bytes, "\"\"\n\"\"\n\"\";\n\" \t\";,\nx;\n");
    const testing::ReadFile parsed = readAll(sink.bytes, 1);
    EXPECT_EQ(parsed.records, (std::vector<std::vector<std::string>>{
                                  {""}, {""}, {"", ""}, {" \t", ","}, {"x", ""}}));
}

TEST(CsvWriter, QuotesAFirstFieldThatWouldReadAsAByteOrderMark) {
    const std::vector<std::string> fields{"\xEF\xBB\xBFTitel", "\xEF\xBB\xBF"};
    for (const bool mark : {false, true}) {
        SCOPED_TRACE(mark ? "with a mark" : "without a mark");
        MemorySink sink;
        CsvWriter writer(sink, {';', LineEnd::Lf, mark});
        for (const auto& field : fields) {
            writer.field(field);
        }
        writer.endRecord();
        writer.flush();
        EXPECT_EQ(sink.bytes, std::string(mark ? "\xEF\xBB\xBF" : "\"") + "\xEF\xBB\xBFTitel" +
                                  (mark ? "" : "\"") + ";\xEF\xBB\xBF\n");
        const testing::ReadFile parsed = readAll(sink.bytes, 1);
        ASSERT_EQ(parsed.records.size(), 1u);
        EXPECT_EQ(parsed.records[0], fields);
        EXPECT_EQ(parsed.dialect.bom, mark);
    }
}

}  // namespace
}  // namespace tarifolux::batch
