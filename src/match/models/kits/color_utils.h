#pragma once

#include "platform/engine/maths/color.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// Alpha takes part in no test.
class REFLECT WRAPPED ColorUtils {
public:
    /// "r,g,b" or "r,g,b,a". An empty text is black, with a warning; anything else raises.
    static Engine::Color ParseColorString(std::string_view colorString);
    /// Whether the colours are more alike than the match model's normal threshold, or its strict one, allows.
    static bool IsCloseColor(Engine::Color color1, Engine::Color color2);
    static bool IsCloseColorBase(Engine::Color color1, Engine::Color color2);
    /// "saturation" and "value" from 0 to 1, and "hue" in degrees. A grey has the hue of red.
    static Dictionary<std::string, float> GetHsvFromRgb(Engine::Color color);
    /// The distance between the hues, from 0 to 180 degrees.
    static float CalcColorDiffValue(Engine::Color color1, Engine::Color color2);
    /// Closeness by hue, saturation and value, which needs no threshold.
    static bool IsCloseColorNew(Engine::Color color1, Engine::Color color2);
};

}
