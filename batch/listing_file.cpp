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

// Where each read column stands in the file.
struct Layout {
    std::size_t fields = 0;
    std::vector<std::pair<const Column*, std::size_t>> read;
    std::optional<std::size_t> target;  // where the target Erlös stands, if anywhere
};

std::optional<Layout> layoutOf(const CsvRecord& header, Report& report) {
    Layout layout;
    layout.fields = header.size;
    std::vector<std::string> readNames;
    std::vector<std::string> passedNames;
    const auto columns = readColumns();
    for (std::size_t i = 0; i < header.size; ++i) {
        const std::string folded = foldedName(header[i]);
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

RunSummary runListings(ByteSource& rawIn, ByteSink& rawOut, Report& report) {
    RunSummary summary;
    DecodingSource in(rawIn);
    EncodingSink out(rawOut, in.encoding());
    CsvReader reader(in);
    CsvRecord record;
    const auto header = reader.readHeader(record);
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
            break;
    }
    if (in.encoding() == Encoding::Windows1252) {
        report.encoding(texts::kReadAsWindows1252);
    } else if (in.encoding() != Encoding::Utf8) {
        report.encoding(texts::kReadAsUtf16);
    }
    const auto layout = layoutOf(record, report);
    if (!layout) {
        summary.usable = false;
        return summary;
    }

    CsvWriter writer(out, reader.dialect());
    for (std::size_t i = 0; i < record.size; ++i) {
        writer.field(record[i]);
    }
    for (const ResultColumn& column : resultColumns()) {
        writer.field(column.name);
    }
    writer.endRecord();

    const FreshWindow window;
    Entries entries;  // a column that is missing keeps the initial entry
    ListingResult result;
    for (;;) {
        const auto read = reader.next(record);
        if (read == CsvReader::Result::End) {
            break;
        }
        if (read == CsvReader::Result::UnclosedQuote) {
            report.listing(record.line, texts::kQuoteUnclosed);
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
        // The fields under the header, then the results under their names,
        // then any fields beyond the header.
        const std::size_t under = std::min(record.size, layout->fields);
        for (std::size_t i = 0; i < under; ++i) {
            writer.field(record[i]);
        }
        for (std::size_t i = under; i < layout->fields; ++i) {
            writer.field({});
        }
        const std::string problems = typeInAll(record, *layout, entries);
        if (problems.empty()) {
            window.computeListing(entries, result);
            if (layout->target) {
                addMindestgebot(window, entries, record[*layout->target], result);
            }
        } else {
            ++summary.unreadable;
            report.listing(record.line, problems);
            unreadable(problems, result);
        }
        for (const ResultColumn& column : resultColumns()) {
            writer.field(column.text(result));
        }
        for (std::size_t i = under; i < record.size; ++i) {
            writer.field(record[i]);
        }
        writer.endRecord();
    }
    writer.flush();
    return summary;
}

}  // namespace tarifolux::batch
