/*
 * Turns an athlete's shots, saves and dribbles into ball movement and match events. GenerateShoot
 * picks one of two modes from the shot record, and UpdateFunction then drives that mode frame by
 * frame. An ordinary shot is launched after both its last touch and its result have come, with the
 * clock stopped if the result is late. A savable shot is launched at the last touch as a
 * provisional goal, and its result is corrected afterwards. Both modes fetch results through
 * TakePostShoot, which asks the athlete's state handler.
 */
#include "match/animation/players/player_ball_handler.h"

#include "foundation/logging/log.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/players/action_reads.h"
#include "match/animation/players/ball_moves.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_state_handler.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"

namespace qx {

using Entity::ActionExtension;
using Entity::ActionType;

namespace {

// Gives null while there is no hub, so callers test the result before raising an event.
Ref<GameEvent> Events() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->gameEvent : nullptr;
}

}

PlayerBallHandler::PlayerBallHandler(int id, Ref<Engine::Transform> transform, Ref<Engine::Transform> dummy_root,
                                     const Ref<PlayerActionExecutor>& actionExecutor)
    : id(id), transform(std::move(transform)), dummy_root(std::move(dummy_root)), actionExecutor(actionExecutor),
      playbackCenter(PlaybackCenter::GetInstance()) {}

void PlayerBallHandler::UpdateFunction() {
    if (playbackCenter->InPlaybackMode())
        return;
    // The start event is tried first because it clears the flag tested next; event and result can
    // thus be handled in the same update, in that order.
    if (isInShootingPeriod) {
        TriggerShootEvent();
        if (!triggerShootActionStartEvent && isWaitingShootResult)
            TryGetShootResult();
        if (isWaitingShootOut)
            GeneratePostShoot();
    } else if (isInSaveOperation) {
        TriggerSaveOperationEvent();
        if (!triggerSaveOperationStartEvent && isWaitingSaveResult)
            TryGetShootResultForSaveOperation();
    }
}

void PlayerBallHandler::OnNewWithBallActionStart(const Entity::Action& action) {
    if (!ActionExtension::hasAthleteAction(action)) {
        Log::Error("R U kidding me? This is not a with ball action! {}", action.NameHash());
        return;
    }
    // Moves the dummy root for every with-ball action, during playback too; the shot preparation
    // below is skipped there.
    if (dummy_root && transform)
        dummy_root->position(transform->position());
    if (ActionExtension::GetAthleteActionType(action) == ActionType::Shoot && !playbackCenter->InPlaybackMode())
        GenerateShoot(action);
}

// Needs a last touch, because the launch height, the event time and the key frame are all taken
// from it. Without one, the state of the previous shot stays untouched.
void PlayerBallHandler::GenerateShoot(const Entity::Action& action) {
    if (!action.LastBallOffset()) {
        Log::Error("A shot without a last touch is not played: {}", action.NameHash());
        return;
    }
    const Engine::Vector3 lastBall = ActionExtension::GetLastBallPosition(action);
    // Both positions of the key frame receive the same last-touch point.
    shootKF = {ActionExtension::GetLastBallTime(action), lastBall, lastBall};
    shootAction = action;
    const bool allow =
        ActionReads::Athlete(action).ShootAction().value_or(Entity::ShootAction()).IsAllowSaveOperation();
    // One answer sets both modes, so they exclude each other: with allow false the three shooting
    // flags become true and the two save flags false, and with allow true the reverse.
    isInShootingPeriod = triggerShootActionStartEvent = isWaitingShootResult = !allow;
    isInSaveOperation = triggerSaveOperationStartEvent = allow;
    // These are raised later, by OnLastTouchBall and StartWaitSaveResult. Clearing them here drops
    // a wait left over from the previous shot.
    isWaitingShootOut = isWaitingSaveResult = false;
}

void PlayerBallHandler::TriggerShootEvent() {
    // Fires once, ahead of the touch: with a last touch at 12.0 and a lead of, say, 0.5, the event
    // goes out in the first update at or after 11.5.
    if (!triggerShootActionStartEvent ||
        shootKF.time > TimeLine::GetInstance()->TLTime() + GameEvent::SHOOT_ACTION_START_EVENT_TRIGGER_LEAD)
        return;
    triggerShootActionStartEvent = false;
    if (const Ref<GameEvent> events = Events())
        events->OnShootActionStart(id, shootKF.ballPosition, shootKF.playerPosition, shootAction);
}

// Returns false while no result can be had, leaving postShoot as it was, so callers can simply ask
// again in the next update. A record without post-shoot data yields a default one and still counts
// as a result.
bool PlayerBallHandler::TakePostShoot() {
    const Ref<PlayerActionExecutor> executor = actionExecutor.Lock();
    if (!executor || !executor->stateHandler)
        return false;
    Entity::Action record;
    if (!executor->stateHandler->TryGetPostShoot(record))
        return false;
    postShoot = ActionReads::Athlete(record).PostShootAction().value_or(Entity::PostShootAction());
    return true;
}

void PlayerBallHandler::TryGetShootResult() {
    if (!TakePostShoot())
        return;
    if (const Ref<GameEvent> events = Events())
        events->OnPostShoot(postShoot);
    // Cleared only after a successful fetch, which is what keeps UpdateFunction polling until
    // then.
    isWaitingShootResult = false;
}

void PlayerBallHandler::GeneratePostShoot() {
    // UpdateFunction skips its own attempt while the start event is pending, so the result is
    // asked for here as well. The wait therefore does not depend on clock time, which the stop
    // below holds back.
    if (isWaitingShootResult)
        TryGetShootResult();
    if (isWaitingShootResult) {
        TimeLine::GetInstance()->StopTimeProceed();
        return;
    }
    // Reached also when the result was already there and this method never stopped the clock.
    TimeLine::GetInstance()->ResumeTimeProceed();
    isWaitingShootOut = false;
    OnShootBallFlyStart(postShoot);
}

// Uses shootAction, so GenerateShoot must have stored the shot first. Ground position comes from
// the live ball, height from the record in steps of 0.1.
Engine::Vector3 PlayerBallHandler::ShootStartPoint() const {
    const Engine::Vector3 ball = BallMoves::BallPosition();
    const float height = ActionUtils::RoundWithMinStep(ActionExtension::GetLastBallPosition(shootAction).y, 0.1f);
    return {ball.x, height, ball.z};
}

// Launch of a decided shot: target, control point and result come from the simulation's record. A
// duration of 0.8 starting at 30.0 gives a flight ending at 30.8.
void PlayerBallHandler::OnShootBallFlyStart(const Entity::PostShootAction& p) {
    const float now = TimeLine::GetInstance()->TLTime();
    ballShoot = BallShoot{now,
                          now + p.FlyDuration(),
                          ShootStartPoint(),
                          Entity::PostShootActionExtension::GetTargetPosition(p),
                          Entity::PostShootActionExtension::GetControlPosition(p),
                          id,
                          p.ShootResult(),
                          p.CurveType(),
                          p.BallTrackType()};
    BallMoves::Shoot(ballShoot);
    if (const Ref<GameEvent> events = Events())
        events->OnManualShootBallFlyStart(ballShoot);
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->DelayShootEndEvent(ballShoot, p);
    // Ends both modes, so UpdateFunction has nothing to do until GenerateShoot prepares another
    // shot.
    isInShootingPeriod = isInSaveOperation = false;
}

// Launch of a savable shot, before its outcome is known. Goal is a placeholder that
// TryGetShootResultForSaveOperation overwrites, and the control point is the midpoint: from (0,
// 0.2, 0) to (10, 1.2, 4) it is (5, 0.7, 2). isInSaveOperation stays set, as the save event and
// result are still to come.
void PlayerBallHandler::OnShootBallFlyStart(const Entity::ShootAction& s) {
    const float now = TimeLine::GetInstance()->TLTime();
    const Engine::Vector3 start = ShootStartPoint();
    const Engine::Vector3 end = Entity::ShootActionExtension::GetTargetPosition(s);
    ballShoot =
        BallShoot{now,           now + s.FlyDuration(), start, end, (start + end) * 0.5f, id, Entity::ShootResult::Goal,
                  s.CurveType(), s.BallTrackType()};
    BallMoves::Shoot(ballShoot);
    if (!playbackCenter->InPlaybackMode())
        BallMoves::ShowTrail();
}

void PlayerBallHandler::TriggerSaveOperationEvent() {
    const float delay =
        ActionReads::Athlete(shootAction).ShootAction().value_or(Entity::ShootAction()).SaveOperationDelay();
    // Waits for nine tenths of the delay after the last touch: a touch at 20.0 with a delay of 0.5
    // raises the event from 20.45 on.
    if (!triggerSaveOperationStartEvent || TimeLine::GetInstance()->TLTime() < shootKF.time + 0.9f * delay)
        return;
    triggerSaveOperationStartEvent = false;
    if (const Ref<GameEvent> events = Events())
        events->OnSaveOperationActionStart(id, shootAction);
}

void PlayerBallHandler::TryGetShootResultForSaveOperation() {
    if (!TakePostShoot())
        return;
    // The real result goes into every copy of the flight, the recorded one too, or its replay would score.
    ballShoot.shootResult = postShoot.ShootResult();
    BallMoves::UpdateShootResult(postShoot.ShootResult());
    // ballShoot has to carry the real result by now, because the end event is built from it.
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->DelayShootEndEvent(ballShoot, postShoot);
    if (const Ref<GameEvent> events = Events())
        events->OnPostShoot(postShoot);
    isWaitingSaveResult = false;
}

// Takes effect once the save start event has fired, since UpdateFunction looks at the flag only
// after that. GenerateShoot clears it, so a call made before the shot is prepared is lost.
void PlayerBallHandler::StartWaitSaveResult() {
    isWaitingSaveResult = true;
}

void PlayerBallHandler::OnFirstTouchBall(const Entity::Action& action) {
    if (ActionExtension::GetAthleteActionType(action) != ActionType::Save)
        return;
    // Save outcomes other than a bounce leave the flight alone here.
    const Entity::SaveAction save = ActionReads::Athlete(action).SaveAction().value_or(Entity::SaveAction());
    if (save.ShootResult() != Entity::ShootResult::Bounced)
        return;
    // The shot is ended before the free flight begins, so that the rebound replaces it.
    BallMoves::EndShootAction();
    BallMoves::OnSaveBounceFreeFly(id, transform ? transform->position() : Engine::Vector3(), action);
}

void PlayerBallHandler::OnLastTouchBall(const Entity::Action& action) {
    const ActionType type = ActionExtension::GetAthleteActionType(action);
    const bool stolen = type == ActionType::Dribble &&
                        ActionReads::Athlete(action).DribbleAction().value_or(Entity::DribbleAction()).IsStolen();
    // Two distinct touches are required: offsets of 0.2 and 0.7 end the dribble, while 0.4 and 0.4
    // do not. The test covers actions of other types too, as stolen can be true only for a
    // dribble.
    if (ActionReads::FirstOffset(action).NormalizedTime() < ActionReads::LastOffset(action).NormalizedTime() && !stolen)
        BallMoves::EndDribble();
    if (type != ActionType::Shoot || playbackCenter->InPlaybackMode())
        return;
    const Entity::ShootAction shoot = ActionReads::Athlete(action).ShootAction().value_or(Entity::ShootAction());
    // An ordinary shot is not launched here; the flag makes the next UpdateFunction call
    // GeneratePostShoot, which may hold the clock.
    if (shoot.IsAllowSaveOperation())
        OnShootBallFlyStart(shoot);
    else
        isWaitingShootOut = true;
}

void PlayerBallHandler::DoReset(const Entity::Action& resetAction, Entity::MatchEventType previousMatchEventType,
                                const Entity::MatchKeyFrame& meFrame) {
    if (!resetAction.IsWithBallAction() || !BallMoves::HasBall())
        return;
    BallMoves::ResetBallPosition(ActionExtension::GetFirstBallPosition(resetAction));
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    // The owner is changed before the event, which passes on the team's BallOwner.
    team->OnBallHandlerChange(id);
    if (const Ref<GameEvent> events = Events())
        events->OnNormalPlayOnStarts(team->BallOwner(), previousMatchEventType, meFrame);
}

// With the executor gone, TakePostShoot returns false, so no further result is fetched.
void PlayerBallHandler::Clear() {
    transform = nullptr;
    actionExecutor = nullptr;
}

}
