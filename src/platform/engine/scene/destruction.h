#pragma once

namespace qx::Engine {

/// The frame loop's side of destroying.
class Destruction {
public:
    /// Destroys what is due, and empties the reference fields of what was destroyed before this frame.
    static void EndFrame();
    /// Destroys every scene object and asset, and empties their reference fields.
    static void DestroyAll();
};

}
