#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// One athlete's touches of the ball. Main thread only.
class REFLECT PlayerBallHandler final : public Object {
public:
    /// The athlete waits for the result of a save before its shot goes on.
    void StartWaitSaveResult();
};

}
