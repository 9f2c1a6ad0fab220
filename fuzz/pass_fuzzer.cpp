// Fuzz target of the calculation pass and the display step.
//
// The input is read line by line ('\n' ends a line). Six lines make the
// entries of one pass: Text1, Text4, Combo2, Text2, Combo1, then the ten check
// boxes as ten characters, in the order Check7, Check1, Check2, Check3, Check4,
// Check5, Check6, Check11, Check8, Check9; a character with its lowest bit set
// ('1', say) ticks its box, any other ('0', or a missing one) leaves it clear.
// Lines missing at the end of the input keep the entries of a new window. The
// passes run one after another on one fee record, as clicks on one window do,
// each followed by the display step.
//
// For every pass it checks, and aborts when one fails:
//  - the boxes are exactly those the order of the steps gives: the start price
//    refused by the scan brings the wrong-character box alone; otherwise a
//    start price that is no number or under 1 euro brings the under-1-euro box
//    first, then the first of the buy-it-now price and the highest bid that
//    the scan refuses brings the wrong-character box, and only when both pass
//    may the shipping text bring its own; so one wrong-character box at most;
//  - a pass that ends early leaves the fields of the later steps as they were;
//  - every field of the record is finite, and so is the listing-fee total;
//  - the four captions read back as amounts (Label21 above all, which the
//    amount to transfer is read from);
//  - a second pass and a second display step over the same entries change
//    nothing and tell the same boxes: nothing is doubled twice;
//  - the two-category box doubles exactly the eight fees it doubles.
// That every pass ends at all is left to the fuzzer's -timeout and, for the
// replayed corpus, to the test's timeout.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/entries.hpp"
#include "calc/messages.hpp"
#include "calc/module1.hpp"
#include "calc/rechnen.hpp"
#include "calc/scan.hpp"
#include "display/ausgabe.hpp"
#include "fuzz/fuzz_check.hpp"
#include "runtime/amount.hpp"
#include "support/recording_boxes.hpp"

namespace tarifolux {
namespace {

using testing::RecordingBoxes;
using testing::ShownBox;

// More passes add nothing the first few do not reach, and slow the fuzzer.
constexpr std::size_t kMostPasses = 32;
constexpr std::size_t kLinesPerPass = 6;

const ShownBox& wrongCharacterBox() {
    static const ShownBox box{boxPrompt(kWrongCharacterLine), std::string(kBoxTitle)};
    return box;
}

const ShownBox& underOneEuroBox() {
    static const ShownBox box{boxPrompt(kUnderOneEuroLine), std::string(kBoxTitle)};
    return box;
}

void setChecks(std::string_view states, Entries& e) {
    std::array<bool*, 10> boxes{&e.Check7, &e.Check1, &e.Check2,  &e.Check3, &e.Check4,
                                &e.Check5, &e.Check6, &e.Check11, &e.Check8, &e.Check9};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        *boxes[i] = i < states.size() && (static_cast<unsigned char>(states[i]) & 1u) != 0;
    }
}

std::vector<Entries> passes(std::string_view input) {
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const auto end = input.find('\n');
        lines.push_back(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    std::vector<Entries> result;
    for (std::size_t first = 0; first < lines.size() && result.size() < kMostPasses;
         first += kLinesPerPass) {
        Entries e;
        std::string* texts[] = {&e.Text1, &e.Text4, &e.Combo2, &e.Text2, &e.Combo1};
        for (std::size_t i = 0; i < std::size(texts) && first + i < lines.size(); ++i) {
            *texts[i] = lines[first + i];
        }
        if (first + 5 < lines.size()) {
            setChecks(lines[first + 5], e);
        }
        result.push_back(std::move(e));
    }
    if (result.empty()) {
        result.emplace_back();  // no input at all: one pass over a new window's entries
    }
    return result;
}

// Where a pass ends: after the step that refused its entry, or complete.
enum class End { StartPrice, BuyItNowPrice, HighestBid, Complete };

End passEnd(const Entries& e) {
    if (!amountScanAccepts(e.Text1)) {
        return End::StartPrice;
    }
    if (!amountScanAccepts(e.Text4)) {
        return End::BuyItNowPrice;
    }
    if (!amountScanAccepts(e.Text2)) {
        return End::HighestBid;
    }
    return End::Complete;
}

// The shipping text brings its own box when the piece that holds its amount
// (after the last '=', else all of it) has a digit but reads as no amount.
bool shippingTextIsWrong(std::string_view text) {
    if (const auto equals = text.rfind('='); equals != std::string_view::npos) {
        text.remove_prefix(equals + 1);
    }
    const bool digit = text.find_first_of("0123456789") != std::string_view::npos;
    return digit && !textToAmount(text).has_value();
}

std::vector<ShownBox> expectedBoxes(const Entries& e) {
    const End end = passEnd(e);
    if (end == End::StartPrice) {
        return {wrongCharacterBox()};
    }
    std::vector<ShownBox> boxes;
    const auto price = textToAmount(e.Text1);
    if (!price || *price < 1) {
        boxes.push_back(underOneEuroBox());
    }
    if (end != End::Complete || shippingTextIsWrong(e.Combo1)) {
        boxes.push_back(wrongCharacterBox());
    }
    return boxes;
}

void checkBoxes(const std::vector<ShownBox>& shown, const Entries& e) {
    std::size_t wrong = 0;
    std::size_t underOne = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == wrongCharacterBox()) {
            ++wrong;
        } else {
            FUZZ_CHECK(shown[i] == underOneEuroBox());
            FUZZ_CHECK(i == 0);  // the under-1-euro box comes first or not at all
            ++underOne;
        }
    }
    FUZZ_CHECK(wrong <= 1);
    FUZZ_CHECK(underOne <= 1);
    FUZZ_CHECK(shown == expectedBoxes(e));
}

// The fields a pass that ends where it ends must not touch.
void checkUntouched(const Module1& before, const Module1& after, End end) {
    FUZZ_CHECK(after.einstellsumme == before.einstellsumme);
    if (end == End::StartPrice) {
        Module1 expected = before;
        expected.einstellgebuehr = after.einstellgebuehr;
        FUZZ_CHECK(after == expected);
        FUZZ_CHECK(after.einstellgebuehr == 0);
        return;
    }
    if (end == End::BuyItNowPrice) {
        Module1 expected = before;
        expected.einstellgebuehr = after.einstellgebuehr;
        expected.sofortkaufgebuehr = after.sofortkaufgebuehr;
        FUZZ_CHECK(after == expected);
        FUZZ_CHECK(after.sofortkaufgebuehr == 0);
        return;
    }
    if (end == End::HighestBid) {
        FUZZ_CHECK(after.hoechstgebot == 0);
        FUZZ_CHECK(after.provision == before.provision);
        FUZZ_CHECK(after.versand == before.versand);
    }
}

void checkFinite(const Module1& r) {
    const Amount fields[] = {r.einstellgebuehr, r.provision,     r.hoechstgebot,      r.versand,
                             r.bildergebuehr,   r.kategorie_top, r.top_angebot,       r.highlight,
                             r.galerie,         r.top_galerie,   r.sofortkaufgebuehr, r.startzeit,
                             r.einstellsumme};
    for (const Amount field : fields) {
        FUZZ_CHECK(std::isfinite(field));
    }
}

bool readsBack(const std::string& caption) {
    const auto value = textToAmount(caption);
    return value.has_value() && std::isfinite(*value);
}

// The captions start empty and keep their text until the display step writes
// them; every text it has written reads back.
void checkCaptions(const ResultTexts& texts) {
    FUZZ_CHECK(texts.Label17.empty() || readsBack(texts.Label17));
    FUZZ_CHECK(texts.Label18.empty() || readsBack(texts.Label18));
    FUZZ_CHECK(texts.Label21.empty() || readsBack(texts.Label21));
    FUZZ_CHECK(texts.Label23.empty() || readsBack(texts.Label23));
}

// The same pass with the two-category box ticked and clear, each on a copy of
// the record: the eight doubled fees are twice as high, the rest the same.
void checkDoubling(const Entries& e, const Module1& record) {
    if (passEnd(e) == End::StartPrice || passEnd(e) == End::BuyItNowPrice) {
        return;  // the pass ends before the two-category rule
    }
    Entries single = e;
    single.Check7 = false;
    Entries doubled = e;
    doubled.Check7 = true;
    Module1 a = record;
    Module1 b = record;
    RecordingBoxes boxesA;
    RecordingBoxes boxesB;
    rechnen(single, a, boxesA);
    rechnen(doubled, b, boxesB);
    FUZZ_CHECK(boxesA.shown == boxesB.shown);
    FUZZ_CHECK(b.einstellgebuehr == 2 * a.einstellgebuehr);
    FUZZ_CHECK(b.sofortkaufgebuehr == 2 * a.sofortkaufgebuehr);
    FUZZ_CHECK(b.bildergebuehr == 2 * a.bildergebuehr);
    FUZZ_CHECK(b.fettdruck == 2 * a.fettdruck);
    FUZZ_CHECK(b.kategorie_top == 2 * a.kategorie_top);
    FUZZ_CHECK(b.highlight == 2 * a.highlight);
    FUZZ_CHECK(b.galerie == 2 * a.galerie);
    FUZZ_CHECK(b.top_galerie == 2 * a.top_galerie);
    Module1 rest = b;
    rest.einstellgebuehr = a.einstellgebuehr;
    rest.sofortkaufgebuehr = a.sofortkaufgebuehr;
    rest.bildergebuehr = a.bildergebuehr;
    rest.fettdruck = a.fettdruck;
    rest.kategorie_top = a.kategorie_top;
    rest.highlight = a.highlight;
    rest.galerie = a.galerie;
    rest.top_galerie = a.top_galerie;
    FUZZ_CHECK(rest == a);
}

void runPass(const Entries& e, Module1& record, ResultTexts& texts) {
    const Module1 before = record;
    RecordingBoxes boxes;
    rechnen(e, record, boxes);
    checkBoxes(boxes.shown, e);
    checkUntouched(before, record, passEnd(e));
    checkFinite(record);

    const Module1 afterFirst = record;
    RecordingBoxes again;
    rechnen(e, record, again);
    FUZZ_CHECK(record == afterFirst);
    FUZZ_CHECK(again.shown == boxes.shown);

    checkDoubling(e, before);

    ausgabe(e, record, texts);
    checkFinite(record);
    checkCaptions(texts);
    const Module1 shownRecord = record;
    const ResultTexts shownTexts = texts;
    ausgabe(e, record, texts);
    FUZZ_CHECK(record == shownRecord);
    FUZZ_CHECK(texts == shownTexts);
}

}  // namespace
}  // namespace tarifolux

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tarifolux::Module1 record;
    tarifolux::ResultTexts texts;
    for (const tarifolux::Entries& e : tarifolux::passes(input)) {
        tarifolux::runPass(e, record, texts);
    }
    return 0;
}
