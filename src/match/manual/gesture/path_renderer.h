#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The path that a finger draws for a shot or a save. Main thread only.
class REFLECT PathRenderer final : public Engine::Behaviour {
public:
    /// Empties the path and draws it again.
    void Reset();
};

}
