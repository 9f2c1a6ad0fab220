#pragma once

// One listing as the main window computes it when it has just been opened:
// the opening pass over the window's initial entries, the listing's entries
// typed in, the button pressed once. Boxes are written down, not shown.

#include <optional>
#include <string>
#include <string_view>

#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "display/ausgabe.hpp"
#include "display/erloes.hpp"
#include "runtime/amount.hpp"
#include "runtime/cents.hpp"
#include "runtime/services.hpp"

namespace tarifolux::batch {

// What one listing gives: the four captions, the second line of every box in
// the order shown (blanks trimmed, joined by " / "), and what the seller keeps.
struct ListingResult {
    ResultTexts texts;
    std::string meldung;
    std::size_t boxes = 0;
    // In whole cents. Empty when a box came, or when the display step ended
    // before the amount to transfer: then the captions are not those of the
    // listing's entries.
    std::optional<Cents> erloes;
    // The display step wrote every caption.
    bool complete = false;
    // The smallest bid that leaves the listing's target Erlös, where it has
    // one and a bid reaches it.
    std::optional<Cents> mindestgebot;
};

// Writes down the second line of each box instead of showing it.
class BoxLines : public MessageBoxService {
public:
    explicit BoxLines(ListingResult& result) : result_(result) {}
    void msgBox(std::string_view prompt, std::string_view title) override;

private:
    ListingResult& result_;
};

class FreshWindow {
public:
    // Runs the opening pass once; every listing starts from its record.
    FreshWindow();

    // The listing computed as a newly opened window computes it.
    void calculate(const Entries& typed, ListingResult& result) const;
    // The same, and the fee record the listing leaves behind.
    void calculate(const Entries& typed, ListingResult& result, Module1& record) const;

private:
    Module1 opened_;
    ListingResult openedResult_;
};

}  // namespace tarifolux::batch
