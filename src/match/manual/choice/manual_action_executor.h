#pragma once

#include "platform/engine/scene/transform.h"

namespace qx {

class ActionBuffer;
class PlayerActionExecutor;

/// Opens one athlete's key-moment choices: it takes the manual-operation records out of the athlete's buffer when
/// they are due, which the athlete's animation never plays. Main thread only.
class REFLECT ManualActionExecutor final : public Object {
public:
    ManualActionExecutor(int id, Ref<Engine::Transform> transform, Ref<PlayerActionExecutor> actionExecutor,
                         Ref<ActionBuffer> actionBuffer);

    /// Runs first in the athlete's frame step.
    void UpdateFunction();

private:
    [[maybe_unused]] int id;
    Ref<Engine::Transform> transform;
    Ref<PlayerActionExecutor> actionExecutor;
    Ref<ActionBuffer> actionBuffer;
};

}
