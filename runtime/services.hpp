#pragma once

// What the calculation and the windows take from the platform, as small
// interfaces: the windows provide the real ones, tests provide recorders.

#include <string_view>

namespace tarifolux {

// A modal message box with a single OK button and no icon. A carriage return
// (character 13) in the prompt breaks the line. Returns when the user has
// closed the box; the answer is of no interest to any caller.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void msgBox(std::string_view prompt, std::string_view title) = 0;
};

// The program's two windows.
enum class Window { Form1, Form2 };

// Shows a window without modality or owner, building it from its initial
// values (and loading it) first when it is not open; an open window only comes
// to the front and keeps its contents.
class ShowWindowService {
public:
    virtual ~ShowWindowService() = default;
    virtual void showWindow(Window window) = 0;
};

}  // namespace tarifolux
