#pragma once

// What the main window holds when a pass starts: the texts of its three
// amount entries and two combo boxes, and its ten check boxes. The defaults
// are the entries of a newly opened window.

#include <string>

namespace tarifolux {

struct Entries {
    std::string Text1 = "1";                 // start price
    std::string Text4 = "0";                 // buy-it-now price
    std::string Combo2 = "Gratisbild";       // picture option
    std::string Text2 = "0";                 // highest bid
    std::string Combo1 = " Versandkosten?";  // shipping

    bool Check7 = false;   // two categories
    bool Check1 = false;   // bold
    bool Check2 = false;   // featured in the category
    bool Check3 = false;   // featured listing
    bool Check4 = false;   // highlight
    bool Check5 = false;   // gallery
    bool Check6 = false;   // top gallery
    bool Check11 = false;  // scheduled start
    bool Check8 = false;   // listing fees into the sum
    bool Check9 = false;   // commission into the sum
};

// The most characters each amount entry of the main window takes, counted as
// the window counts them (UTF-16 code units); what is typed beyond them never
// reaches the entry. The scan refuses a start price of more than 32767
// characters whatever it holds. Its entry takes 40000, so every longer text
// still reaches the scan and is refused, while a pasted megabyte is neither
// laid out anew at every paint of the entry nor slow to cut to size. The two
// combo boxes take any length.
inline constexpr int kText1MaxLength = 40000;
inline constexpr int kText4MaxLength = 6;
inline constexpr int kText2MaxLength = 6;

}  // namespace tarifolux
