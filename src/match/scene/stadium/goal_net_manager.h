#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// The two goal nets' cloth, owned by the stadium. Main thread only.
class REFLECT GoalNetManager final : public Object {
public:
    /// Both nets' cloth on, billowing, then the camera shakes if it shows a replay's goal view.
    void EnableGoalNet();
    /// Both nets still at once.
    void DisableGoalNet();
};

}
