#pragma once

// A seller's export of listings for the benchmarks of tarifolux-rechner: a
// title, the amounts, a picture option, shipping, some boxes ticked; every
// twentieth listing with a slip in the highest bid that brings a box. Made
// here alone: bench_rechner holds it in memory, and make_listings writes it
// to a file for bench/rechner_files.sh. With targets, every listing also has
// a target Erlös (column Ziel-Erlös), from 0 to 4999,99 euros, now and then a
// negative one, and every fiftieth one out of reach.

#include <cstddef>
#include <string>

namespace tarifolux::bench {

inline constexpr const char* kListingHeader =
    "Artikelnummer;Titel;Startpreis;Sofortkauf;Bilder;Galerie;Fettdruck;Höchstgebot;Versand;"
    "plus Provision\n";

inline std::string listingHeader(bool targets) {
    std::string header = kListingHeader;
    if (targets) {
        header.insert(header.size() - 1, ";Ziel-Erlös");
    }
    return header;
}

// The line of listing i, with its line feed.
inline std::string listingLine(std::size_t i, bool targets = false) {
    static const char* const prices[] = {"1", "2,50", "12,50", "19,99", "25", "99", "150", "300"};
    static const char* const pictures[] = {"Gratisbild", " 3 Bilder", "Diashow", "XXL-Format"};
    static const char* const shipping[] = {" Päckchen = 4,30", " Maxibrief = 2,20",
                                           " Packet bis 5 kg = 7,00", "5,90"};
    std::string line =
        std::to_string(100000 + i) + ";\"Angebot Nr. " + std::to_string(i) + "; gut\";";
    line += prices[i % 8];
    line += ";";
    line += i % 3 == 0 ? "0" : prices[(i + 3) % 8];
    line += ";";
    line += pictures[i % 4];
    line += i % 2 ? ";x;" : ";;";
    line += i % 5 ? "nein;" : "ja;";
    line += i % 20 == 7 ? "12x" : std::to_string(i % 700);
    line += ";";
    line += shipping[i % 4];
    line += i % 2 ? ";1" : ";0";
    if (targets) {
        static const char* const targetErloes[] = {"10",  "25,50", "50",   "99,99",  "0",
                                                   "250", "-5",    "1000", "4999,99"};
        line += ";";
        line += i % 50 == 3 ? "2000000" : targetErloes[i % 9];
    }
    line += "\n";
    return line;
}

// The whole file of `listings` listings.
inline std::string listingFile(std::size_t listings, bool targets = false) {
    std::string file = listingHeader(targets);
    for (std::size_t i = 0; i < listings; ++i) {
        file += listingLine(i, targets);
    }
    return file;
}

}  // namespace tarifolux::bench
