#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

enum class REFLECT ScreenOrientation { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class REFLECT WRAPPED SleepTimeout {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

/// The picture that the game draws, 1280 by 720 at first. A window of another size shows it scaled.
class REFLECT WRAPPED Screen {
public:
    PROPERTY static int width();
    PROPERTY static int height();
    PROPERTY static bool fullScreen();
    /// Follows from the size.
    PROPERTY static ScreenOrientation orientation();
    /// Applies at once. Raises for a size that no texture can have.
    static void SetResolution(int width, int height, bool fullScreen);

    /// NeverSleep keeps the screen saver away.
    static inline int sleepTimeout = SleepTimeout::SystemSetting;

    /// The current frame as a PNG file.
    HIDDEN static Bytes CapturePng();
};

}
