#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// Placed in the match scene, it runs the simulation for as long as the scene lasts.
class REFLECT CoreGameEntry final : public Engine::Behaviour {
public:
    /// Logs how many actions are queued, and every queued key frame. It takes nothing off the queues.
    void DebugInfo(int64_t elapsedMilliseconds) const;

protected:
    void Start() override;
    void OnDestroy() override;
};

}
