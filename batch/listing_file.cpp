#include "batch/listing_file.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "batch/fresh_window.hpp"
#include "batch/mindestgebot.hpp"
#include "runtime/amount.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch {

namespace {

constexpr std::array<Column, 15> kColumns{{
    {"Startpreis", &Entries::Text1, kText1MaxLength, nullptr},
    {"Sofortkauf", &Entries::Text4, kText4MaxLength, nullptr},
    {"Bilder", &Entries::Combo2, -1, nullptr},
    {"zwei Kategorien", nullptr, -1, &Entries::Check7},
    {"Fettdruck", nullptr, -1, &Entries::Check1},
    {"Kategorie-Top-Angebote", nullptr, -1, &Entries::Check2},
    {"Highlight", nullptr, -1, &Entries::Check4},
    {"Galerie", nullptr, -1, &Entries::Check5},
    {"Top-Galerie", nullptr, -1, &Entries::Check6},
    {"Top-Angebote", nullptr, -1, &Entries::Check3},
    {"Startzeitplanung", nullptr, -1, &Entries::Check11},
    {"Höchstgebot", &Entries::Text2, kText2MaxLength, nullptr},
    {"Versand", &Entries::Combo1, -1, nullptr},
    {"plus Einstellgebühren", nullptr, -1, &Entries::Check8},
    {"plus Provision", nullptr, -1, &Entries::Check9},
}};

// A header name or a check-box word as it is compared: blanks around it
// dropped, letters in lower case, the German capitals with umlauts too.
std::string foldedName(std::string_view name) {
    std::string folded(trimmed(name, " \t"));
    for (std::size_t i = 0; i < folded.size(); ++i) {
        char& c = folded[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c == '\xC3' && i + 1 < folded.size()) {
            char& next = folded[i + 1];
            if (next == '\x84' || next == '\x96' || next == '\x9C') {  // Ä Ö Ü
                next = static_cast<char>(next + 0x20);                 // ä ö ü
            }
            ++i;
        }
    }
    return folded;
}

std::optional<bool> checkState(std::string_view field) {
    const std::string word = foldedName(field);
    if (std::find(kTicked.begin(), kTicked.end(), word) != kTicked.end()) {
        return true;
    }
    if (std::find(kClear.begin(), kClear.end(), word) != kClear.end()) {
        return false;
    }
    return std::nullopt;
}

std::string quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

std::string nameList(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "keine";
    }
    std::string list;
    for (const auto& name : names) {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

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
    for (std::size_t i = 0; i < header.size; ++i) {
        const std::string folded = foldedName(header[i]);
        if (folded == foldedName(kTargetColumn)) {
            if (layout.target) {
                report.file("Die Spalte " + quoted(kTargetColumn) +
                            " steht zweimal in der Kopfzeile.");
                return std::nullopt;
            }
            layout.target = i;
            readNames.push_back(quoted(kTargetColumn));
            continue;
        }
        const auto column = std::find_if(kColumns.begin(), kColumns.end(), [&](const Column& c) {
            return foldedName(c.name) == folded;
        });
        if (column == kColumns.end()) {
            passedNames.push_back(quoted(header[i]));
            continue;
        }
        const bool twice = std::any_of(layout.read.begin(), layout.read.end(),
                                       [&](const auto& r) { return r.first == &*column; });
        if (twice) {
            report.file("Die Spalte " + quoted(column->name) + " steht zweimal in der Kopfzeile.");
            return std::nullopt;
        }
        layout.read.emplace_back(&*column, i);
        readNames.push_back(quoted(column->name));
    }
    std::vector<std::string> missingNames;
    for (const Column& column : kColumns) {
        if (std::none_of(layout.read.begin(), layout.read.end(),
                         [&](const auto& r) { return r.first == &column; })) {
            missingNames.push_back(quoted(column.name));
        }
    }
    report.columns("gelesene Spalten: " + nameList(readNames));
    report.columns("durchgereichte Spalten: " + nameList(passedNames));
    report.columns("fehlende Spalten, mit dem Anfangswert des Fensters: " + nameList(missingNames));
    return layout;
}

// Types the listing's fields into the entries; says what is wrong, if anything.
std::string typeIn(const CsvRecord& record, const Layout& layout, Entries& entries) {
    std::string problems;
    const auto problem = [&problems](std::string text) {
        problems += problems.empty() ? "" : " / ";
        problems += text;
    };
    if (record.size != layout.fields) {
        problem("Die Zeile hat " + std::to_string(record.size) +
                (record.size == 1 ? " Feld" : " Felder") + " statt " +
                std::to_string(layout.fields) + ".");
        return problems;
    }
    for (const auto& [column, index] : layout.read) {
        const std::string_view field = record[index];
        if (column->text) {
            if (const auto text = entryText(field, column->maxLength)) {
                entries.*(column->text) = *text;
            } else {
                problem("Spalte " + quoted(column->name) + ": kein gültiger UTF-8-Text.");
            }
        } else if (const auto state = checkState(field)) {
            entries.*(column->check) = *state;
        } else {
            problem("Spalte " + quoted(column->name) + ": " + quoted(field) +
                    " ist weder angekreuzt (1, x, ja, wahr, true) noch leer (0, nein, falsch, "
                    "false, leeres Feld).");
        }
    }
    return problems;
}

// The Mindestgebot for the target in `field`: empty when the field is; when
// there is none, empty, and why goes into `meldung`.
std::string bidForTarget(const FreshWindow& window, const Entries& entries, std::string_view field,
                         std::string& meldung) {
    if (trimmed(field, " \t").empty()) {
        return {};
    }
    const auto note = [&meldung](std::string text) {
        meldung += meldung.empty() ? "" : " / ";
        meldung += text;
    };
    const auto target = targetInCents(field);
    if (!target) {
        note(noTargetMessage(field));
        return {};
    }
    const Mindestgebot found = findMindestgebot(window, entries, *target);
    if (!found.bid) {
        note(notReachedMessage(field, found));
        return {};
    }
    return bidText(*found.bid);
}

}  // namespace

std::span<const Column> readColumns() {
    return kColumns;
}

int RunSummary::exitStatus() const {
    if (!usable) {
        return 2;
    }
    return unreadable > 0 || !complete ? 1 : 0;
}

RunSummary runListings(ByteSource& in, ByteSink& out, Report& report) {
    RunSummary summary;
    CsvReader reader(in);
    CsvRecord record;
    switch (reader.readHeader(record)) {
        case CsvReader::Result::End:
            report.file("Die Datei ist leer: Es fehlt die Kopfzeile mit den Spaltennamen.");
            summary.usable = false;
            return summary;
        case CsvReader::Result::UnclosedQuote:
            report.file("Ein Anführungszeichen der Kopfzeile wird nie geschlossen.");
            summary.usable = false;
            return summary;
        case CsvReader::Result::Record:
            break;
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
    for (std::string_view name : kResultColumns) {
        writer.field(name);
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
            report.listing(record.line,
                           "Ein Feld in Anführungszeichen wird bis zum Ende der Datei nicht "
                           "geschlossen.");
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
        for (std::size_t i = 0; i < record.size; ++i) {
            writer.field(record[i]);
        }
        for (std::size_t i = record.size; i < layout->fields; ++i) {
            writer.field({});
        }
        const std::string problems = typeIn(record, *layout, entries);
        if (!problems.empty()) {
            ++summary.unreadable;
            report.listing(record.line, problems);
            for (std::string_view column : kResultColumns) {
                writer.field(column == "Meldung" ? std::string_view(problems) : "");
            }
            writer.endRecord();
            continue;
        }
        window.calculate(entries, result);
        writer.field(result.texts.Label17);
        writer.field(result.texts.Label18);
        writer.field(result.texts.Label21);
        writer.field(result.texts.Label23);
        writer.field(result.erloes ? centsToText(*result.erloes) : std::string());
        std::string bid;
        if (layout->target) {
            bid = bidForTarget(window, entries, record[*layout->target], result.meldung);
        }
        writer.field(result.meldung);
        writer.field(bid);
        writer.endRecord();
    }
    writer.flush();
    return summary;
}

}  // namespace tarifolux::batch
