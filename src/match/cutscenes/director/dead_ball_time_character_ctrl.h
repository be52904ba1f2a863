#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// One character of the dead-ball scenes. Main thread only.
class REFLECT DeadBallTimeCharacterCtrl final : public Engine::Behaviour {
public:
    /// The character is playing its part of a scene.
    bool isExecuting = false;
};

}
