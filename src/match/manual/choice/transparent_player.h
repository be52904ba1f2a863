#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace Engine {
class Animator;
}

/// The translucent ghost runner that loops a planned dribble or pass run while it is aimed, on real time. Main
/// thread only.
class REFLECT PATCHED TransparentPlayer final : public Engine::Behaviour {
public:
    using ReachEndCallback = Delegate<void()>;

    Engine::Vector3 StartPosition;
    Engine::Vector3 EndPosition;
    /// The runner's own, taken when it wakes.
    Ref<Engine::Animator> Animator;
    /// The ghost's ball, which may be absent, and where on the runner it belongs; set in the scene.
    Ref<Engine::Transform> BallTransform;
    Ref<Engine::Transform> BallPositionTransform;
    bool IsPass = false;
    ReachEndCallback OnReachEndCallback;
    /// Zero when start and end coincide.
    Engine::Vector3 NormalizedDirection;
    float SqrLength = 0;

    /// Starts a preview run; a pass run of 2 m or less shows nothing.
    void Show(Engine::Vector3 startPosition, Engine::Vector3 endPosition, bool isPass,
              const ReachEndCallback& onReachEndCallback);
    /// Re-aims the run without restarting it.
    void UpdateEndPosition(Engine::Vector3 endPosition);
    void Hide();

private:
    void Awake() override;
    void Update() override;
};

}
