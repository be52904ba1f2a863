#pragma once

#include "foundation/quality/quality_level.h"
#include "platform/engine/scene/routine.h"

namespace qx::Engine {
class Camera;
}

namespace qx {

/// How much the device can take, as the scripts have judged it. Main thread only.
class REFLECT WRAPPED QualityManager {
public:
    /// "high" or "middle"; anything else is low.
    static void SetLevel(const std::optional<std::string>& deviceLevel);
    /// A MatchConstants::QualityLevel. Before any SetLevel it logs an error and answers Low.
    static int GetLevel();
    /// In MiB.
    static int GetTotalMemory();

    /// Whether OnChanageResolution has been called.
    PROPERTY static bool CheckResolution() { return hasChangedResolution; }
    /// SetQualityResolution, the first time only.
    static void OnChanageResolution(int width, int height, bool fullscreen);
    /// During the frame in which the resolution changes, only the camera of "ContinuedCamera" draws.
    static void SetQualityResolution(int width, int height, bool fullscreen);

private:
    HIDDEN static Engine::Routine ChangeBehind(Ref<Engine::Camera> continued, int width, int height, bool fullscreen);

    static inline std::atomic<MatchConstants::QualityLevel> _currQualityLevel = MatchConstants::QualityLevel::Invalid;
    HIDDEN static inline std::atomic<bool> hasChangedResolution = false;
};

}
