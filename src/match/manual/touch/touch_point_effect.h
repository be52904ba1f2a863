#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class ParticleSystem;
}

/// Marks every touch on the screen, in every scene: an effect where a finger (or the mouse) comes down, and in the
/// image look a trail of marks, at most one per check interval of real time, behind a moving finger. It reads the
/// input and never takes it. It is kept across scene loads until the resource manager's destroy-all. Main thread
/// only.
class REFLECT TouchPointEffect final : public Engine::Behaviour {
public:
    /// The particle look when set, the image look otherwise.
    bool _isUseParticle = false;
    Ref<Engine::SceneObject> _particleRoot;
    /// The touch-down effect of the particle look, an interface element.
    Ref<Engine::SceneObject> _particleInstance;
    /// The image look's root, under which the trail marks are made.
    Ref<Engine::SceneObject> _imageRoot;
    Ref<Engine::SceneObject> _imageInstance;
    bool _isShowTrail = false;
    /// One trail mark.
    Ref<Engine::SceneObject> _trailPrefab;
    int _trailCount = 10;
    /// Seconds of real time between two trail checks.
    float _trailCheckInterval = 0.1f;
    /// The marks, made when the component wakes.
    Array<Ref<Engine::SceneObject>> _trailCache = nullptr;
    /// The slot used last.
    int _trailCurrentIndex = 1;
    float _trailCheckTimer = 0;
    /// Real time of the last touch-down in the particle look, and the time between the last two.
    float _timeAtLastFrame = 0;
    float _deltaTime = 0;
    Array<Ref<Engine::ParticleSystem>> _particleSystem = nullptr;

    PROPERTY int NextTrailUseIndex() const;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void ShowTouchDown();
    void ShowTrail();
};

}
