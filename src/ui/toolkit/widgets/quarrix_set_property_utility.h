#pragma once

#include "platform/engine/maths/color.h"

namespace qx::Engine::UI {

class REFLECT QuarrixSetPropertyUtility {
public:
    /// Stores the new colour, unless only rounding sets it apart: then the answer is false.
    static bool SetColor(Color& currentValue, Color newValue) {
        if (Mathf::Approximately(currentValue.r, newValue.r) && Mathf::Approximately(currentValue.g, newValue.g) &&
            Mathf::Approximately(currentValue.b, newValue.b) && Mathf::Approximately(currentValue.a, newValue.a))
            return false;
        currentValue = newValue;
        return true;
    }
};

}
