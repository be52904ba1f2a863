#pragma once

#include <string>

namespace qx::Engine {

/// The program's window. While it is open, every frame takes its input, is drawn, and is shown in it.
class Window {
public:
    /// Call it before anything is drawn. Raises NotSupportedException, with the reason, when there is no display or
    /// no way to draw on it. The shutdown closes the window.
    static void Open(const std::string& title);
    static bool IsOpen();
};

}
