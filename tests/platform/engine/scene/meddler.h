#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx::Testing {

/// Changes the scene at random from inside every call that it gets, and checks the order of those calls.
class REFLECT Meddler final : public Engine::Behaviour {
public:
    ~Meddler() override;

    /// Makes one random change to the scene, which may raise, and sets off at most `followUps` further ones.
    HIDDEN static void Disturb(int followUps);

    /// Closes cycles, and is remapped in copies.
    Ref<Engine::SceneObject> other;

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

    bool isAwake = false;
    bool isOn = false;
    bool isStarted = false;
    bool isGone = false;
};

}
