/*
 * Plans where an athlete looks while a pass is on its way to him and at his first touch of the
 * ball. PrepareToCatch plans ahead during an action without the ball, OnCatchStart plans when the
 * catch itself begins, and OnFirstTouchBall carries on by the kind of action. A peek that is
 * planned moves the start time it was given to its own end, so peeks called in a row form a chain
 * that leads up to the touch.
 */
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/layer/athletes_on_pitch.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/players/head_ik.h"
#include "match/animation/players/head_ik_records.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "platform/engine/scene/transform.h"

namespace qx {

using IK = HeadIKType;
using Record = Entity::Action;
using ActionType = Entity::ActionType;
using EventType = Entity::MatchEventType;
using Entity::ActionExtension;

using namespace HeadIKRecords;

bool PlayerHeadIKController::FirstPeekBeforeCatch(float& t, float duration) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Engine::Vector3 forward = hub         ? hub->GetPlayerForward(id)
                                    : transform ? transform->forward()
                                                : Engine::Vector3();
    // Only an athlete who faces against the pass looks behind him. Facing along it or square to
    // it, a dot product of 0, gives false and leaves t as it was.
    if (Engine::Vector3::Dot(forward, TeamStateManager::GetInstance()->PassDirection()) >= 0)
        return false;
    const int rival = ActionLayerUtils::FindClosestRivalBehind(id);
    return AthletesOnPitch::IsAthlete(rival) && PeekPlayer(t, rival, duration);
}

void PlayerHeadIKController::PrepareToCatch() {
    nextAction = PeekNextAction();
    const float start = StartOf(action);
    if (!nextAction.IsWithBallAction()) {
        if (currentIKType != IK::StareBallForCatch)
            StareBallForCatch(start, -1);
        return;
    }
    switch (KindOf(nextAction)) {
    case ActionType::Pass:
        NoneToPass();
        break;
    case ActionType::Shoot:
        NoneToShoot();
        break;
    case ActionType::Catch:
        ReadyToCatch(start, ActionExtension::GetFirstBallTime(nextAction) - start);
        break;
    default:
        break;
    }
}

void PlayerHeadIKController::ReadyToCatch(float t, float duration) {
    if (ActionUtils::CmpF(duration, 0.8f) <= 0) {
        if (ActionUtils::CmpF(duration, 0.4f) < 0)
            return;
        duration -= 0.4f;
    } else {
        if (currentIKType != IK::StareBallForCatch) {
            StareBallForCatch(t, duration - 0.8f);
            t += duration - 0.8f;
        }
        duration = 0.4f;
    }
    if (FirstPeekBeforeCatch(t, duration))
        PeekBall(t, 0.4f);
    else if (currentIKType != IK::StareBallForCatch)
        StareBallForCatch(t, -1);
}

void PlayerHeadIKController::NoneToPass() {
    ReadyToPass(ActionExtension::GetLastBallTime(nextAction) - 0.8f, PassTarget(nextAction), LastBallDelta(nextAction));
}

// With 1.1 seconds to the touch and no stare yet, the stare takes 0.6, the gate 0.3 and the ball
// 0.2, which ends at the touch.
void PlayerHeadIKController::NoneToShoot() {
    float t = StartOf(action);
    const float d = ActionExtension::GetLastBallTime(nextAction) - t;
    if (ActionUtils::CmpF(d, 0.5f) <= 0 && ActionUtils::CmpF(d, 0.2f) < 0) {
        PeekBall(t, d);
        return;
    }
    if (d > 0.5f && currentIKType != IK::StareBallForCatch) {
        StareBallForCatch(t, d - 0.5f);
        t += d - 0.5f;
    }
    PeekGate(t, 0.3f);
    PeekBall(t, 0.2f);
}

void PlayerHeadIKController::OnCatchStart() {
    // For a touch at 11.0 the rival is looked at from 10.2 to 10.6 and the ball until 11.0, so the
    // catch must start at least 0.8 before its touch.
    float t = ActionExtension::GetFirstBallTime(action) - 0.8f;
    if (ActionUtils::CmpF(FirstBallDelta(action), 0.8f) >= 0 && FirstPeekBeforeCatch(t, 0.4f)) {
        PeekBall(t, 0.4f);
        return;
    }
    if (currentIKType != IK::StareBallForCatch)
        StareBallForCatch(StartOf(action), -1);
}

void PlayerHeadIKController::OnFirstTouchBall() {
    switch (KindOf(action)) {
    case ActionType::Intercept:
        OnInterceptFirstTouchBall();
        break;
    case ActionType::Steal:
        OnStealFirstTouchBall();
        break;
    case ActionType::Catch:
        OnCatchFirstTouchBall();
        break;
    default:
        break;
    }
}

void PlayerHeadIKController::OnCatchFirstTouchBall() {
    const float t = ActionExtension::GetFirstBallTime(action);
    // A next action without a start frame counts as starting at 0, and DoDribbleIK then adds
    // nothing because the span is empty.
    nextAction = PeekNextAction();
    if (nextAction.IsWithBallAction() && KindOf(nextAction) == ActionType::Shoot)
        CatchToShoot(t);
    else if (nextAction.IsWithBallAction() && KindOf(nextAction) == ActionType::Pass)
        CatchToPass(t);
    else
        DoDribbleIK(t, StartOf(nextAction), true);
}

}
