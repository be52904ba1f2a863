#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// Drawing state that holds until it is changed back.
class REFLECT WRAPPED GL {
public:
    /// Swaps which faces count as the front for shaders that cull back faces, for a picture seen in a mirror, whose
    /// triangles turn the other way. Main thread only.
    PROPERTY static bool invertCulling();
    static void invertCulling(bool value);
};

}
