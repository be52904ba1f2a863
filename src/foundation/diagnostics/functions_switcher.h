#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

class REFLECT WRAPPED FunctionsSwitcher {
public:
    /// The scripts set it to have the match show its debug canvas.
    static inline bool CONFIG__DEBUG_MATCH_SCENE = false;
};

}
