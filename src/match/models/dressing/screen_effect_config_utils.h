#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// Which full-screen effects are on in which situation of a match, by "coregame.ScreenEffectConfig". Main thread
/// only: on another, both operations raise.
class REFLECT PATCHED ScreenEffectConfigUtils {
public:
    struct REFLECT PostEffectElement {
        std::string type;
        bool high = false;
        bool middle = false;
        bool low = false;
    };

    /// Replaces all that was loaded before. Without the module, every effect is off.
    static void InitConfig();
    /// Any level but "high" and "middle" is low. What is not configured is off.
    static bool GetEffectByDeviceLevel(const std::string& situation, const std::string& effectKey,
                                       std::string_view deviceLevel);
};

}
