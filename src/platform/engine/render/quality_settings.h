#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

enum class REFLECT ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

class REFLECT WRAPPED QualitySettings {
public:
    /// From the lowest level to the highest, which is the one at the start.
    PROPERTY static Array<std::string> names();
    /// Apart from the shadows below, the level is for the game to consult: the device draws the same at each.
    static int GetQualityLevel();
    /// A level that does not exist means the nearest one. Sets the shadows to the level's: none at Low, hard ones
    /// in a map of 1024 at Middle, and soft ones in a map of 2048 at High.
    static void SetQualityLevel(int index);

    /// Which of the sun's shadows are drawn: HardOnly draws soft ones as hard.
    static inline ShadowQuality shadows = ShadowQuality::All;
    /// The side of the shadow map, in texels.
    static inline int shadowResolution = 2048;
    /// How far from the main camera shadows are drawn.
    static inline float shadowDistance = 80;

    /// How many pixels the edge of a skinned mesh far from a camera may move, where it is drawn with fewer triangles;
    /// 0 draws every mesh with all of its own.
    HIDDEN static inline float detailTolerance = 0.5f;

    /// When positive, the window waits for the display before it shows a frame.
    static inline int vSyncCount = 0;
};

}
