#pragma once

#include "platform/runtime/markers.h"

namespace qx::Engine {

/// The engine's shared random generator, seeded differently on each run. Any thread may draw from it.
class REFLECT Random {
public:
    /// From 0 to 1.
    PROPERTY static float value();
    /// From `min` up to but not including `max`; `min` when that leaves nothing.
    static int Range(int min, int max);
    static void InitState(int seed);
};

}
