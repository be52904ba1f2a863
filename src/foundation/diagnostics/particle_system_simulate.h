#pragma once

#include "platform/engine/render/particle_system.h"

namespace qx {

/// Runs the particle systems on and below its scene object in real time, whatever the time scale.
class REFLECT ParticleSystemSimulate final : public Engine::Behaviour {
private:
    void Awake() override;
    void Update() override;

    List<Ref<Engine::ParticleSystem>> particleSystems;
};

}
