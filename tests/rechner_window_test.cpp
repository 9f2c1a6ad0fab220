// tarifolux-rechner against the main window: random listings through the
// program, and each through a newly opened main window (its own fee record,
// its opening pass, the entries typed in, the button pressed once), must give
// the same four captions and the same boxes. Where a listing has a target
// Erlös, the window at the program's Mindestgebot leaves at least the target
// and at the bid below it less.
//
// TARIFOLUX_PROPERTY_LISTINGS sets how many listings (2000 unless set) and
// TARIFOLUX_PROPERTY_SEED the seed (a fixed one unless set); a failure names both.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "batch/csv.hpp"
#include "batch/listing_file.hpp"
#include "batch/mindestgebot.hpp"
#include "calc/tariffs.hpp"
#include "display/erloes.hpp"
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
                    return "Spedition = 3,402823E+38";  // sums beyond an amount
                default:
                    return amount();
            }
        }
        return chance(12) ? noise(9) : amount();  // the three amount entries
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
    bool chance(int oneIn) { return pick(static_cast<std::size_t>(oneIn)) == 0; }
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    // A price as a seller types it, now and then with a slip.
    std::string amount() {
        std::string text = std::to_string(pick(chance(3) ? 1000000 : 600));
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
    const std::pair<bool Entries::*, const char*> boxNames[] = {
        {&Entries::Check1, "Check1"}, {&Entries::Check2, "Check2"},   {&Entries::Check3, "Check3"},
        {&Entries::Check4, "Check4"}, {&Entries::Check5, "Check5"},   {&Entries::Check6, "Check6"},
        {&Entries::Check7, "Check7"}, {&Entries::Check11, "Check11"}, {&Entries::Check8, "Check8"},
        {&Entries::Check9, "Check9"}};
    for (const auto& [column, text, ticked] : fields) {
        for (const auto& [member, name] : boxNames) {
            if (column->check == member) {
                child<QCheckBox>(form, name)->setChecked(ticked);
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
    batch::CsvWriter writer(file, {delimiter, seed % 2 == 0, seed % 5 == 0});
    writer.field("Titel");
    writer.field(batch::kTargetColumn);
    for (const Column* column : columns) {
        writer.field(column->name);
    }
    writer.endRecord();
    std::vector<std::vector<TypedField>> typed(listings);
    std::vector<std::string> targets(listings);
    for (std::size_t i = 0; i < listings; ++i) {
        writer.field("Angebot \"" + std::to_string(i) + "\";\n");
        targets[i] = maker.target();
        writer.field(targets[i]);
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

    TemporaryFolder folder;
    writeFile(folder / "zufall.csv", file.bytes);
    const ProgramRun run = runProgram(TARIFOLUX_RECHNER, {"zufall.csv"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;

    MemorySource output(run.out, run.out.size());
    batch::CsvReader reader(output);
    batch::CsvRecord record;
    ASSERT_EQ(reader.readHeader(record), batch::CsvReader::Result::Record);
    const std::size_t first = 2 + columns.size();  // the first appended column
    std::size_t compared = 0;
    std::size_t withBoxes = 0;
    std::size_t beyondAnAmount = 0;
    std::size_t withBids = 0;
    std::size_t outOfReach = 0;
    for (std::size_t i = 0; i < listings; ++i) {
        ASSERT_EQ(reader.next(record), batch::CsvReader::Result::Record);
        ASSERT_EQ(record.size, first + batch::kResultColumns.size());
        ASSERT_EQ(record[0], "Angebot \"" + std::to_string(i) + "\";\n");
        const WindowResult window = throughTheWindow(typed[i]);
        SCOPED_TRACE("listing " + std::to_string(i) + ", line " + std::to_string(record.line));
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(record[first + k], window.captions[k]) << batch::kResultColumns[k];
        }
        // The window's boxes, and then why a target has no bid.
        const std::string_view meldung = record[first + 5];
        const std::string_view bid = record[first + 6];
        EXPECT_EQ(meldung.substr(0, window.meldung.size()), window.meldung);
        if (meldung.size() > window.meldung.size()) {
            EXPECT_TRUE(bid.empty());
            const std::string_view why = meldung.substr(window.meldung.size());
            EXPECT_TRUE(why.starts_with(window.meldung.empty() ? "" : " / "));
            EXPECT_TRUE(why.find("Kein ") != std::string_view::npos ||
                        why.find("ist kein Betrag") != std::string_view::npos)
                << why;
        }
        const auto target = batch::targetInCents(targets[i]);
        if (!bid.empty()) {
            // At the bid the window leaves at least the target; at the bid
            // below it (one cent less, where the entry takes cents), less.
            ASSERT_TRUE(target) << targets[i];
            const auto cents = batch::targetInCents(bid);
            ASSERT_TRUE(cents) << bid;
            const std::size_t index = batch::bidIndexAtMost(*cents);
            ASSERT_EQ(batch::bidText(batch::bidAt(index)), bid);
            const WindowResult at = withBid(typed[i], std::string(bid));
            EXPECT_EQ(at.meldung, "");
            ASSERT_TRUE(at.erloes) << "at " << bid;
            EXPECT_GE(*at.erloes, *target) << "at " << bid << ", target " << targets[i];
            if (index > 0) {
                const std::string below = batch::bidText(batch::bidAt(index - 1));
                const WindowResult under = withBid(typed[i], below);
                if (under.erloes) {
                    EXPECT_LT(*under.erloes, *target)
                        << "at " << below << ", target " << targets[i];
                }
            }
            ++withBids;
        } else if (target && meldung.find("bis 999999") != std::string_view::npos) {
            // Not even the largest bid reaches it.
            const WindowResult top = withBid(typed[i], "999999");
            if (top.erloes) {
                EXPECT_LT(*top.erloes, *target) << "target " << targets[i];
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
        "compared %zu listings (%zu with boxes, %zu with sums beyond an amount), seed %llu\n",
        compared, withBoxes, beyondAnAmount, static_cast<unsigned long long>(seed));
    std::printf("%zu Mindestgebote checked in the window, %zu targets out of reach\n", withBids,
                outOfReach);
    EXPECT_EQ(compared, listings);
    EXPECT_GT(withBids, 0u);
    EXPECT_GT(withBoxes, 0u);
    EXPECT_LT(withBoxes, listings);
}

}  // namespace
}  // namespace tarifolux::testing
