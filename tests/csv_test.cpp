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
        {"semicolon", "a;b\n1;2\n", {';', false, false}, {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"comma over a semicolon in quotes",
         "\"a;b\",c\n",
         {',', false, false},
         {{"a;b", "c"}},
         {1}},
        {"tab, CR LF, mark",
         "\xEF\xBB\xBF"
         "a\tb\r\n1\t2\r\n",
         {'\t', true, true},
         {{"a", "b"}, {"1", "2"}},
         {1, 2}},
        {"a quote inside a header field hides no delimiter",
         "x\"y;z,a,b\n",
         {',', false, false},
         {{"x\"y;z", "a", "b"}},
         {1}},
        {"the delimiter that gives the most fields wins",
         "a,b;c,d\n",
         {',', false, false},
         {{"a", "b;c", "d"}},
         {1}},
        {"no delimiter: semicolon", "a\n1\n", {';', false, false}, {{"a"}, {"1"}}, {1, 2}},
        {"doubled quotes and line breaks in quotes",
         "a;b\n\"x \"\"y\"\"\r\nz\";2\n3;4",
         {';', false, false},
         {{"a", "b"}, {"x \"y\"\r\nz", "2"}, {"3", "4"}},
         {1, 2, 4}},
        {"a quote inside an unquoted field is a character",
         "a;b\nx\"y;\"z\"w\n",
         {';', false, false},
         {{"a", "b"}, {"x\"y", "zw"}},
         {1, 2}},
        {"empty fields and a delimiter at the end",
         "a;b;c\n;;\n1;2;",
         {';', false, false},
         {{"a", "b", "c"}, {"", "", ""}, {"1", "2", ""}},
         {1, 2, 3}},
        {"a quoted CR before the line end is kept",
         "a\n\"x\r\"\n",
         {';', false, false},
         {{"a"}, {"x\r"}},
         {1, 2}},
        {"a CR elsewhere is kept", "a\rb;c\n", {';', false, false}, {{"a\rb", "c"}}, {1}},
        {"lines of blanks and delimiters before the header are skipped",
         "\xEF\xBB\xBF\n \t\r\n;;,\nx\ty\r\n1\t2\r\n\n",
         {'\t', true, true},
         {{"x", "y"}, {"1", "2"}, {""}},
         {4, 5, 6}},
        {"nothing but blank lines", "\n\r\n ; \n\n", {';', false, false}, {}, {}},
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
    MemorySink sink;
    CsvWriter writer(sink, {';', true, true});
    for (const auto& field : fields) {
        writer.field(field);
    }
    writer.endRecord();
    writer.flush();
    EXPECT_EQ(sink.bytes,
              "\xEF\xBB\xBFplain;\"a;b\";\"say \"\"hi\"\"\";\"two\nlines\";\"cr\r\";; blanks ;"
              "a,b\tc\r\n");
    const testing::ReadFile parsed = readAll(sink.bytes, 1);
    ASSERT_EQ(parsed.records.size(), 1u);
    EXPECT_EQ(parsed.records[0], fields);
    EXPECT_EQ(parsed.dialect, (CsvDialect{';', true, true}));
}

TEST(CsvWriter, QuotesARecordWithoutTextSoItIsNoBlankLine) {
    // Lines of nothing but blanks, tabs and delimiters before the header are
    // passed over, and empty lines after it in a file of more than one
    // column: a record written is neither.
    MemorySink sink;
    CsvWriter writer(sink, {';', false, false});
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
        CsvWriter writer(sink, {';', false, mark});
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
