#pragma once

#include "platform/runtime/markers.h"

namespace qx {

class REFLECT EmulatorState {
public:
    /// Never true. The worker's stop request is CoreGameController::NeedToStop.
    static bool NeedToStop() { return false; }
};

}
