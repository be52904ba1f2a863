#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// The menus' short sounds, one at a time. Main thread only.
class REFLECT WRAPPED UISoundManager {
public:
    /// `file` lies in the folder of interface sounds. A volume of exactly -1 means the default.
    static void Play(const std::string& file, float volume = -1, bool loop = false);
    static void Stop();
    /// Reads the default volume from the scripts' "ui.common.CommonConstants" again.
    static void Set();

private:
    static inline float UISoundVolume = 0;
    static inline bool IsSet = false;
};

}
