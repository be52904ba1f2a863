/*
 * Turns requests for head looks into timed steps for the executor and keeps the state that
 * planning relies on. The stare and peek methods take their models from HeadIKConfig and go
 * through ClearAndAddIKAction, which replaces the running plan or appends to it, and AddIKAction,
 * which hands the step over. iKEndTime and currentIKType describe the step added last, not the one
 * being played, so plans can be laid ahead of the clock.
 */
#include "match/animation/layer/athletes_on_pitch.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/players/head_ik.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"

namespace qx {

using IK = HeadIKType;

PlayerHeadIKController::PlayerHeadIKController(int id, const Ref<Engine::Transform>& transform,
                                               const Ref<PlayerHeadIKExecutor>& executor)
    : PlayerUpperBodyBaseController(id, transform), headIKExecutor(executor),
      nextAction(Entity::ActionExtension::GetDefaultAction()) {}

float PlayerHeadIKController::Now() {
    return TimeLine::GetInstance()->TLTime();
}

// A negative startWeight, targetId or duration takes the model's value, while 0 counts as a given
// value.
void PlayerHeadIKController::AddIKAction(const HeadIKActionModel& model, float startTime, int targetId,
                                         float startWeight, float duration) {
    HeadIKAction step;
    step.ikType = model.ikType;
    step.startWeight = startWeight >= 0 ? startWeight : model.startWeight;
    step.targetWeight = model.targetWeight;
    step.bodyWeight = model.bodyWeight;
    step.headWeight = model.headWeight;
    step.eyesWeight = model.eyesWeight;
    step.clampWeight = model.clampWeight;
    step.targetId = targetId >= 0 ? targetId : model.targetId;
    step.startTime = startTime;
    step.duration = duration >= 0 ? duration : model.duration;
    step.lookSmoother = model.lookSmoother;
    iKEndTime = startTime + step.duration;
    currentIKType = model.ikType;
    headIKExecutor->AddIKAction(std::move(step));
}

// With iKEndTime at 12.0, a plan from 11.5 drops the running step and the queue at the moment of
// the call, while one from 12.0 waits behind them.
void PlayerHeadIKController::ClearAndAddIKAction(const HeadIKActionModel& model, float startTime, int targetId,
                                                 float duration) {
    const int target = targetId >= 0 ? targetId : model.targetId;
    float startWeight = -1;
    HeadIKAction current;
    // A plan that begins before the old one ends replaces it, from the weight reached.
    if (ActionUtils::CmpF(startTime, iKEndTime) < 0 && headIKExecutor->GetCurrentIKAction(current)) {
        // The running step had to be copied out first, because the executor reports none after
        // Reset. ActivateSmoothLerp has to follow Reset, which clears the flag that it sets.
        headIKExecutor->Reset();
        if (target != current.targetId)
            headIKExecutor->ActivateSmoothLerp();
        startWeight = current.weight;
    }
    AddIKAction(model, startTime, target, startWeight, duration >= 0 ? duration : model.duration);
}

// Both steps together fill duration: with 0.5 asked for and a second model of 0.1, the first step
// lasts 0.4 and startTime moves on by 0.5. On false nothing is added and startTime is unchanged.
bool PlayerHeadIKController::AddTwoStepIK(const Array<HeadIKActionModel>& models, float& startTime, int targetId,
                                          float duration) {
    if (models.Length() < 2)
        return false;
    const float first = duration > 0 ? duration - models[1].duration : models[0].duration;
    const float now = Now();
    // A plan whose first step would already be over is refused. At 20.0, a start of 19.8 fails
    // with a first step of 0.1 and passes with one of 0.3. A start of 0 or less means now and
    // skips this test.
    if (startTime > 0 && ActionUtils::CmpF(startTime + first, now) <= 0)
        return false;
    if (startTime <= 0)
        startTime = now;
    ClearAndAddIKAction(models[0], startTime, targetId, first);
    startTime += first;
    AddIKAction(models[1], startTime, targetId, -1, -1);
    startTime += models[1].duration;
    return true;
}

void PlayerHeadIKController::StareBall(float startTime) {
    ClearAndAddIKAction(HeadIKConfig::GetHeadIKSequence(IK::StareBall)[0], startTime, -1, -1);
}

void PlayerHeadIKController::StareBallForCatch(float startTime, float duration) {
    ClearAndAddIKAction(HeadIKConfig::GetHeadIKSequence(IK::StareBallForCatch)[0], startTime, -1, duration);
}

bool PlayerHeadIKController::PeekPlayer(float& startTime, int targetId, float duration) {
    if (!AddTwoStepIK(HeadIKConfig::GetHeadIKSequence(IK::PeekPlayer), startTime, targetId, duration))
        return false;
    // startTime is the end of the peek by now, so the pause that TryPeekPlayer keeps is counted
    // from there.
    lastPeekPlayerTime = startTime;
    return true;
}

bool PlayerHeadIKController::PeekGate(float& startTime, float duration) {
    if (!AddTwoStepIK(HeadIKConfig::GetHeadIKSequence(IK::PeekGate), startTime, -1, duration))
        return false;
    lastPeekGateTime = startTime;
    return true;
}

bool PlayerHeadIKController::PeekBall(float& startTime, float duration) {
    return AddTwoStepIK(HeadIKConfig::GetHeadIKSequence(IK::PeekBall), startTime, -1, duration);
}

// After a player peek that ended at 30.0 the next one can start at 31.0 at the earliest, and it
// needs a window of at least 0.4. The gate has a timer of its own, so the two kinds do not hold
// each other up.
bool PlayerHeadIKController::TryPeekPlayer(int targetId, float& startTime, float endTime) {
    if (!AthletesOnPitch::IsAthlete(targetId) || ActionUtils::CmpF(startTime - lastPeekPlayerTime, 1) < 0 ||
        ActionUtils::CmpF(endTime - startTime, 0.4f) < 0)
        return false;
    return PeekPlayer(startTime, targetId, 0.4f);
}

bool PlayerHeadIKController::TryPeekGate(float& startTime, float endTime) {
    if (ActionUtils::CmpF(endTime - startTime, 0.3f) < 0 || ActionUtils::CmpF(startTime - lastPeekGateTime, 1) < 0)
        return false;
    return PeekGate(startTime, 0.3f);
}

bool PlayerHeadIKController::TryPeekBall(float& startTime, float endTime) {
    if (ActionUtils::CmpF(endTime - startTime, 0.3f) < 0)
        return false;
    // The ball gets the whole window that is left, unlike the player and gate peeks with their
    // fixed lengths.
    return PeekBall(startTime, endTime - startTime);
}

void PlayerHeadIKController::EndIK() {
    HeadIKAction current;
    if (!headIKExecutor->GetCurrentIKAction(current))
        return;
    // The closing step takes over the target and weight read above, so it goes on from the look
    // that was reached.
    headIKExecutor->Reset();
    const HeadIKActionModel end = HeadIKConfig::GetHeadIKSequence(IK::EndIK)[0];
    AddIKAction(end, Now(), current.targetId, current.weight, end.duration);
}

// Clears the planning state only, so OnMatchEvent resets the executor beside it. The registered
// manual pass times stay.
void PlayerHeadIKController::Reset() {
    iKEndTime = 0;
    currentIKType = IK::None;
    lastPeekPlayerTime = 0;
    lastPeekGateTime = 0;
}

// A replayed pass is recognised by its start time alone, within the tolerance of CmpF.
bool PlayerHeadIKController::CheckManualOperatePassTime(float passTime) const {
    for (const float time : manualOperatePassTime)
        if (ActionUtils::CmpF(passTime, time) == 0)
            return true;
    return false;
}

void PlayerHeadIKController::RegManualOperatePassTime(float passTime) {
    manualOperatePassTime.Add(passTime);
}

void PlayerHeadIKController::OnManualOperateStart() {
    // The flag is raised again only by a SkillPass choice, and OnPassStart lowers it once it has
    // been used.
    isManualOperatePasser = false;
    manualOperatePassTime.Items().clear();
    EndIK();
}

void PlayerHeadIKController::OnManualOperateChoice(ManualOperateType type) {
    if (type == ManualOperateType::SkillPass)
        isManualOperatePasser = true;
}

void PlayerHeadIKController::OnPlaybackEnds() {
    manualOperatePassTime.Items().clear();
}

void PlayerHeadIKController::OnDestroy() {
    PlayerUpperBodyBaseController::OnDestroy();
    headIKExecutor = nullptr;
    manualOperatePassTime.Items().clear();
}

}
