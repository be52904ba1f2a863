/*
 * Turns the body towards a focus by steering animator floats while a blend-tree action plays. For
 * each new action the controller looks up a parameter and a target, and tells the executor of a
 * successful or a failed start. The executor works with two states: curState has the parameter in
 * charge, and nextState a new one that rises while the old one fades. UpdateFunction moves the
 * values of the busy states, then CheckStatus promotes, replaces or stops them.
 */
#include "match/animation/players/base_layer_blend_tree.h"
#include "match/animation/layer/athletes_on_pitch.h"

#include "foundation/logging/log.h"
#include "match/animation/animator/action_hash_map.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/transform.h"

namespace qx {

using Engine::Mathf;
using Status = RuntimeBlendTreeState::Status;
using EventType = Entity::MatchEventType;

namespace {

constexpr int BallFocus = 101;
constexpr int OwnGoalFocus = 102;
constexpr int AttackedGoalFocus = 103;
constexpr float MaxTurn = 90;
constexpr float StoppedBelow = 0.1f;

bool IsValidFocus(int focusType) {
    return (focusType >= BallFocus && focusType <= AttackedGoalFocus) || AthletesOnPitch::IsAthlete(focusType - 1);
}

}

PlayerBaseLayerBlendTreeExecutor::PlayerBaseLayerBlendTreeExecutor(int id, const Ref<Engine::Animator>& anim,
                                                                   const Ref<Engine::Transform>& transform)
    : PlayerUpperBodyBaseExecutor(id, anim), transform(transform), curState(New<RuntimeBlendTreeState>(anim)),
      nextState(New<RuntimeBlendTreeState>(anim)) {}

void PlayerBaseLayerBlendTreeExecutor::WarnBothBusy() const {
    Log::Warning("[{}]Neither curState nor nextState is idle!", GameHub::GetPlayerNameById(id).value_or(""));
}

void PlayerBaseLayerBlendTreeExecutor::Reset() {
    nextState->Stop();
    curState->Stop();
    workStatus = WorkStatus::Stop;
}

void PlayerBaseLayerBlendTreeExecutor::OnNewActionStartSucceed(const Ref<Engine::Transform>& target,
                                                               const std::string& newParamName) {
    workStatus = WorkStatus::OnGoing;
    targetTransform = target;
    if (!curState->IsIdle() && !nextState->IsIdle()) {
        WarnBothBusy();
        curState->Activate(newParamName);
        nextState->Reset();
    } else if (curState->IsIdle() || curState->paramName == newParamName) {
        // Also taken when the held parameter is asked for again: a second state on the same name
        // would have both write one float in the same update.
        curState->Activate(newParamName);
    } else {
        // The old parameter fades in curState while the new one rises in nextState. They share
        // targetTransform, but a stopping state no longer reads it.
        curState->Deactivate();
        nextState->Activate(newParamName);
    }
}

void PlayerBaseLayerBlendTreeExecutor::OnNewActionStartFailed() {
    workStatus = WorkStatus::Suspend;
    if (curState->IsIdle())
        return;
    if (nextState->IsIdle()) {
        // A second failed start in a row cuts the fade short: the first one deactivates the state,
        // the next writes 0 at once.
        if (curState->status == Status::OnStopping)
            curState->Stop();
        else
            curState->Deactivate();
        return;
    }
    WarnBothBusy();
    curState->Stop();
    nextState->Stop();
}

void PlayerBaseLayerBlendTreeExecutor::UpdateFunction() {
    for (const Ref<RuntimeBlendTreeState>& state : {curState, nextState})
        if (!state->IsIdle()) {
            UpdateTargetParamValue(state);
            SetParamValue(state);
        }
    // Comes after the values, so that a state whose fade ended in this update is followed up in
    // the same call.
    CheckStatus();
}

void PlayerBaseLayerBlendTreeExecutor::UpdateTargetParamValue(const Ref<RuntimeBlendTreeState>& state) {
    // A stopping state must keep its own target, or the angle would replace it and the fade would
    // turn back towards the focus.
    if (state->status == Status::OnStopping || !targetTransform || !transform)
        return;
    const float angle =
        ActionUtils::CalculateRotationAngle(transform->forward(), targetTransform->position() - transform->position());
    // A focus 150 degrees off to one side steers as 90.
    state->targetParamValue = Mathf::Clamp(angle, -MaxTurn, MaxTurn);
}

void PlayerBaseLayerBlendTreeExecutor::SetParamValue(const Ref<RuntimeBlendTreeState>& state) {
    const std::optional<std::string>& param = state->paramName;
    if (!anim || !param)
        return;
    // Starting from the animator's value, not a stored one, lets a parameter go on from wherever
    // it stands.
    const float current = anim->GetFloat(*param);
    const float delta = Engine::Time::deltaTime();
    float value = 0;
    if (state->status == Status::OnGoing) {
        // Each update covers a share of the gap that is left. At 0.02 s the share is 0.2, so a
        // target of 90 gives 18, then 32.4; the fade below takes 0.4, so 90 falls to 54, then
        // 32.4.
        value = Mathf::Lerp(current, state->targetParamValue, delta * BaseLayerBlendTreeIncreaseSmoother);
    } else {
        value = Mathf::Lerp(current, state->targetParamValue, delta * BaseLayerBlendTreeDecreaseSmoother);
        // Steps of this kind only approach 0, so a small remainder has to count as arrived. Stop
        // writes the 0 itself, which is why the value is not written afterwards.
        if (Mathf::Abs(value) < StoppedBelow)
            state->Stop();
    }
    if (!state->IsIdle())
        state->SetParamValue(value);
}

void PlayerBaseLayerBlendTreeExecutor::CheckStatus() {
    if (!anim) {
        Reset();
    } else if (curState->IsIdle() && !nextState->IsIdle()) {
        // The old parameter faded out before the cross-fade ended: the new one must not be left stranded.
        curState->CopyState(nextState);
        nextState->Reset();
    } else if (curState->IsIdle()) {
        workStatus = WorkStatus::Stop;
    } else if (workStatus == WorkStatus::Suspend) {
        // A failed start keeps the fading states running from the next frame on.
        workStatus = WorkStatus::OnGoing;
    } else if (!nextState->IsIdle()) {
        // While layer 0 still cross-fades, both trees can show and both parameters are needed.
        // After that the old one is zeroed and the new one moves into curState, which frees
        // nextState for another start.
        if (!anim->IsInTransition(0)) {
            curState->ReplaceWith(nextState);
            nextState->Reset();
        }
    } else if ((curState->status == Status::OnStopping && !anim->IsInTransition(0)) ||
               anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1) {
        // Reached with a single busy state, when it is fading and no cross-fade runs, or when the
        // layer's current state has played its full length.
        curState->Stop();
        workStatus = WorkStatus::Stop;
    }
}

void PlayerBaseLayerBlendTreeExecutor::OnDestroy() {
    PlayerUpperBodyBaseExecutor::OnDestroy();
}

PlayerBaseLayerBlendTreeController::PlayerBaseLayerBlendTreeController(
    int id, const Ref<Engine::Transform>& transform, const Ref<PlayerBaseLayerBlendTreeExecutor>& executor)
    : PlayerUpperBodyBaseController(id, transform), blendTreeExecutor(executor) {}

void PlayerBaseLayerBlendTreeController::OnMatchEvent(const Entity::MatchKeyFrame& meFrame) {
    if (meFrame.MatchEvent() == EventType::NormalPlayOn || meFrame.MatchEvent() == EventType::NontimedKickOff)
        blendTreeExecutor->Reset();
}

Ref<Engine::Transform> PlayerBaseLayerBlendTreeController::FocusTransform(int focusType) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    switch (focusType) {
    case BallFocus: {
        const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
        return ball ? ball->transform() : nullptr;
    }
    case OwnGoalFocus:
        // The argument is an athlete's slot: the goal opposite slot 11 is the user's own, and the
        // one opposite slot 0 is the goal the user attacks.
        return TeamStateManager::GetInstance()->GetOppositeGoalGateTransform(11);
    case AttackedGoalFocus:
        return TeamStateManager::GetInstance()->GetOppositeGoalGateTransform(0);
    default:
        return hub && AthletesOnPitch::IsAthlete(focusType - 1) ? hub->GetPlayerTransform(focusType - 1) : nullptr;
    }
}

void PlayerBaseLayerBlendTreeController::OnNewActionStart(const Entity::Action& newAction) {
    PlayerUpperBodyBaseController::OnNewActionStart(newAction);
    const int focus = newAction.FocusType();
    // No focus, an unknown focus code and an action without a blend tree all end as a failed
    // start. A valid focus whose transform is missing still succeeds; the parameter then keeps its
    // target.
    const auto parameter = focus > 0 && IsValidFocus(focus)
                               ? ActionHashMap::GetInstance()->GetBlendTreeParameterName(newAction.NameHash())
                               : std::nullopt;
    if (parameter)
        blendTreeExecutor->OnNewActionStartSucceed(FocusTransform(focus), *parameter);
    else
        blendTreeExecutor->OnNewActionStartFailed();
}

void PlayerBaseLayerBlendTreeController::OnDestroy() {
    PlayerUpperBodyBaseController::OnDestroy();
    blendTreeExecutor = nullptr;
}

}
