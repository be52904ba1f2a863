#pragma once

#include "platform/engine/render/particle_system.h"

namespace qx {

/// Shows a child a moment of scaled time after the effect is switched on.
class REFLECT EffectDelay final : public Engine::Behaviour {
public:
    Ref<Engine::SceneObject> delayChild;
    float delayTime = 0.5f;

    void Play() { enabled(true); }
    void Reset() { enabled(false); }
    /// Stops the timer and hides the child.
    void ClearData();

private:
    void Awake() override;
    void Start() override { mBeginTimer = true; }
    void OnEnable() override { mBeginTimer = true; }
    void OnDisable() override { ClearData(); }
    void Update() override;

    bool mBeginTimer = false;
    float mAccTimer = 0;
};

/// Runs the particle system beside it, with its children, in real time.
class REFLECT UnscaledTimeParticle : public Engine::Behaviour {
protected:
    Ref<Engine::ParticleSystem> particle;

private:
    void Awake() override { particle = GetComponent<Engine::ParticleSystem>(); }
    void Start() override { OnEnable(); }
    void OnEnable() override;
    void Update() override;

    double lastTime = 0;
};

/// The same for the emitter of an older effect.
class REFLECT UnscaledTimeParticleLegancy final : public UnscaledTimeParticle {
private:
    void Awake() override { particle = GetComponent<Engine::ParticleEmitter>(); }
};

}
