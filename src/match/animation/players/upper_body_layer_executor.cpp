/*
 * Plays one gesture at a time on the upper-body layer of an animator. AddAction just stores a
 * request and marks it Suspend; the next UpdateFunction starts it and later calls watch its
 * progress, until EndAction puts the layer back on the empty state.
 */
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/players/upper_body_layer.h"
#include "match/models/constants/constants.h"
#include "platform/engine/animator/animator.h"

namespace qx {

namespace {

const std::string Idle = "Empty";

}

void PlayerUpperBodyLayerExecutor::AddAction(const UpperBodyLayerAction& action) {
    if (workStatus == WorkStatus::OnGoing)
        EndAction(1);
    workStatus = WorkStatus::Suspend;
    currentAction = action;
}

void PlayerUpperBodyLayerExecutor::UpdateFunction() {
    if (!anim)
        workStatus = WorkStatus::Stop;
    else if (workStatus == WorkStatus::Suspend)
        StartAction();
    else if (workStatus == WorkStatus::OnGoing)
        CheckActionStatus();
}

void PlayerUpperBodyLayerExecutor::StartAction() {
    const Engine::AnimatorStateInfo state =
        ActionLayerExtension::GetAnimatorStateInfoNextPreferred(anim, UpperBodyLayer);
    // A request for the state that the layer is already in goes to its twin with the suffix, so a
    // repeated gesture alternates between the two names.
    const bool playing = state.IsName(currentAction.actionName);
    anim->Play(playing ? currentAction.actionName + std::string(Constants::DuplicateStateSuffix)
                       : currentAction.actionName,
               UpperBodyLayer, 0);
    workStatus = WorkStatus::OnGoing;
}

void PlayerUpperBodyLayerExecutor::CheckActionStatus() {
    const Engine::AnimatorStateInfo state =
        ActionLayerExtension::GetAnimatorStateInfoNextPreferred(anim, UpperBodyLayer);
    const bool inGesture = state.IsName(currentAction.actionName) ||
                           state.IsName(currentAction.actionName + std::string(Constants::DuplicateStateSuffix));
    // With a transitionPercent of 0.8 the gesture ends at 80% of its length, or earlier if the
    // layer has left both states.
    if (!inGesture || state.normalizedTime >= currentAction.transitionPercent)
        EndAction(1);
}

// 1 switches at once, while 0.75 would fade over 0.25.
void PlayerUpperBodyLayerExecutor::EndAction(float normalizedTime) {
    workStatus = WorkStatus::Stop;
    if (!anim)
        return;
    if (normalizedTime >= 1)
        anim->Play(Idle, UpperBodyLayer, 0);
    else
        anim->CrossFade(Idle, 1 - normalizedTime, UpperBodyLayer);
}

void PlayerUpperBodyLayerExecutor::StopUpperBodyAction() {
    if (workStatus == WorkStatus::OnGoing)
        EndAction(1);
}

void PlayerUpperBodyLayerExecutor::Reset() {
    if (IsWorking())
        EndAction(1);
}

}
