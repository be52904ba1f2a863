#pragma once

#include "platform/runtime/markers.h"

namespace qx {

/// What the match hub's scheduler drives each frame, in slot order, while the match clock is not suspended.
class REFLECT IBehaviorScheduler {
public:
    virtual ~IBehaviorScheduler() = default;
    /// The frame step: takes the records that are due from the bridge's queues and plays them.
    virtual void UpdateFunction() = 0;
    /// The late frame step, after every frame step of the match.
    virtual void LateUpdateFunction() = 0;
};

}
