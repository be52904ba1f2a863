/*
 * Decides at each new action, last touch and match event what the athlete should look at, and for
 * how long. OnNewActionStart sorts by restart, ball action, catcher and plain movement, and the
 * methods it calls plan back from the last touch so that the final look at the ball ends near it.
 * When a pass or shot is too short for its own looks, the dribble before it starts them early.
 * That link is nextAction, which OnDribbleStart peeks and OnDribbleLastTouchBall uses again.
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

Record PlayerHeadIKController::PeekNextAction() const {
    const Ref<GameHub> hub = GameHub::GetInstance();
    // Without a hub or a valid slot the default action stands in, so callers can read the result
    // without a test.
    return hub && AthletesOnPitch::IsAthlete(id) ? hub->PeekNextAction(id) : ActionExtension::GetDefaultAction();
}

void PlayerHeadIKController::OnMatchEvent(const Entity::MatchKeyFrame& meFrame) {
    if (meFrame.MatchEvent() == EventType::NormalPlayOn || meFrame.MatchEvent() == EventType::NontimedKickOff) {
        // The executor and the planning state are cleared together. With an old iKEndTime left
        // over, OnDribbleLastTouchBall could take a dropped plan for one that still runs.
        headIKExecutor->Reset();
        Reset();
    }
}

void PlayerHeadIKController::OnNewActionStart(const Record& newAction) {
    // The base class call comes first because everything below reads action and not newAction.
    PlayerUpperBodyBaseController::OnNewActionStart(newAction);
    const float start = StartOf(action);
    const ActionType type = KindOf(action);
    if (action.IsStartOnNormalPlayOn()) {
        // With the end set to this start, the first plan made here does not count as overlapping
        // an older one and replaces nothing.
        iKEndTime = start;
        currentIKType = IK::None;
        if (!action.IsWithBallAction())
            StareBall(start);
        else if (type == ActionType::Shoot)
            OnNormalPlayOnShootStart();
        else if (type == ActionType::Pass)
            OnNormalPlayOnPassStart();
        return;
    }
    if (action.IsWithBallAction()) {
        switch (type) {
        case ActionType::Dribble:
            OnDribbleStart();
            break;
        case ActionType::Pass:
            OnPassStart();
            break;
        case ActionType::Shoot:
            OnShootStart();
            break;
        case ActionType::Save:
            OnSaveStart();
            break;
        case ActionType::Catch:
            OnCatchStart();
            break;
        default:
            break;
        }
        return;
    }
    // Without the ball only None and Move plan a look, and other kinds leave the present plan
    // alone.
    if (type != ActionType::None && type != ActionType::Move)
        return;
    if (TeamStateManager::GetInstance()->CurrentCatcher() == id) {
        PrepareToCatch();
        return;
    }
    // This athlete is not the catcher, so a stare meant for a catch gives way from the action's
    // start. Other plans run out first, and the plain stare follows at iKEndTime.
    switch (currentIKType) {
    case IK::EndIK:
    case IK::StareBall:
        break;
    case IK::StareBallForCatch:
        StareBall(start);
        break;
    default:
        StareBall(iKEndTime);
        break;
    }
}

// With the last touch 1.5 seconds after the start, the receiver gets 1.0 and the ball the
// remaining 0.5.
void PlayerHeadIKController::OnNormalPlayOnPassStart() {
    float t = StartOf(action);
    const float delta = LastBallDelta(action);
    PeekPlayer(t, PassTarget(action), delta - 0.5f);
    PeekBall(t, 0.5f);
}

// With the last touch 2.0 seconds after the start, the gate gets 1.1 and the ball 0.7, which ends
// 0.2 before the touch.
void PlayerHeadIKController::OnNormalPlayOnShootStart() {
    float t = StartOf(action);
    const float delta = LastBallDelta(action);
    PeekGate(t, delta - 0.2f - 0.7f);
    PeekBall(t, 0.7f);
}

void PlayerHeadIKController::OnPassStart() {
    const float start = StartOf(action);
    const float delta = LastBallDelta(action);
    float t = start;
    const bool inReplay = PlaybackCenter::GetInstance()->InPlaybackMode();
    // A replay has no manual choice to go by, so it finds the pass by the start time that was
    // registered when it was played live.
    if (inReplay && CheckManualOperatePassTime(start)) {
        PeekPlayer(t, PassTarget(action), delta);
        return;
    }
    if (!inReplay && isManualOperatePasser) {
        PeekPlayer(t, PassTarget(action), delta);
        RegManualOperatePassTime(start);
        // The flag covers one pass only; the next one is planned the ordinary way.
        isManualOperatePasser = false;
        return;
    }
    const float contact = ActionExtension::GetLastBallTime(action);
    t = contact - 0.8f;
    // From 0.8 up there is room for the receiver, 0.5, and the ball, 0.3. Between 0.3 and 0.8 only
    // the ball is added, and under 0.3 nothing, because ReadyToPass covers those looks when the
    // action before led into the pass.
    if (ActionUtils::CmpF(delta, 0.8f) < 0) {
        if (ActionUtils::CmpF(delta, 0.3f) < 0)
            return;
        t = contact - 0.3f;
    } else {
        PeekPlayer(t, PassTarget(action), 0.5f);
    }
    PeekBall(t, 0.3f);
}

// Starts the looks of a pass that is too short to hold them. For a touch at 40.0 and a delta of
// 0.5, t is 39.2 and the receiver is looked at until 39.7; the pass begins at 39.5 and OnPassStart
// adds the ball from 39.7. With a delta of 0.2 OnPassStart adds nothing, so the ball is planned
// here.
void PlayerHeadIKController::ReadyToPass(float t, int target, float delta) {
    if (ActionUtils::CmpF(delta, 0.8f) >= 0)
        return;
    PeekPlayer(t, target, 0.5f);
    if (ActionUtils::CmpF(delta, 0.3f) < 0)
        PeekBall(t, 0.3f);
}

void PlayerHeadIKController::OnShootStart() {
    const float delta = LastBallDelta(action);
    // For a shot from 50.0 with a delta of 0.7, the gate is looked at from 50.2 to 50.5 and the
    // ball until 50.7. With a delta from 0.2 up to 0.5 the gate is left out and t moves to 0.2
    // before the touch.
    float t = StartOf(action) + delta - 0.5f;
    if (ActionUtils::CmpF(delta, 0.5f) < 0) {
        if (ActionUtils::CmpF(delta, 0.2f) < 0)
            return;
        t += 0.3f;
    } else {
        PeekGate(t, 0.3f);
    }
    PeekBall(t, 0.2f);
}

void PlayerHeadIKController::ReadyToShoot(float t, float delta) {
    if (ActionUtils::CmpF(delta, 0.5f) >= 0)
        return;
    PeekGate(t, 0.3f);
    if (ActionUtils::CmpF(delta, 0.2f) < 0)
        PeekBall(t, 0.2f);
}

void PlayerHeadIKController::OnDribbleStart() {
    nextAction = PeekNextAction();
    // A dribble that leads into a manual choice, or that ends stolen or fouled, closes the running
    // look and plans no new one.
    if (KindOf(nextAction) == ActionType::ManualOperate || IsStolenOrFouled(action)) {
        EndIK();
        return;
    }
    const float start = StartOf(action);
    float end = start + LastBallDelta(action);
    if (nextAction.IsWithBallAction()) {
        switch (KindOf(nextAction)) {
        case ActionType::Dribble:
            // A following dribble lets the plan run on to its start, past the last touch of this
            // one.
            end = StartOf(nextAction);
            break;
        case ActionType::Shoot:
            DribbleToShoot(start);
            return;
        case ActionType::Pass:
            DribbleToPass(start);
            return;
        default:
            break;
        }
    }
    DoDribbleIK(start, end, ActionLayerUtils::IsDribbleForward(action.NameHash()));
}

void PlayerHeadIKController::OnDribbleLastTouchBall() {
    const float t = ActionExtension::GetLastBallTime(action);
    // A plan that reaches beyond this touch is left to finish; only when it has run out is the
    // time up to the next action filled.
    if (ActionUtils::CmpF(iKEndTime, t) > 0 || !nextAction.IsWithBallAction())
        return;
    switch (KindOf(nextAction)) {
    case ActionType::Dribble:
        DoDribbleIK(t, StartOf(nextAction), true);
        break;
    case ActionType::Shoot:
        DribbleToShoot(t);
        break;
    case ActionType::Pass:
        DribbleToPass(t);
        break;
    default:
        break;
    }
}

void PlayerHeadIKController::DribbleToPass(float t) {
    // When this end is not after t, DoDribbleIK adds nothing and only the looks of the pass are
    // planned.
    const float end = ActionExtension::GetLastBallTime(nextAction) - 0.8f;
    DoDribbleIK(t, end, true);
    ReadyToPass(end, PassTarget(nextAction), LastBallDelta(nextAction));
}

void PlayerHeadIKController::DribbleToShoot(float t) {
    const float delta = LastBallDelta(nextAction) - 0.2f;
    const float end = StartOf(nextAction) + delta - 0.5f;
    DoDribbleIK(t, end, true);
    ReadyToShoot(end, delta);
}

// Fills the span with one peek at a player or the gate, if the zone and timers allow it, and gives
// the rest to the ball. From 70.0 to 71.0, a teammate is looked at until 70.4 and the ball until
// 71.0. The peeks advance the local startTime, so the caller's time does not change.
void PlayerHeadIKController::DoDribbleIK(float startTime, float endTime, bool isDribbleForward) {
    if (ActionUtils::CmpF(endTime, startTime) <= 0)
        return;
    if (isDribbleForward && transform) {
        switch (TeamStateManager::GetInstance()->CheckFormationZone(id, transform->position())) {
        case FormationZone::Forward_Left:
        case FormationZone::Forward_Right:
        case FormationZone::Back_Center:
        case FormationZone::Back_Left:
        case FormationZone::Back_Right:
            TryPeekGate(startTime, endTime);
            break;
        case FormationZone::Forward_Center:
        case FormationZone::Middle_Center:
        case FormationZone::Middle_Left:
        case FormationZone::Middle_Right:
            // The order is the priority: a teammate ahead, then a rival behind, then the gate. The
            // first that succeeds ends the search, and a refused peek leaves startTime alone for
            // the next.
            if (!TryPeekPlayer(ActionLayerUtils::FindClosestTeammateAhead(id), startTime, endTime) &&
                !TryPeekPlayer(ActionLayerUtils::FindClosestRivalBehind(id), startTime, endTime))
                TryPeekGate(startTime, endTime);
            break;
        case FormationZone::Unknown:
            break;
        }
    }
    TryPeekBall(startTime, endTime);
}

void PlayerHeadIKController::OnLastTouchBall() {
    // Other kinds of action keep the plan they have at their last touch.
    const ActionType type = KindOf(action);
    if (type == ActionType::Dribble)
        OnDribbleLastTouchBall();
    else if (type == ActionType::Pass)
        OnPassLastTouchBall();
    else if (type == ActionType::Shoot)
        OnShootLastTouchBall();
}
}
