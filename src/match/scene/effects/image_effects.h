#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The full-screen blur on the match camera; enabling and disabling it switches the blur on and off.
class REFLECT WRAPPED RapidBlurEffect final : public Engine::Behaviour {
public:
    int DownSampleNum = 0;
    float BlurSpreadSize = 0;
    int BlurIterations = 0;
    Engine::Color color;
};

/// The camera's brightness, saturation and contrast; the screen effects only enable and disable it.
class REFLECT ColorAdjustEffect final : public Engine::Behaviour {};

}
