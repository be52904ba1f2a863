#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Tweening {

/// Unset stands for the default, OutQuad.
// clang-format off
enum class REFLECT WRAPPED Ease {
    Unset, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Exactly 0 and 1 at the ends. A value outside the enumeration is linear.
float Eased(Ease ease, float progress);

}
