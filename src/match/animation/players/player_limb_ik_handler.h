#pragma once

#include "match/host/behavior_scheduler.h"
#include "match_records.h"
#include "platform/engine/animator/animator.h"

namespace qx {

namespace Entity = CoreGame::Entity;

class MatchAnimator;

/// Hand and foot targets of a keeper's save: prepared at the save's start around its first touch. The window is
/// kept, but nothing turns the weight on, so no limb target is applied. Main thread only.
class REFLECT PlayerLimbIKHandler final : public Object, public IBehaviorScheduler {
public:
    static constexpr float IK_WEIGHT_INCREASE_SMOOTHER = 5;
    static constexpr float IK_WEIGHT_DECREASE_SMOOTHER = 20;
    static constexpr float IK_DURATION = 0.1f;

    explicit PlayerLimbIKHandler(Ref<MatchAnimator> matchAnimator);

    /// A save with a limb: the window around its first touch, the save point and the limbs that reach for it.
    void OnNewSaveActionStart(const Entity::Action& action);
    /// While on, the goals take the save point by the weight, which then moves towards 1, or towards 0 and off.
    void OnAnimatorIK();
    void UpdateFunction() override {}
    void LateUpdateFunction() override {}
    void EnableIK();
    void DisableIK();

    bool waitingTriggerIk = false;
    float ikStartTime = 0;
    float ikMidTime = 0;
    float ikEndTime = 0;
    bool usingIK = false;
    bool ikWeightIncreasing = false;
    float ikWeight = 0;
    Engine::Vector3 ikPosition;
    std::vector<Engine::AvatarIKGoal> ikGoals;

private:
    Ref<MatchAnimator> matchAnimator;
};

}
