#include "batch/listing_file.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "batch/encodings.hpp"
#include "batch/fresh_window.hpp"
#include "batch/mindestgebot.hpp"
#include "batch/texts.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch {

namespace {

// Where each read column stands in the file, and each result column an
// earlier run put there.
struct Layout {
    std::size_t fields = 0;
    std::vector<std::pair<const Column*, std::size_t>> read;
    std::optional<std::size_t> target;  // where the target Erlös stands, if anywhere
    // For each field of the header, the result column it holds, if any.
    std::vector<const ResultColumn*> results;
    std::vector<std::string> names;  // the header's fields
    std::vector<const ResultColumn*> appended;  // the result columns not in the file
};

std::optional<Layout> layoutOf(const CsvRecord& header, char delimiter, Report& report) {
    Layout layout;
    layout.fields = header.size;
    layout.results.assign(header.size, nullptr);
    layout.names.assign(header.fields.begin(), header.fields.begin() + header.size);
    std::vector<std::string> readNames;
    std::vector<std::string> passedNames;
    std::vector<std::string> replacedNames;
    const auto columns = readColumns();
    const auto results = resultColumns();
    for (std::size_t i = 0; i < header.size; ++i) {
        const std::string folded = foldedName(header[i]);
        const auto result = std::find_if(results.begin(), results.end(), [&](const ResultColumn& c) {
            return foldedName(c.name) == folded;
        });
        if (result != results.end()) {
            if (std::find(layout.results.begin(), layout.results.end(), &*result) !=
                layout.results.end()) {
                report.file(texts::columnTwice(result->name));
                return std::nullopt;
            }
            layout.results[i] = &*result;
            replacedNames.emplace_back(result->name);
            continue;
        }
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
            return foldedName(c.name) == folded;
        });
        if (column == columns.end()) {
            passedNames.emplace_back(header[i]);
            continue;
        }
        const bool twice = std::any_of(layout.read.begin(), layout.read.end(),
                                       [&](const auto& r) { return r.first == &*column; });
        if (twice) {
            report.file(texts::columnTwice(column->name));
            return std::nullopt;
        }
        layout.read.emplace_back(&*column, i);
        readNames.emplace_back(column->name);
        if (column->kind == FieldKind::Target) {
            layout.target = i;
        }
    }
    if (layout.read.empty()) {
        std::string line;
        for (std::size_t i = 0; i < header.size; ++i) {
            line += (i > 0 ? std::string(1, delimiter) : std::string()) + std::string(header[i]);
        }
        report.file(texts::noColumnRead(line));
        return std::nullopt;
    }
    for (const ResultColumn& result : results) {
        if (std::find(layout.results.begin(), layout.results.end(), &result) ==
            layout.results.end()) {
            layout.appended.push_back(&result);
        }
    }
    std::vector<std::string> missingNames;
    for (const Column& column : columns) {
        // Without a target there is no Mindestgebot; the window misses nothing.
        if (column.kind != FieldKind::Target &&
            std::none_of(layout.read.begin(), layout.read.end(),
                         [&](const auto& r) { return r.first == &column; })) {
            missingNames.emplace_back(column.name);
        }
    }
    report.columns(texts::columnsRead(readNames));
    report.columns(texts::columnsPassed(passedNames));
    report.columns(texts::columnsMissing(missingNames));
    if (!replacedNames.empty()) {
        report.columns(texts::columnsReplaced(replacedNames));
    }
    return layout;
}

// Types the listing's fields into the entries; says what is wrong, if anything.
std::string typeInAll(const CsvRecord& record, const Layout& layout, Entries& entries) {
    if (record.size < layout.fields) {
        return texts::tooFewFields(record.size, layout.fields);
    }
    if (record.size > layout.fields) {
        return texts::tooManyFields(record.size, layout.fields);
    }
    std::string problems;
    for (const auto& [column, index] : layout.read) {
        if (const auto problem = typeIn(*column, record[index], entries)) {
            texts::appendMessage(problems, *problem);
        }
    }
    return problems;
}

bool headerIsText(const CsvRecord& header) {
    for (std::size_t i = 0; i < header.size; ++i) {
        if (hasControlCharacter(header[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

int RunSummary::exitStatus() const {
    if (!usable) {
        return kWrongUse;
    }
    return unreadable > 0 || !complete ? kUnreadable : kComputed;
}

RunSummary runListings(ByteSource& rawIn, ByteSink& rawOut, Report& report,
                       std::optional<Encoding> encoding) {
    RunSummary summary;
    DecodingSource in(rawIn, encoding);
    if (in.looksLikeUnmarkedUtf16()) {
        report.file(texts::kUnmarkedUtf16);
        summary.usable = false;
        return summary;
    }
    EncodingSink out(rawOut, in.encoding());
    CsvReader reader(in);
    CsvRecord record;
    const auto header = reader.readHeader(record);
    if (header == CsvReader::Result::TooLong) {
        report.file(texts::recordTooLong(record.row, record.line));
        summary.usable = false;
        return summary;
    }
    // Nothing of a file that is no text is echoed: not its header's names.
    if (header != CsvReader::Result::End && !headerIsText(record)) {
        report.file(texts::kNoText);
        summary.usable = false;
        return summary;
    }
    switch (header) {
        case CsvReader::Result::End:
            report.file(texts::kEmptyFile);
            summary.usable = false;
            return summary;
        case CsvReader::Result::UnclosedQuote:
            report.file(texts::kHeaderQuoteUnclosed);
            summary.usable = false;
            return summary;
        case CsvReader::Result::Record:
        case CsvReader::Result::TooLong:
            break;
    }
    if (encoding) {
        // As chosen: nothing to say.
    } else if (in.encoding() == Encoding::Windows1252) {
        report.encoding(texts::kReadAsWindows1252);
    } else if (in.encoding() != Encoding::Utf8) {
        report.encoding(texts::kReadAsUtf16);
    }
    const auto layout = layoutOf(record, reader.dialect().delimiter, report);
    if (!layout) {
        summary.usable = false;
        return summary;
    }

    CsvWriter writer(out, reader.dialect());
    for (std::size_t i = 0; i < record.size; ++i) {
        writer.field(record[i]);
    }
    for (const ResultColumn* column : layout->appended) {
        writer.field(column->name);
    }
    writer.endRecord();

    const FreshWindow window;
    Entries entries;  // a column that is missing keeps the initial entry
    ListingResult result;
    // A file taken for UTF-8 by its start may hold other bytes later: no
    // such field is written raw into the UTF-8 result, and the first listing
    // with one says why and what to do.
    const bool utf8Output = in.encoding() == Encoding::Utf8;
    bool hinted = encoding.has_value();
    const auto field = [&](std::string_view text) {
        if (utf8Output && !isValidUtf8(text)) {
            writer.field(validUtf8(text));
        } else {
            writer.field(text);
        }
    };
    for (;;) {
        const auto read = reader.next(record);
        if (read == CsvReader::Result::End) {
            break;
        }
        if (read == CsvReader::Result::TooLong) {
            report.file(texts::recordTooLong(record.row, record.line));
            summary.usable = false;
            break;
        }
        if (read == CsvReader::Result::UnclosedQuote) {
            report.listing(record.row, record.line, texts::kQuoteUnclosed);
            ++summary.listings;
            ++summary.unreadable;
            summary.complete = false;
            break;
        }
        // Spreadsheets leave empty lines at the end; only a file of one
        // column has listings that look like them.
        if (record.blank && layout->fields > 1) {
            continue;
        }
        ++summary.listings;
        std::string problems = typeInAll(record, *layout, entries);
        if (utf8Output) {
            bool invalid = false;
            for (std::size_t i = 0; i < record.size; ++i) {
                if (isValidUtf8(record[i])) {
                    continue;
                }
                invalid = true;
                // Typing in names a read column's field; the target is not typed in.
                const bool read = std::any_of(
                    layout->read.begin(), layout->read.end(), [i](const auto& r) {
                        return r.second == i && r.first->kind != FieldKind::Target;
                    });
                if (!read && record.size == layout->fields) {
                    texts::appendMessage(problems, texts::noValidUtf8(layout->names[i]));
                }
            }
            if (invalid && !hinted) {
                problems += texts::kUtf8AfterItsStart;
                hinted = true;
            }
        }
        if (problems.empty()) {
            window.computeListing(entries, result);
            if (layout->target) {
                addMindestgebot(window, entries, record[*layout->target], result);
            }
        } else {
            ++summary.unreadable;
            report.listing(record.row, record.line, problems);
            unreadable(problems, result);
        }
        // The fields under the header, results of an earlier run replaced in
        // their places; then the other results under their names, then any
        // fields beyond the header.
        const std::size_t under = std::min(record.size, layout->fields);
        for (std::size_t i = 0; i < layout->fields; ++i) {
            if (layout->results[i]) {
                field(layout->results[i]->text(result));
            } else {
                field(i < under ? record[i] : std::string_view());
            }
        }
        for (const ResultColumn* column : layout->appended) {
            field(column->text(result));
        }
        for (std::size_t i = under; i < record.size; ++i) {
            field(record[i]);
        }
        writer.endRecord();
    }
    writer.flush();
    if (reader.mixedLineEnds()) {
        report.encoding(texts::kMixedLineEnds);
    }
    return summary;
}

}  // namespace tarifolux::batch
