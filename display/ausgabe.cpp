#include "display/ausgabe.hpp"

#include "runtime/amount.hpp"

namespace tarifolux {

bool ausgabe(const Entries& entries, Module1& record, ResultTexts& results) {
    // Added one after another in this order, exactly, and rounded once.
    double listingFees = record.einstellgebuehr;
    listingFees += record.sofortkaufgebuehr;
    listingFees += record.bildergebuehr;
    listingFees += static_cast<Amount>(record.fettdruck);
    listingFees += record.kategorie_top;
    listingFees += record.top_angebot;
    listingFees += record.highlight;
    listingFees += record.galerie;
    listingFees += record.top_galerie;
    listingFees += record.startzeit;
    const auto total = roundToAmount(listingFees);
    if (!total) {
        return false;
    }
    record.einstellsumme = *total;
    results.Label17 = amountToText(record.einstellsumme);
    results.Label18 = amountToText(record.provision);

    if (!entries.Check8 && !entries.Check9) {
        results.Label21 = amountToText(record.versand);
    } else {
        double sum = 0;
        if (entries.Check8) {
            sum += record.einstellsumme;
        }
        if (entries.Check9) {
            sum += record.provision;
        }
        sum += record.versand;
        const auto rounded = roundToAmount(sum);
        if (!rounded) {
            return false;
        }
        results.Label21 = amountToText(*rounded);
    }

    const auto shown = textToAmount(results.Label21);
    if (!shown) {
        return false;
    }
    const auto transfer = roundToAmount(static_cast<double>(*shown) + record.hoechstgebot);
    if (!transfer) {
        return false;
    }
    results.Label23 = amountToText(*transfer);
    return true;
}

}  // namespace tarifolux
