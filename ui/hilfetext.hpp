#pragma once

#include <string_view>

namespace tarifolux {

// The help window's text: 64 lines, each ending in a line break ("\n").
std::string_view hilfetext();

}  // namespace tarifolux
