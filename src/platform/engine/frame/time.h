#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// The time of the current frame, in seconds. Any thread may read it.
class REFLECT WRAPPED Time {
public:
    /// Scaled. A frame counts for a third of a second at most, however long it took.
    PROPERTY static float time();
    PROPERTY static float deltaTime();
    PROPERTY static float unscaledTime();
    PROPERTY static float unscaledDeltaTime();
    /// Moves on within a frame too.
    PROPERTY static float realtimeSinceStartup();
    PROPERTY static int frameCount();
    /// From 0 to 100; it applies from the next frame on. NaN and negative values are refused with a logged error.
    PROPERTY static float timeScale();
    static void timeScale(float value);

    /// `time` without the loss of precision.
    HIDDEN static double ExactTime();
    /// The frame loop calls it.
    HIDDEN static void BeginFrame();
};

}
