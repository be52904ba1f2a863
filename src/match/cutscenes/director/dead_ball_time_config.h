#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// The cut-scene configurations, read from one configuration asset. Main thread only.
class REFLECT DeadBallTimeConfig final : public Object {
public:
    /// Loaded on first use.
    static Ref<DeadBallTimeConfig> GetInstance();
    /// The next GetInstance loads it anew.
    static void ClearInstance();
    /// No current configuration, and no scene configurations by scene type.
    void ClearScenes();
};

}
