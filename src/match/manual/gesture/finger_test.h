#pragma once

#include "match_records.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Entity = CoreGame::Entity;

class PathRenderer;

/// The finger-drawn shot and save on the match interface, armed by the match interface for one shot. Main thread
/// only.
class REFLECT WRAPPED FingerTest final : public Engine::Behaviour {
public:
    /// Called when the touch phase ends.
    using DeactivatedCallback = Delegate<void()>;

    /// A drawn shot or save is in progress.
    bool touchable = false;
    /// The drawn path, or none.
    Ref<PathRenderer> rawPath;

    /// Once, when the match interface starts.
    void Init();
    /// Removes the drawn path.
    void RemovePath();
    /// Arms the drawn shot for the shot record, and keeps the callback for the end of the touch phase.
    void OnTouchShootActivated(const Entity::Action& shootAction,
                               const DeactivatedCallback& touchShootDeactivatedCallback);
    /// The same for the save.
    void OnSaveOperationActivated(const Entity::Action& shootAction,
                                  const DeactivatedCallback& saveOperationDeactivatedCallback);
    /// With a ball, keeps the three effects, attaches the area and select effects to the ball and hides all three.
    void AddBallEffect(const Ref<Engine::SceneObject>& shoot, const Ref<Engine::SceneObject>& shootArea,
                       const Ref<Engine::SceneObject>& shootSelect);
    /// Hides the three effects, when they were added.
    void InitBallEffect();
    /// Moves the shot effect to the ball and shows it.
    void PlayShootBallEffect();
};

}
