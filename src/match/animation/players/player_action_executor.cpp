/*
 * Connects one athlete's action records with the handlers that move him, the ball, his limbs and
 * his upper body. Start builds the handlers, UpdateFunction steps them, and the Notify methods
 * pass on each new action and touch. HandleMatchEvent sets the athlete to the record that begins
 * at normal play on. takeOver is the shared switch: while a dead-ball scene holds it,
 * UpdateFunction does nothing, so the queued records wait. Playback feeds the same handlers from
 * recorded data.
 */
#include "match/animation/players/player_action_executor.h"

#include "match/cutscenes/director/dead_ball_time_manager.h"

#include "match/animation/animator/match_animator.h"
#include "match/animation/players/action_reads.h"
#include "match/animation/players/player_ball_handler.h"
#include "match/animation/players/player_limb_ik_handler.h"
#include "match/animation/players/player_state_handler.h"
#include "match/animation/players/player_transform_handler.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/manual/choice/manual_action_executor.h"

namespace qx {

using Entity::ActionExtension;
using Entity::ActionType;
using Entity::MatchEventType;

void PlayerActionExecutor::Start() {
    const Ref<PlayerActionExecutor> self(this);
    // The slot comes first, because the registration and most of the handlers below are built with
    // it.
    id = GameHub::GetPlayerIdByName(sceneObject()->name());
    matchAnimator = GetComponent<MatchAnimator>();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->RegisterPlayer(id, transform(), matchAnimator ? matchAnimator->CurrAnimator() : nullptr, self);
    dummy_root = transform()->Find("Dummy_Original");
    bone_ball = transform()->Find("Bone_ball");
    // The ball handler takes dummy_root, so the lookup of the model's root has to come before it.
    ballHandler = New<PlayerBallHandler>(id, transform(), dummy_root, self);
    stateHandler = New<PlayerStateHandler>(id, matchAnimator, self);
    transformHandler = New<PlayerTransformHandler>(id, transform());
    limbIKHandler = New<PlayerLimbIKHandler>(matchAnimator);
    ubExecutor = GetComponent<PlayerUpperBodyExecutor>();
    // The manual executor works with the state handler's action buffer, so the state handler must
    // exist by now.
    manualActionExecutor = New<ManualActionExecutor>(id, transform(), self, stateHandler->GetActionBuffer());
    takeOver = TakeOverBy::None;
    isGoalKeeper = GameHub::IsGoalKeeper(id);
}

void PlayerActionExecutor::OnDestroy() {
    // The ball and state handlers were built with a reference to this executor. Each handler is
    // cleared while it is still held and released only afterwards.
    if (ballHandler)
        ballHandler->Clear();
    if (stateHandler)
        stateHandler->Clear();
    if (transformHandler)
        transformHandler->Clear();
    ballHandler = nullptr;
    stateHandler = nullptr;
    transformHandler = nullptr;
    manualActionExecutor = nullptr;
}

void PlayerActionExecutor::UpdateFunction() {
    // Nothing is consumed during a takeover, so the records stay in place until the athlete is
    // given back.
    if (takeOver != TakeOverBy::None)
        return;
    if (manualActionExecutor)
        manualActionExecutor->UpdateFunction();
    if (ballHandler)
        ballHandler->UpdateFunction();
    if (transformHandler)
        transformHandler->UpdateFunction();
    // The state handler comes last, so the ball and movement steps of this frame are done before
    // it moves on.
    if (stateHandler)
        stateHandler->UpdateFunction();
}

void PlayerActionExecutor::LateUpdateFunction() {}

void PlayerActionExecutor::OnAnimatorIK(int) {
    // This pass does not look at takeOver, so the limb handler is called during a dead-ball scene
    // too.
    if (limbIKHandler)
        limbIKHandler->OnAnimatorIK();
}

void PlayerActionExecutor::NotifyNewActionStart(bool) {
    if (!stateHandler)
        return;
    // The action is read once, so every receiver below is told about the same record.
    const Entity::Action current = stateHandler->CurrentAction();
    if (transformHandler)
        transformHandler->OnNewActionStart(current, false);
    if (current.IsWithBallAction()) {
        if (ActionExtension::GetAthleteActionType(current) == ActionType::Save && limbIKHandler)
            limbIKHandler->OnNewSaveActionStart(current);
        if (ballHandler)
            ballHandler->OnNewWithBallActionStart(current);
        // The team state hears of the action before the upper body does, because head look plans
        // read the current catcher and the pass direction from it.
        TeamStateManager::GetInstance()->OnWithBallActionStart(id, current);
        if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
            director->OnWithBallActionStart(id, current);
    }
    if (ubExecutor)
        ubExecutor->OnNewActionStart(current);
    // The event goes out last, when the athlete's own handlers already know the new action.
    if (const Ref<GameHub> hub = GameHub::GetInstance(); hub && hub->gameEvent)
        hub->gameEvent->OnPlayerActionStart(id, current);
}

void PlayerActionExecutor::NotifyFirstTouchBall() {
    if (ballHandler && stateHandler)
        ballHandler->OnFirstTouchBall(stateHandler->CurrentAction());
    if (ubExecutor)
        ubExecutor->OnFirstTouchBall();
    // The frame rotation lerp is off from the first touch to the last, and NotifyLastTouchBall
    // turns it on again.
    if (transformHandler)
        transformHandler->doFrameRotationLerp = false;
}

void PlayerActionExecutor::NotifyLastTouchBall() {
    if (ballHandler && stateHandler)
        ballHandler->OnLastTouchBall(stateHandler->CurrentAction());
    if (ubExecutor)
        ubExecutor->OnLastTouchBall();
    if (transformHandler)
        transformHandler->doFrameRotationLerp = true;
}

void PlayerActionExecutor::HandleMatchEvent(const Entity::MatchKeyFrame& meFrame,
                                            MatchEventType previousMatchEventType) {
    Entity::Action reset;
    // The reset needs an action found for the event's time. Without one the handlers keep their
    // state and a dead-ball takeover stays in force.
    if (meFrame.MatchEvent() == MatchEventType::NormalPlayOn && stateHandler &&
        stateHandler->TryPeekActionAtTime(meFrame.Time(), reset)) {
        // True when play resumes from a stoppage. A first event, a kick-off in preparation,
        // running play and a finished game do not count, and then the goalkeeper's action is not
        // reported to the team state.
        const bool keeperDecides = previousMatchEventType != MatchEventType::Invalid &&
                                   previousMatchEventType != MatchEventType::PrepareToKickOff &&
                                   previousMatchEventType != MatchEventType::NormalPlayOn &&
                                   previousMatchEventType != MatchEventType::GameOver;
        if (isGoalKeeper && keeperDecides)
            TeamStateManager::GetInstance()->GoalkeeperOnKickOff(id, reset);
        takeOver = TakeOverBy::None;
        // The handlers take their new state from the copy in reset, which was peeked before the
        // state handler's own reset.
        stateHandler->DoReset();
        if (transformHandler)
            transformHandler->DoReset(ActionReads::StartFrame(reset));
        if (ballHandler)
            ballHandler->DoReset(reset, previousMatchEventType, meFrame);
    }
    // Runs for every event and after any reset, so the movement handler gets the event in its new
    // state.
    if (transformHandler)
        transformHandler->OnMatchEvent(meFrame);
}

void PlayerActionExecutor::DeadBallTimeInterrupt() {
    // Only the switch is set here. StopTakeOverByOthers, a normal play on with a matching action,
    // or the start of a playback releases it.
    takeOver = TakeOverBy::DeadBallTime;
}

void PlayerActionExecutor::StopTakeOverByOthers() {
    takeOver = TakeOverBy::None;
}

// While a dead-ball scene holds the athlete, the records of the stoppage stay unplayed in front of the one with which
// it resumes; these questions are about that one, which the normal play on will skip to.
bool PlayerActionExecutor::IsBallHandlerOnNormalPlayOn() {
    Entity::Action next;
    // The peek has to come first, since it fills the record that the other two conditions read.
    return stateHandler && stateHandler->TryPeekNormalPlayOn(next) && next.IsStartOnNormalPlayOn() &&
           next.IsWithBallAction();
}

Engine::Vector3 PlayerActionExecutor::PeekResetPositionOnNormalPlayOn() {
    Entity::Action next;
    if (!stateHandler || !stateHandler->TryPeekNormalPlayOn(next))
        return {};
    return Entity::EntityExtensions::GetPosition(ActionReads::StartFrame(next));
}

Engine::Vector3 PlayerActionExecutor::PeekBallResetPositionOnNormalPlayOn() {
    Entity::Action next;
    // An action that never touches the ball has no first ball offset and gives zero, as does
    // having no action at all.
    if (!stateHandler || !stateHandler->TryPeekNormalPlayOn(next) || !next.FirstBallOffset())
        return {};
    return ActionExtension::GetFirstBallPosition(next);
}

Entity::Action PlayerActionExecutor::PeekNextAction() {
    Entity::Action next;
    // The default action replaces a failed peek, so the caller always gets a record that it can
    // query.
    if (stateHandler && stateHandler->TryForcePeek(next))
        return next;
    return ActionExtension::GetDefaultAction();
}

void PlayerActionExecutor::StartPlayback(const Entity::Action& currentAction, float normalizedTime,
                                         const List<Entity::Action>& actionQueue,
                                         const List<Entity::Frame>& frameQueue) {
    // A takeover left from live play would make UpdateFunction skip the handlers, and the replay
    // would stand still.
    takeOver = TakeOverBy::None;
    if (stateHandler)
        stateHandler->StartPlayback(currentAction, normalizedTime, actionQueue);
    // Movement is replayed from its own list of frames, apart from the actions that the state
    // handler gets.
    if (transformHandler)
        transformHandler->StartPlayback(frameQueue);
    if (ubExecutor)
        ubExecutor->OnPlaybackStarts();
}

void PlayerActionExecutor::StopPlayback() {
    if (stateHandler)
        stateHandler->StopPlayback();
    if (transformHandler)
        transformHandler->StopPlayback();
    // The upper body is told at both ends of a replay; at this end the head look controller
    // forgets its registered manual passes.
    if (ubExecutor)
        ubExecutor->OnPlaybackEnds();
}

}
