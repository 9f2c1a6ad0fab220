#include "batch/fresh_window.hpp"

#include <algorithm>
#include <cstdint>

#include "calc/rechnen.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch {

void BoxLines::msgBox(std::string_view prompt, std::string_view /*title*/) {
    // A carriage return breaks the prompt's lines; the first is always "Stopp ...".
    const auto lineBreak = prompt.find('\r');
    const std::string_view second =
        lineBreak == std::string_view::npos ? prompt : prompt.substr(lineBreak + 1);
    if (result_.boxes++ > 0) {
        result_.meldung += " / ";
    }
    result_.meldung += trimmed(second);
}

FreshWindow::FreshWindow() {
    const Entries initial;
    BoxLines boxes(openedResult_);
    rechnen(initial, opened_, boxes);
    ausgabe(initial, opened_, openedResult_.texts);
}

void FreshWindow::calculate(const Entries& typed, ListingResult& result) const {
    Module1 record;
    calculate(typed, result, record);
}

void FreshWindow::calculate(const Entries& typed, ListingResult& result, Module1& record) const {
    record = opened_;
    result.meldung = openedResult_.meldung;
    result.boxes = openedResult_.boxes;
    BoxLines boxes(result);
    rechnen(typed, record, boxes);

    // The display step may end before it writes every caption; the captions
    // it did not reach keep what the opening pass wrote.
    result.texts = openedResult_.texts;
    const bool complete = ausgabe(typed, record, result.texts);
    result.complete = complete;
    result.erloes.reset();
    if (complete && result.boxes == 0) {
        result.erloes = erloes(record, result.texts.Label23);
    }
}

std::optional<std::string_view> entryText(std::string_view typed, int maxLength) {
    // ASCII, which every amount is: one unit a byte.
    if (std::all_of(typed.begin(), typed.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return maxLength >= 0 ? typed.substr(0, static_cast<std::size_t>(maxLength)) : typed;
    }
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < typed.size()) {
        const auto lead = static_cast<std::uint8_t>(typed[i]);
        std::size_t length = 1;
        std::uint32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > typed.size()) {
            return std::nullopt;
        }
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(typed[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        if (maxLength >= 0 && units >= static_cast<std::size_t>(maxLength)) {
            return typed.substr(0, i);
        }
        // A character beyond the Basic Multilingual Plane takes two units. When
        // only the first fits, the entry keeps half of it: some character
        // outside ASCII either way, which is all the amount scan looks at.
        units += code >= 0x10000 ? 2 : 1;
        i += length;
    }
    return typed;
}

}  // namespace tarifolux::batch
