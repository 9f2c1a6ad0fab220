#pragma once

#include "runtime/services.hpp"

namespace tarifolux {

// The message boxes on screen: modal to the whole application, no icon, one
// OK button, the carriage return of the prompt shown as a line break.
class QtMessageBoxes : public MessageBoxService {
public:
    void msgBox(std::string_view prompt, std::string_view title) override;
};

}  // namespace tarifolux
