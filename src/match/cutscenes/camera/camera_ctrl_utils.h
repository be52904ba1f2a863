#pragma once

#include "platform/engine/maths/vector3.h"

namespace qx {

/// Camera geometry, pure functions.
class REFLECT CameraCtrlUtils {
public:
    /// Turns the (x, y) part of `v` by `degrees`; z stays.
    static Engine::Vector3 RotateYx(Engine::Vector3 v, float degrees);
};

}
