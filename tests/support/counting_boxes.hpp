#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/services.hpp"

namespace tarifolux::testing {

// A message-box service that counts the boxes and keeps nothing else: many
// passes leave it no bigger, and a pass pays nothing for it but the count.
class CountingBoxes : public MessageBoxService {
public:
    void msgBox(std::string_view, std::string_view) override { ++shown; }
    std::uint64_t shown = 0;
};

}  // namespace tarifolux::testing
