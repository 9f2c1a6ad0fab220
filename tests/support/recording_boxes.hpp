#pragma once

#include <string>
#include <vector>

#include "runtime/services.hpp"

namespace tarifolux::testing {

// A message-box service that only writes down what it was asked to show.
struct ShownBox {
    std::string prompt;
    std::string title;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

class RecordingBoxes : public MessageBoxService {
public:
    void msgBox(std::string_view prompt, std::string_view title) override {
        shown.push_back({std::string(prompt), std::string(title)});
    }
    std::vector<ShownBox> shown;
};

}  // namespace tarifolux::testing
