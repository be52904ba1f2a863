#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// Moves one athlete along its movement records. Main thread only.
class REFLECT PlayerTransformHandler final : public Object {
public:
    /// Where the current movement interpolation started.
    Engine::Vector3 fromPosition;
    /// Frame-to-frame smoothing of position, and of rotation too.
    bool doFrameLerp = false;
    bool doFrameRotationLerp = false;
};

}
