#pragma once

#include "ui/toolkit/screen/safe_area_rect.h"

namespace qx {

/// Knows the device's notch: from the scripts' table of models, or else from the platform.
class REFLECT SafeAreaConfig {
public:
    struct REFLECT SafeAreaParam {
        /// The screen's long and short side, and the strip lost at each end of the long one, in pixels.
        float ScreenWidth = 0;
        float ScreenHeight = 0;
        float NotchSize = 0;
        bool IsNotch = false;

        SafeAreaParam() = default;
        /// The three numbers in that order; a missing one is 0.
        explicit SafeAreaParam(const List<float>& numbers);
    };

    /// Raises the event "SDK_NotchData", once in a process. Its answer is "<1 for a notch>,<width>,<height>,<size>".
    static void initNotchParam();
    /// What AndroidModelConfig of the module ui.common.SafeAreaConfig has for the model's name in lower case, or none.
    static List<float> getCustomerConfig();
    static bool HasConfig();
    static SafeAreaParam GetConfig();
    /// Raises for None.
    static SafeAreaParam GetSimulateConfig(SafeAreaRect::SimulateOption simulate);

private:
    static SafeAreaParam sdkNotchParam;
    static inline bool sdkNotchInited = false;
};

}
