/*
 * Prepares limb targets for a save and blends them into the animator's pose. OnNewSaveActionStart
 * stores the time window, the save point and the limbs; OnAnimatorIK applies point and limbs while
 * usingIK is set, easing a shared weight up or down. EnableIK and DisableIK switch that state
 * without touching the stored target.
 */
#include "match/animation/players/player_limb_ik_handler.h"

#include "match/animation/animator/match_animator.h"
#include "match/animation/players/action_reads.h"
#include "match/host/clock/time_line.h"
#include "match/host/records/record_conversions.h"
#include "platform/engine/frame/time.h"

namespace qx {

using Engine::AvatarIKGoal;
using Entity::SaveIKGoal;

namespace {

// An unlisted goal gives an empty list, for which OnAnimatorIK sets no target.
std::vector<AvatarIKGoal> GoalsOf(SaveIKGoal goal) {
    switch (goal) {
    case SaveIKGoal::LeftFoot:
        return {AvatarIKGoal::LeftFoot};
    case SaveIKGoal::LeftHand:
        return {AvatarIKGoal::LeftHand};
    case SaveIKGoal::RightFoot:
        return {AvatarIKGoal::RightFoot};
    case SaveIKGoal::RightHand:
        return {AvatarIKGoal::RightHand};
    case SaveIKGoal::BothHands:
        return {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand};
    default:
        return {};
    }
}

}

PlayerLimbIKHandler::PlayerLimbIKHandler(Ref<MatchAnimator> matchAnimator) : matchAnimator(std::move(matchAnimator)) {}

void PlayerLimbIKHandler::OnNewSaveActionStart(const Entity::Action& action) {
    const Entity::SaveAction save = ActionReads::Athlete(action).SaveAction().value_or(Entity::SaveAction());
    // A save without a limb leaves the values of the previous one in place.
    if (save.IkGoal() == SaveIKGoal::None)
        return;
    const float t0 = TimeLine::GetInstance()->TLTime();
    waitingTriggerIk = true;
    ikMidTime = t0 + ActionReads::FirstOffset(action).DeltaTime();
    // The window is cut to the action: at t0 = 10 with touches at 0.05 and 0.3, the middle is
    // 10.05, the start is 10 rather than 9.95, and the end is 10.15 rather than 10.3.
    ikStartTime = std::max(t0, ikMidTime - IK_DURATION);
    ikEndTime = std::min(t0 + ActionReads::LastOffset(action).DeltaTime(), ikMidTime + IK_DURATION);
    ikPosition = Entity::SaveActionExtension::GetSavePosition(save);
    ikGoals = GoalsOf(save.IkGoal());
}

void PlayerLimbIKHandler::OnAnimatorIK() {
    if (!usingIK || !matchAnimator)
        return;
    const Ref<Engine::Animator> animator = matchAnimator->CurrAnimator();
    if (!animator)
        return;
    // The weight is applied before it is changed, so the first pass after EnableIK writes 0.
    for (const AvatarIKGoal goal : ikGoals) {
        animator->SetIKPositionWeight(goal, ikWeight);
        animator->SetIKPosition(goal, ikPosition);
    }
    const float dt = Engine::Time::deltaTime();
    if (ikWeightIncreasing) {
        // Moves by a share of the remaining distance: with dt 0.02 the share is 0.1, giving 0,
        // 0.1, 0.19. The way down uses 0.4, giving 1, 0.6, 0.36.
        ikWeight = Engine::Mathf::Lerp(ikWeight, 1, dt * IK_WEIGHT_INCREASE_SMOOTHER);
    } else {
        ikWeight = Engine::Mathf::Lerp(ikWeight, 0, dt * IK_WEIGHT_DECREASE_SMOOTHER);
        // Such steps approach zero without having to reach it, so a small threshold ends the
        // blend.
        if (ikWeight <= 0.001f)
            DisableIK();
    }
}

void PlayerLimbIKHandler::EnableIK() {
    usingIK = true;
    ikWeightIncreasing = true;
    ikWeight = 0;
}

void PlayerLimbIKHandler::DisableIK() {
    usingIK = false;
    ikWeight = 0;
}

}
