/*
 * Plays the look-at steps one after another and hands the result to the animator. AddIKAction
 * starts a step at once when idle and queues it otherwise, UpdateFunction advances the running
 * step and moves on to the next, and OnAnimatorIKFunction writes weights and position. They share
 * workStatus: unless it is OnGoing, no step advances and the look-at is released. A change of
 * target is blended over SmoothDuration.
 */
#include "match/animation/players/head_ik.h"
#include "match/host/clock/time_line.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/transform.h"

namespace qx {

using Engine::Vector3;

namespace {

/// The first transform of that name below `root`, depth first; bone trees are shallow.
Ref<Engine::Transform> FindBelow(const Ref<Engine::Transform>& root, const std::string& name, int depth = 0) {
    if (depth > 64)
        return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        Ref<Engine::Transform> child = root->GetChild(i);
        if (child->name() == name)
            return child;
        if (const Ref<Engine::Transform> found = FindBelow(child, name, depth + 1))
            return found;
    }
    return nullptr;
}

}

PlayerHeadIKExecutor::PlayerHeadIKExecutor(int id, const Ref<Engine::Animator>& anim,
                                           const Ref<Engine::Transform>& transform)
    : PlayerUpperBodyBaseExecutor(id, anim), transform(transform),
      head(transform ? FindBelow(transform, "Bip001 Head") : nullptr) {}

void PlayerHeadIKExecutor::AddIKAction(HeadIKAction step) {
    step.Init(id, transform, head);
    queue.push_back(std::move(step));
    if (workStatus != WorkStatus::OnGoing) {
        ik = queue.front();
        queue.pop_front();
        workStatus = WorkStatus::OnGoing;
    }
}

bool PlayerHeadIKExecutor::GetCurrentIKAction(HeadIKAction& step) const {
    if (workStatus != WorkStatus::OnGoing) {
        // The idle answer is a blank EndIK step, so a caller has to go by the result and not by
        // the step.
        step = HeadIKAction();
        step.ikType = HeadIKType::EndIK;
        step.targetId = 0;
        return false;
    }
    step = ik;
    return true;
}

// The step in ik is kept, since ActivateSmoothLerp may read its target position right after a
// reset.
void PlayerHeadIKExecutor::Reset() {
    workStatus = WorkStatus::Stop;
    queue.clear();
    smoothLerp = false;
}

void PlayerHeadIKExecutor::ActivateSmoothLerp() {
    smoothLerp = true;
    lastTargetPosition = ik.TargetPosition;
    smoothStartTime = TimeLine::GetInstance()->TLTime();
}

bool PlayerHeadIKExecutor::UpdateCurrentIK() {
    return ik.Update(TimeLine::GetInstance()->TLTime(), TimeLine::GetInstance()->TLDeltaTime());
}

void PlayerHeadIKExecutor::ApplyHeadIK() {
    if (UpdateCurrentIK())
        return;
    smoothLerp = false;
    if (queue.empty()) {
        workStatus = WorkStatus::Stop;
        return;
    }
    // One call moves on by one step at most. The blend has to be set up before ik is overwritten,
    // as it starts from the old step's target.
    HeadIKAction next = queue.front();
    queue.pop_front();
    if (!next.IsOfSameTarget(ik))
        ActivateSmoothLerp();
    // Consecutive steps go on from the weight reached.
    next.Start(ik.weight);
    ik = next;
    UpdateCurrentIK();
}

float PlayerHeadIKExecutor::GetSmoothPercent() {
    const float now = TimeLine::GetInstance()->TLTime();
    if (now <= smoothStartTime)
        return 0;
    // Reaching the end also switches the blend off, so later passes use the target position
    // directly.
    if (now >= smoothStartTime + SmoothDuration) {
        smoothLerp = false;
        return 1;
    }
    return (now - smoothStartTime) / SmoothDuration;
}

void PlayerHeadIKExecutor::OnAnimatorIKFunction() {
    // Without a head bone there is no head height to aim from: no look-at at all.
    if (workStatus != WorkStatus::OnGoing || !ik.isRunning || !anim || !head) {
        ReleaseLookAt();
        return;
    }
    lookAtApplied = true;
    anim->SetLookAtWeight(ik.weight, ik.bodyWeight, ik.headWeight, ik.eyesWeight, ik.clampWeight);
    const Vector3 position =
        smoothLerp ? Vector3::Lerp(lastTargetPosition, ik.TargetPosition, GetSmoothPercent()) : ik.TargetPosition;
    anim->SetLookAtPosition(position);
    // The next pass blends from this position. On a way from 0 to 10, shares of 0.25 and 0.5
    // therefore give 2.5 and then 6.25.
    lastTargetPosition = position;
}

void PlayerHeadIKExecutor::ReleaseLookAt() {
    // The weight is set to 0 once after a look was applied, so an idle executor does not keep
    // writing to the animator.
    if (lookAtApplied && anim)
        anim->SetLookAtWeight(0);
    lookAtApplied = false;
}

void PlayerHeadIKExecutor::UpdateFunction() {
    if (workStatus == WorkStatus::OnGoing)
        ApplyHeadIK();
}

void PlayerHeadIKExecutor::OnNewActionStart() {
    if (workStatus == WorkStatus::OnGoing)
        ik.ResetLookDirection();
}

void PlayerHeadIKExecutor::OnDestroy() {
    queue.clear();
    transform = nullptr;
    head = nullptr;
    PlayerUpperBodyBaseExecutor::OnDestroy();
}

}
