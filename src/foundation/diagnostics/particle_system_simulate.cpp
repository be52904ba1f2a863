/*
 * Collects the particle systems once, on waking, and advances them each frame by the unscaled
 * time. Systems added below the object later are not picked up.
 */
#include "foundation/diagnostics/particle_system_simulate.h"

#include "platform/engine/frame/time.h"

namespace qx {

using namespace Engine;

void ParticleSystemSimulate::Awake() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>())
        particleSystems.Add(system);
}

void ParticleSystemSimulate::Update() {
    for (const Ref<ParticleSystem>& system : particleSystems)
        if (system)
            system->Simulate(Time::unscaledDeltaTime(), false, false);
}

}
