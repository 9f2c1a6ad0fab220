#pragma once

// What the calculation takes from the platform, as a small interface: the
// windows provide the real one, tests provide recorders.

#include <string>
#include <string_view>

namespace tarifolux {

// A modal message box with a single OK button and no icon. A carriage return
// (character 13) in the prompt breaks the line. Returns when the user has
// closed the box; the answer is of no interest to any caller.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void msgBox(std::string_view prompt, std::string_view title) = 0;

    // An entry the calculation reads as 0 without a box although its text is
    // neither empty nor one amount. `entry` is the text object the caller
    // handed the calculation, so the caller can tell which entry it is. The
    // windows say nothing of it; a record of a listing notes it.
    virtual void takenAsZero(const std::string& /*entry*/) {}
};

}  // namespace tarifolux
