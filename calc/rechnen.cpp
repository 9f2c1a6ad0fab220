#include "calc/rechnen.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "calc/messages.hpp"
#include "calc/scan.hpp"
#include "calc/tariffs.hpp"
#include "runtime/text.hpp"

namespace tarifolux {

namespace {

// Doubling for a listing in two categories. A doubling that would overflow is
// skipped and the field keeps its value.
void doubleFee(Amount& fee) {
    const Amount doubled = fee * 2;
    if (std::isfinite(doubled)) {
        fee = doubled;
    }
}

void doubleFee(std::int16_t& fee) {
    if (fee <= std::numeric_limits<std::int16_t>::max() / 2 &&
        fee >= std::numeric_limits<std::int16_t>::min() / 2) {
        fee = static_cast<std::int16_t>(fee * 2);
    }
}

// The field of an amount entry is set to 0, then the entry is scanned. A wrong
// character brings the wrong-character box and stops the pass: the field
// stays 0, as nothing between here and the end of the pass writes it. When
// the text passes, the 0 is what its step keeps if the text is no number.
bool scanStops(const std::string& text, Amount& field, MessageBoxService& boxes) {
    field = 0;
    if (amountScanAccepts(text)) {
        return false;
    }
    m_sgbox(boxes);
    return true;
}

// The amount of an entry's text that passed the scan; nothing for a text that
// is no number, which its step reads as the 0 scanStops put in its field. A
// text that is not empty is then taken as 0 without a word.
std::optional<Amount> scannedAmount(const std::string& text, MessageBoxService& boxes) {
    const auto amount = textToAmount(text);
    if (!amount && !text.empty()) {
        boxes.takenAsZero(text);
    }
    return amount;
}

void startPriceStep(const std::string& text, Module1& record, MessageBoxService& boxes) {
    if (const auto price = scannedAmount(text, boxes)) {
        record.einstellgebuehr = *price;
    }
    if (record.einstellgebuehr < 1) {
        f_aultbox(boxes);
        record.einstellgebuehr = 0;
    } else {
        record.einstellgebuehr = tierFee(kInsertionTiers, record.einstellgebuehr);
    }
}

void buyItNowStep(const std::string& text, Module1& record, MessageBoxService& boxes) {
    if (const auto price = scannedAmount(text, boxes)) {
        record.sofortkaufgebuehr = *price;
    }
    record.sofortkaufgebuehr = tierFee(kBuyItNowTiers, record.sofortkaufgebuehr);
}

void optionSteps(const Entries& e, Module1& record) {
    record.bildergebuehr = pictureFee(e.Combo2);
    record.fettdruck = e.Check1 ? kBoldFee : std::int16_t{0};
    record.kategorie_top = e.Check2 ? kCategoryFeaturedFee : 0.0f;
    record.highlight = e.Check4 ? kHighlightFee : 0.0f;
    record.galerie = e.Check5 ? kGalleryFee : 0.0f;
    record.top_galerie = e.Check6 ? kTopGalleryFee : 0.0f;

    if (e.Check7) {
        doubleFee(record.einstellgebuehr);
        doubleFee(record.sofortkaufgebuehr);
        doubleFee(record.bildergebuehr);
        doubleFee(record.fettdruck);
        doubleFee(record.kategorie_top);
        doubleFee(record.highlight);
        doubleFee(record.galerie);
        doubleFee(record.top_galerie);
    }

    // Set after the two-category rule: these two are never doubled.
    record.top_angebot = e.Check3 ? kFeaturedListingFee : 0.0f;
    record.startzeit = e.Check11 ? kScheduledStartFee : 0.0f;
}

void highestBidStep(const std::string& text, Module1& record, MessageBoxService& boxes) {
    if (const auto bid = scannedAmount(text, boxes)) {
        record.hoechstgebot = *bid;
    }
    record.provision = commission(record.hoechstgebot);
}

}  // namespace

Amount shippingCost(const std::string& entry, MessageBoxService& boxes) {
    std::string_view text = entry;
    if (const auto equals = text.rfind('='); equals != std::string_view::npos) {
        text.remove_prefix(equals + 1);
    }
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // The items of the list all hold a digit after their "=".
        if (!trimmed(entry, " \t").empty() && entry != kShippingPrompt) {
            boxes.takenAsZero(entry);
        }
        return 0;
    }
    if (const auto cost = textToAmount(text)) {
        return *cost;
    }
    m_sgbox(boxes);
    return 0;
}

void rechnen(const Entries& entries, Module1& record, MessageBoxService& boxes) {
    if (scanStops(entries.Text1, record.einstellgebuehr, boxes)) {
        return;
    }
    startPriceStep(entries.Text1, record, boxes);

    if (scanStops(entries.Text4, record.sofortkaufgebuehr, boxes)) {
        return;
    }
    buyItNowStep(entries.Text4, record, boxes);

    optionSteps(entries, record);

    if (scanStops(entries.Text2, record.hoechstgebot, boxes)) {
        return;
    }
    highestBidStep(entries.Text2, record, boxes);

    record.versand = shippingCost(entries.Combo1, boxes);
}

}  // namespace tarifolux
