#pragma once

#include "platform/engine/maths/color.h"

namespace qx {

class REFLECT QuarrixSetPropertyUtility {
public:
    /// Stores the new colour, unless only rounding sets it apart: then the answer is false.
    static bool SetColor(Engine::Color& currentValue, Engine::Color newValue) {
        using Engine::Mathf;
        if (Mathf::Approximately(currentValue.r, newValue.r) && Mathf::Approximately(currentValue.g, newValue.g) &&
            Mathf::Approximately(currentValue.b, newValue.b) && Mathf::Approximately(currentValue.a, newValue.a))
            return false;
        currentValue = newValue;
        return true;
    }
};

}
