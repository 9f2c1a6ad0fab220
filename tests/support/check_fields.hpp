#pragma once

#include <array>

#include "calc/entries.hpp"

namespace tarifolux::testing {

// Each check box of the main window with the entry field it stands for,
// spelled out here rather than taken from the window, so that a box read
// into another's field shows.
struct CheckField {
    const char* name;
    bool Entries::*field;
};
inline constexpr std::array<CheckField, 10> kCheckFields{{
    {"Check1", &Entries::Check1},
    {"Check2", &Entries::Check2},
    {"Check3", &Entries::Check3},
    {"Check4", &Entries::Check4},
    {"Check5", &Entries::Check5},
    {"Check6", &Entries::Check6},
    {"Check7", &Entries::Check7},
    {"Check8", &Entries::Check8},
    {"Check9", &Entries::Check9},
    {"Check11", &Entries::Check11},
}};

}  // namespace tarifolux::testing
