// tarifolux-rechner against the main window: random listings through the
// program, and each through a newly opened main window (its own fee record,
// its opening pass, the entries typed in, the button pressed once), must give
// the same four captions and the same boxes. Beyond the window: a field
// longer than its entry takes gets no results but a message naming column and
// limit; an amount the window takes as 0 without a word gets a note, and the
// window, given "0" in its place, must show the same. Where a listing has a
// target Erlös, the window at the program's Mindestgebot leaves at least the
// target and at the bid below it less.
//
// TARIFOLUX_PROPERTY_LISTINGS sets how many listings (2000 unless set) and
// TARIFOLUX_PROPERTY_SEED the seed (a fixed one unless set); a failure names both.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "batch/csv.hpp"
#include "batch/listing_file.hpp"
#include "batch/mindestgebot.hpp"
#include "batch/texts.hpp"
#include "calc/scan.hpp"
#include "calc/tariffs.hpp"
#include "display/erloes.hpp"
#include "runtime/amount.hpp"
#include "runtime/text.hpp"
#include "support/check_fields.hpp"
#include "support/memory_files.hpp"
#include "support/run_program.hpp"
#include "support/window_fixture.hpp"

namespace tarifolux::testing {
namespace {

using batch::Column;

std::size_t fromEnvironment(const char* name, std::size_t otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : otherwise;
}

class ListingMaker {
public:
    explicit ListingMaker(std::uint64_t seed) : random_(seed) {}

    // The field of a column; for a check box also whether it ticks the box.
    std::string field(const Column& column, bool& ticked) {
        if (column.kind == batch::FieldKind::Target) {
            return target();
        }
        if (column.check) {
            ticked = chance(2);
            const auto& spellings = ticked ? batch::kTicked : batch::kClear;
            std::string word(spellings[pick(spellings.size())]);
            if (chance(4) && !word.empty()) {
                word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
            }
            return chance(8) ? " " + word + " " : word;
        }
        if (column.text == &Entries::Combo2) {
            if (chance(3)) {
                return noise(12);
            }
            return std::string(kPictureOptions[pick(kPictureOptions.size())].text);
        }
        if (column.text == &Entries::Combo1) {
            switch (pick(5)) {
                case 0:
                    return std::string(kShippingItems[pick(kShippingItems.size())]);
                case 1:
                    return std::string(kShippingPrompt);
                case 2:
                    return noise(6) + "=" + amount();
                case 3:
                    return chance(2) ? "Spedition = 3,402823E+38"  // sums beyond an amount
                                     : std::string(kPickups[pick(kPickups.size())]);
                default:
                    return amount();
            }
        }
        if (chance(12)) {
            return noise(9);
        }
        if (chance(10)) {  // digits and commas that are no amount
            return std::string(kNoAmounts[pick(kNoAmounts.size())]);
        }
        return amount();  // the three amount entries
    }

    // A target Erlös: often none, now and then one out of reach or no amount.
    std::string target() {
        switch (pick(8)) {
            case 0:
            case 1:
                return "";
            case 2:
                return "-" + std::to_string(pick(20)) + "," + std::to_string(pick(100));
            case 3:
                return std::to_string(pick(2000000));
            case 4:
                return noise(5);
            default:
                return std::to_string(pick(1000)) + "," + std::to_string(pick(100));
        }
    }

private:
    static constexpr std::array<std::string_view, 5> kPickups{"Abholung", "Porto = frei", " = ",
                                                              "nach Absprache", "   "};
    static constexpr std::array<std::string_view, 6> kNoAmounts{"12,5,5", ",",   "",
                                                                "1,,",    ",,0", "1,000,5"};

    bool chance(int oneIn) { return pick(static_cast<std::size_t>(oneIn)) == 0; }
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    // A price as a seller types it, now and then with a slip.
    std::string amount() {
        std::string text = std::to_string(pick(chance(8) ? 1000000 : chance(3) ? 1000 : 600));
        if (chance(2)) {
            text += "," + std::to_string(pick(100));
        }
        if (chance(10)) {
            text.insert(pick(text.size() + 1), 1, " .,x-"[pick(5)]);
        }
        return text;
    }

    std::string noise(std::size_t longest) {
        static const std::vector<std::string> pieces{"0", "1", "5", "9", ",", ".",  " ", "-",
                                                     "=", "E", "x", "ä", "€", "\"", ";"};
        std::string text;
        for (std::size_t n = pick(longest + 1); n > 0; --n) {
            text += pieces[pick(pieces.size())];
        }
        return text;
    }

    std::mt19937_64 random_;
};

struct TypedField {
    const Column* column;
    std::string text;
    bool ticked = false;
};

struct WindowResult {
    std::array<std::string, 4> captions;
    std::string meldung;
    std::optional<Cents> erloes;  // when no box came
};

// One listing through a newly opened main window.
WindowResult throughTheWindow(const std::vector<TypedField>& fields) {
    Module1 record;
    RecordingBoxes boxes;
    Windows windows(record, boxes);
    windows.showWindow(Window::Form1);
    Form1* form = windows.form1();
    for (const auto& [column, text, ticked] : fields) {
        const QString typed = QString::fromStdString(text);
        if (column->text == &Entries::Text1 || column->text == &Entries::Text4 ||
            column->text == &Entries::Text2) {
            const char* name = column->text == &Entries::Text1   ? "Text1"
                               : column->text == &Entries::Text4 ? "Text4"
                                                                 : "Text2";
            child<QLineEdit>(form, name)->setText(typed);
        } else if (column->text) {
            child<QComboBox>(form, column->text == &Entries::Combo2 ? "Combo2" : "Combo1")
                ->setEditText(typed);
        }
    }
    // The check boxes, by the name of the box the column stands for.
    for (const auto& [column, text, ticked] : fields) {
        for (const auto& box : testing::kCheckFields) {
            if (column->check == box.field) {
                child<QCheckBox>(form, box.name)->setChecked(ticked);
            }
        }
    }
    QTest::mouseClick(child<QPushButton>(form, "Command1"), Qt::LeftButton);

    WindowResult result;
    const QStringList captions = resultCaptions(form);
    for (int i = 0; i < 4; ++i) {
        result.captions[static_cast<std::size_t>(i)] = captions.value(i).toStdString();
    }
    for (const ShownBox& box : boxes.shown) {
        EXPECT_EQ(box.title, "UPS");
        std::string line = box.prompt.substr(box.prompt.find('\r') + 1);
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
        result.meldung += (result.meldung.empty() ? "" : " / ") + line;
    }
    if (boxes.shown.empty()) {
        result.erloes = erloes(record, result.captions[3]);
    }
    return result;
}

// The same listing through the window with another highest bid.
WindowResult withBid(std::vector<TypedField> fields, const std::string& bid) {
    for (TypedField& field : fields) {
        if (field.column->text == &Entries::Text2) {
            field.text = bid;
        }
    }
    return throughTheWindow(fields);
}

const Column* targetColumn() {
    for (const Column& column : batch::readColumns()) {
        if (column.kind == batch::FieldKind::Target) {
            return &column;
        }
    }
    return nullptr;
}

std::string textOf(const std::vector<TypedField>& fields, const Column* column) {
    for (const TypedField& field : fields) {
        if (field.column == column) {
            return field.text;
        }
    }
    return {};
}

const Column* columnOf(std::string Entries::*entry) {
    for (const Column& column : batch::readColumns()) {
        if (column.text == entry) {
            return &column;
        }
    }
    return nullptr;
}

// The texts the window takes as 0 without a word, by the rule --help
// states: an amount entry's text of digits and commas that is not empty and
// no amount, a picture text that is no item of the list and not blank, and a
// shipping text that is no item of the list, not blank, and holds no digit
// after its last "=". The pass reads the amount entries and the pictures in
// the window's order and ends at the first amount whose characters its scan
// refuses.
std::vector<const Column*> expectedNotes(const std::vector<TypedField>& fields) {
    std::vector<const Column*> notes;
    for (auto entry : {&Entries::Text1, &Entries::Text4, &Entries::Combo2, &Entries::Text2}) {
        const Column* column = columnOf(entry);
        const std::string text = textOf(fields, column);
        if (entry == &Entries::Combo2) {
            if (!isPictureOption(text) && !trimmed(text, " \t").empty()) {
                notes.push_back(column);
            }
            continue;
        }
        if (!amountScanAccepts(text)) {
            return notes;
        }
        if (!text.empty() && !textToAmount(text)) {
            notes.push_back(column);
        }
    }
    const Column* shipping = columnOf(&Entries::Combo1);
    const std::string text = textOf(fields, shipping);
    const std::string afterEquals =
        text.substr(text.rfind('=') == std::string::npos ? 0 : text.rfind('=') + 1);
    const bool listed =
        text == kShippingPrompt ||
        std::find(kShippingItems.begin(), kShippingItems.end(), text) != kShippingItems.end();
    if (!listed && text.find_first_not_of(' ') != std::string::npos &&
        afterEquals.find_first_of("0123456789") == std::string::npos) {
        notes.push_back(shipping);
    }
    return notes;
}

// The field whose wrong character brings the window's box, in the pass's
// order: the first amount entry whose scan refuses its text, else a shipping
// text with a digit after its last "=" that is no amount there.
const Column* wrongField(const std::vector<TypedField>& fields) {
    for (auto entry : {&Entries::Text1, &Entries::Text4, &Entries::Text2}) {
        if (!amountScanAccepts(textOf(fields, columnOf(entry)))) {
            return columnOf(entry);
        }
    }
    const Column* shipping = columnOf(&Entries::Combo1);
    const std::string text = textOf(fields, shipping);
    const std::string afterEquals =
        text.substr(text.rfind('=') == std::string::npos ? 0 : text.rfind('=') + 1);
    const bool digit = afterEquals.find_first_of("0123456789") != std::string::npos;
    return digit && !textToAmount(afterEquals) ? shipping : nullptr;
}

// A field's text as a message quotes it: whole up to 30 bytes, else its
// start, not cut inside a character, and "…".
std::string quotedText(const std::string& text) {
    if (text.size() <= 30) {
        return "„" + text + "“";
    }
    std::size_t end = 30;
    while ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return "„" + text.substr(0, end) + "…“";
}

TEST(RechnerAgainstTheWindow, RandomListingsGiveTheSameCaptionsAndBoxes) {
    const std::uint64_t seed = fromEnvironment("TARIFOLUX_PROPERTY_SEED", 20261213);
    const std::size_t listings = fromEnvironment("TARIFOLUX_PROPERTY_LISTINGS", 2000);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(listings) + " listings");
    ListingMaker maker(seed);
    std::mt19937_64 shuffle(seed);

    // Every column, in a random order, and a title that must pass through.
    std::vector<const Column*> columns;
    for (const Column& column : batch::readColumns()) {
        columns.push_back(&column);
    }
    std::shuffle(columns.begin(), columns.end(), shuffle);
    const char delimiter = ";,\t"[seed % 3];

    MemorySink file;
    const batch::LineEnd lineEnd =
        std::array{batch::LineEnd::Lf, batch::LineEnd::CrLf, batch::LineEnd::Cr}[seed / 3 % 3];
    batch::CsvWriter writer(file, {delimiter, lineEnd, seed % 5 == 0});
    writer.field("Titel");
    for (const Column* column : columns) {
        writer.field(column->name);
    }
    writer.endRecord();
    std::vector<std::vector<TypedField>> typed(listings);
    for (std::size_t i = 0; i < listings; ++i) {
        writer.field("Angebot \"" + std::to_string(i) + "\";\n");
        for (const Column* column : columns) {
            // A column left out of a listing would be an error; every one is given.
            TypedField field{column, {}, false};
            field.text = maker.field(*column, field.ticked);
            writer.field(field.text);
            typed[i].push_back(std::move(field));
        }
        writer.endRecord();
    }
    writer.flush();

    // What the program is to say of each listing beyond the window: the
    // fields too long for their entries, in the file's order of columns; or
    // else the notes.
    std::vector<std::string> tooLong(listings);
    std::vector<std::vector<const Column*>> noted(listings);
    std::size_t withLongFields = 0;
    for (std::size_t i = 0; i < listings; ++i) {
        for (const TypedField& field : typed[i]) {
            const auto units = utf16Length(field.text);
            ASSERT_TRUE(units);
            if (field.column->maxLength >= 0 &&
                *units > static_cast<std::size_t>(field.column->maxLength)) {
                tooLong[i] += (tooLong[i].empty() ? "" : " / ") + std::string("Spalte „") +
                              std::string(field.column->name) + "“: „" + field.text + "“ hat " +
                              std::to_string(*units) +
                              " Zeichen, das Feld des Fensters nimmt höchstens " +
                              std::to_string(field.column->maxLength) + ".";
            }
        }
        withLongFields += tooLong[i].empty() ? 0 : 1;
        noted[i] = expectedNotes(typed[i]);
    }

    TemporaryFolder folder;
    writeFile(folder / "zufall.csv", file.bytes);
    const ProgramRun run = runProgram(TARIFOLUX_RECHNER, {"zufall.csv"}, folder.path());
    ASSERT_EQ(run.status, withLongFields > 0 ? 1 : 0) << run.err;

    MemorySource output(run.out, run.out.size());
    batch::CsvReader reader(output);
    batch::CsvRecord record;
    ASSERT_EQ(reader.readHeader(record), batch::CsvReader::Result::Record);
    const std::size_t first = 1 + columns.size();  // the first appended column
    std::size_t compared = 0;
    std::size_t withBoxes = 0;
    std::size_t withNotes = 0;
    std::size_t withPictureNotes = 0;
    std::size_t withWrongFields = 0;
    std::size_t beyondAnAmount = 0;
    std::size_t withBids = 0;
    std::size_t outOfReach = 0;
    for (std::size_t i = 0; i < listings; ++i) {
        ASSERT_EQ(reader.next(record), batch::CsvReader::Result::Record);
        ASSERT_EQ(record.size, first + batch::resultColumns().size());
        ASSERT_EQ(record[0], "Angebot \"" + std::to_string(i) + "\";\n");
        SCOPED_TRACE("listing " + std::to_string(i) + ", line " + std::to_string(record.line));
        if (!tooLong[i].empty()) {
            // Never computed from a text the window could not hold.
            for (std::size_t k = 0; k < 5; ++k) {
                EXPECT_EQ(record[first + k], "") << batch::resultColumns()[k].name;
            }
            EXPECT_EQ(record[first + 5], tooLong[i]);
            EXPECT_EQ(record[first + 6], "");
            ++compared;
            continue;
        }
        const WindowResult window = throughTheWindow(typed[i]);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(record[first + k], window.captions[k]) << batch::resultColumns()[k].name;
        }
        // The window's boxes; its wrong character with the field it is in.
        std::string meldung = window.meldung;
        const std::string wrongBox = "mindestens ein Zeichen ist falsch";
        if (const auto at = meldung.find(wrongBox); at != std::string::npos) {
            const Column* wrong = wrongField(typed[i]);
            ASSERT_NE(wrong, nullptr) << meldung;
            meldung.insert(at + wrongBox.size(), ": " + std::string(wrong->name) + " " +
                                                     quotedText(textOf(typed[i], wrong)));
            ++withWrongFields;
        }
        for (const Column* column : noted[i]) {
            const std::string text = textOf(typed[i], column);
            const bool picture = column->text == &Entries::Combo2;
            meldung += (meldung.empty() ? "" : " / ") + std::string(column->name) + " " +
                       quotedText(text) +
                       (picture ? " ist kein Eintrag der Liste, mit 0 gerechnet"
                                : " ist kein Betrag, mit 0 gerechnet");
            withPictureNotes += picture ? 1 : 0;
            // The window takes the text as it takes "0".
            std::vector<TypedField> zero = typed[i];
            for (TypedField& field : zero) {
                if (field.column == column) {
                    field.text = "0";
                }
            }
            const WindowResult withZero = throughTheWindow(zero);
            EXPECT_EQ(withZero.captions, window.captions) << column->name << " " << text;
            EXPECT_EQ(withZero.meldung, window.meldung) << column->name << " " << text;
        }
        withNotes += noted[i].empty() ? 0 : 1;
        // Then why a target has no bid, if it has none.
        const std::string targetText = textOf(typed[i], targetColumn());
        const std::string_view bid = record[first + 6];
        const auto target = batch::targetInCents(targetText);
        const std::string_view given = trimmed(targetText, " \t");
        // The boxes a bid never brings: those at a bid of 0.
        std::optional<WindowResult> atZero;
        if (!given.empty() && bid.empty()) {
            std::string why = batch::texts::targetNotAnAmount(targetText);
            if (target) {
                atZero = withBid(typed[i], "0");
                why = atZero->meldung.empty()
                          ? batch::texts::targetOutOfReach(given)
                          : batch::texts::targetBoxAtEveryBid(given, atZero->meldung);
            }
            meldung += (meldung.empty() ? "" : " / ") + why;
        }
        EXPECT_EQ(record[first + 5], meldung);
        if (!bid.empty()) {
            // At the bid the window leaves at least the target; at the bid
            // below it (one cent less, where the entry takes cents), less.
            ASSERT_TRUE(target) << targetText;
            const auto cents = batch::targetInCents(bid);
            ASSERT_TRUE(cents) << bid;
            const std::size_t index = batch::bidIndexAtMost(*cents);
            ASSERT_EQ(centsToText(batch::bidAt(index)), bid);
            const WindowResult at = withBid(typed[i], std::string(bid));
            EXPECT_EQ(at.meldung, "");
            ASSERT_TRUE(at.erloes) << "at " << bid;
            EXPECT_GE(*at.erloes, *target) << "at " << bid << ", target " << targetText;
            if (index > 0) {
                const std::string below = centsToText(batch::bidAt(index - 1));
                const WindowResult under = withBid(typed[i], below);
                if (under.erloes) {
                    EXPECT_LT(*under.erloes, *target)
                        << "at " << below << ", target " << targetText;
                }
            }
            ++withBids;
        } else if (atZero && atZero->meldung.empty()) {
            // Not even the largest bid reaches it.
            const WindowResult top = withBid(typed[i], "999999");
            if (top.erloes) {
                EXPECT_LT(*top.erloes, *target) << "target " << targetText;
            }
            ++outOfReach;
        }
        // What the seller keeps is left empty when a box came.
        if (!window.meldung.empty()) {
            EXPECT_EQ(record[first + 4], "");
            ++withBoxes;
        } else if (record[first + 4].empty()) {
            ++beyondAnAmount;  // the display step ended early: no box, nothing kept
        }
        ++compared;
        if (::testing::Test::HasFailure()) {
            break;  // one listing's story is enough
        }
    }
    EXPECT_EQ(reader.next(record), batch::CsvReader::Result::End);
    std::printf(
        "compared %zu listings (%zu with boxes, %zu with notes, %zu with fields too long, %zu "
        "with sums beyond an amount), seed %llu\n",
        compared, withBoxes, withNotes, withLongFields, beyondAnAmount,
        static_cast<unsigned long long>(seed));
    std::printf("%zu Mindestgebote checked in the window, %zu targets out of reach\n", withBids,
                outOfReach);
    EXPECT_EQ(compared, listings);
    EXPECT_GT(withBids, 0u);
    EXPECT_GT(withBoxes, 0u);
    EXPECT_LT(withBoxes, listings);
    EXPECT_GT(withNotes, 0u);
    EXPECT_GT(withPictureNotes, 0u);
    EXPECT_GT(withWrongFields, 0u);
    EXPECT_GT(withLongFields, 0u);
}

}  // namespace
}  // namespace tarifolux::testing
