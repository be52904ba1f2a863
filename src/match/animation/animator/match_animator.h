#pragma once

#include "match/animation/animator/match_animator_ctrl.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The one way the match plays or cross-fades a state of an athlete or a dead-ball character: each call first has
/// MatchAnimatorCtrl make sure the state's clip is there. Every call does nothing without an animator. Main thread
/// only.
class REFLECT MatchAnimator final : public Engine::Behaviour {
public:
    /// Which controller the animator takes; a setting of the scene object.
    MatchAnimatorCtrl::MatchAnimatorCtrlType ControllerPath = MatchAnimatorCtrl::MatchAnimatorCtrlType::None;

    /// The animator beside it, looked up again when the cached one is gone; none once the scene object is.
    PROPERTY Ref<Engine::Animator> CurrAnimator();

    /// By the state's name, on the engine's default layer and time.
    void OnPlay(const std::string& actionName);
    void OnPlay(int stateNameHash, int layer, float normalizedTime);
    /// Loads by the origin state and plays its copy.
    void OnDupPlay(int dupActionName, int actionName);
    /// Cross-fades over `transitionDuration` seconds; `normalizedTime` is the offset into the target.
    void OnCrossFadeInFixedTime(int stateNameHash, float transitionDuration, int layer, float normalizedTime);
    void OnDupCrossFadeInFixedTime(int dupStateNameHash, int stateNameHash, float transitionDuration, int layer,
                                   float normalizedTime);

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Ref<Engine::Animator> _currAnimator;
    Ref<Engine::SceneObject> _gameObject;
};

}
