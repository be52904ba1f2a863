#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

class REFLECT WRAPPED QualitySettings {
public:
    /// From the lowest level to the highest, which is the one at the start.
    PROPERTY static Array<std::string> names();
    /// The level is for the game to consult: the device draws the same at each.
    static int GetQualityLevel();
    /// A level that does not exist means the nearest one.
    static void SetQualityLevel(int index);

    /// When positive, the window waits for the display before it shows a frame.
    static inline int vSyncCount = 0;
};

}
