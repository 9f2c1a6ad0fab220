#pragma once

// The windows' side of showing a window: the windows ask for one another
// through this interface, and ui/windows.hpp provides the real one.

namespace tarifolux {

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
