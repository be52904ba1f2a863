/*
 * Steps one athlete through its queue of action records and keeps the animator in line with them.
 * From Stop, an update fetches a record and starts it; while Running, updates read the animator's
 * progress, report ball touches to the executor and move on when the successor's start time comes.
 * ToNextAction is the shared way into a new record: it fetches, picks play or cross-fade against
 * the old action, then makes the new one current. Replays and resets overwrite the same state and
 * let the normal update carry on from there.
 */
#include "match/animation/players/player_state_handler.h"

#include "match/animation/animator/action_hash_map.h"
#include "match/animation/animator/match_animator.h"
#include "match/animation/players/action_buffer.h"
#include "match/animation/players/action_reads.h"
#include "match/animation/players/player_action_executor.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/models/constants/constants.h"

namespace qx {

using ActionReads::StartTime;
using Entity::ActionExtension;
using Entity::ActionType;

namespace {

// PeekNextAction leaves records of these two types in the queue.
bool IsManualChoice(const Entity::Action& action) {
    const ActionType type = ActionExtension::GetAthleteActionType(action);
    return type == ActionType::ManualOperate || type == ActionType::ManualDefenseOperate;
}

/// "Exactly 0" and "exactly 1" both mean no blend.
bool Blends(float transitionDuration) {
    return transitionDuration != 0 && transitionDuration != 1;
}

}

PlayerStateHandler::PlayerStateHandler(int id, Ref<MatchAnimator> matchAnimator,
                                       const Ref<PlayerActionExecutor>& actionExecutor)
    : id(id), matchAnimator(std::move(matchAnimator)), actionExecutor(actionExecutor),
      playbackCenter(PlaybackCenter::GetInstance()),
      actionBuffer(New<ActionBuffer>(DataProvider::playerActionQueue[id])),
      currentAction(ActionExtension::GetDefaultAction()), nextAction(ActionExtension::GetDefaultAction()),
      actionMap(ActionHashMap::GetInstance()) {}

// Asked afresh on each use rather than stored, and null when there is no match animator.
Ref<Engine::Animator> PlayerStateHandler::Animator() const {
    return matchAnimator ? matchAnimator->CurrAnimator() : nullptr;
}

void PlayerStateHandler::UpdateFunction() {
    if (status == ExecutionStatus::Stop) {
        // Status changes after the call, because InitCurrentAction reads Stop from it to tell the
        // executor that the action began from standstill.
        if (ToNextAction())
            status = ExecutionStatus::Running;
        return;
    }
    CheckActionRunningStatus();
}

bool PlayerStateHandler::ToNextAction() {
    Entity::Action next;
    if (!actionBuffer->TryGetNextAction(next, forceFetch))
        return false;
    // Cleared only once a record was obtained, so a forced fetch that finds nothing is repeated.
    forceFetch = false;
    // Must precede InitCurrentAction, which overwrites the currentAction that the transition
    // compares with.
    HandleActionTransition(next);
    InitCurrentAction(next);
    return true;
}

void PlayerStateHandler::HandleActionTransition(const Entity::Action& next) {
    // With no action before it there is nothing to blend from or to repeat.
    if (currentAction.NameHash() == 0) {
        PlayNextAction(next, false);
        return;
    }
    const Ref<Engine::Animator> animator = Animator();
    // The animator's flag tells whether the copy was used last. For the same state three times
    // running, the first plays the original, the second finds the flag unset and plays the copy,
    // and the third finds it set and returns to the original.
    const bool duplicate = currentAction.NameHash() == next.NameHash() &&
                           !(animator && animator->GetBool(std::string(Constants::ACDuplicateParameter)));
    // Hash 0 is sent to PlayNextAction whatever its duration, since that is where it is mapped to
    // the idle state.
    if (Blends(next.TransitionDuration()) && next.NameHash() != 0)
        CrossFadeToNextAction(next, duplicate);
    else
        PlayNextAction(next, duplicate);
}

void PlayerStateHandler::PlayNextAction(const Entity::Action& next, bool duplicate) {
    if (!matchAnimator)
        return;
    if (next.NameHash() == 0)
        matchAnimator->OnPlay(ActionHashMap::IDLE_NAMEHASH, -1, -Engine::Mathf::Infinity);
    else if (duplicate)
        matchAnimator->OnDupPlay(actionMap->GetDuplicateStateNameHashByOriginStateNameHash(next.NameHash()),
                                 next.NameHash());
    else
        matchAnimator->OnPlay(next.NameHash(), -1, -Engine::Mathf::Infinity);
    // Written after non-duplicates too; a stale true would make the next repeat choose the
    // original again.
    if (const Ref<Engine::Animator> animator = Animator())
        animator->SetBool(std::string(Constants::ACDuplicateParameter), duplicate);
}

void PlayerStateHandler::CrossFadeToNextAction(const Entity::Action& next, bool duplicate) {
    if (!matchAnimator)
        return;
    // The copy's hash and the original's are both passed, as in PlayNextAction.
    if (duplicate)
        matchAnimator->OnDupCrossFadeInFixedTime(
            actionMap->GetDuplicateStateNameHashByOriginStateNameHash(next.NameHash()), next.NameHash(),
            next.TransitionDuration(), 0, 0);
    else
        matchAnimator->OnCrossFadeInFixedTime(next.NameHash(), next.TransitionDuration(), 0, 0);
    if (const Ref<Engine::Animator> animator = Animator())
        animator->SetBool(std::string(Constants::ACDuplicateParameter), duplicate);
}

void PlayerStateHandler::InitCurrentAction(const Entity::Action& next) {
    // Everything is updated before the executor is told, so a listener that reads CurrentAction or
    // the progress flags sees the new action.
    const bool startFromStop = status == ExecutionStatus::Stop;
    currentAction = next;
    if (const Ref<PlaybackCenter> replays = playbackCenter; replays->InRecordMode())
        replays->RecordAction(id, next);
    isNextActionReady = hasPassedFTB = hasPassedLTB = hasDoneTransition = false;
    if (const Ref<PlayerActionExecutor> executor = actionExecutor.Lock())
        executor->NotifyNewActionStart(startFromStop);
}

// Hash 0 names no state to wait for, so it accepts whatever the animator is in.
bool PlayerStateHandler::IsEnteredState(const Engine::AnimatorStateInfo& info) const {
    const int hash = currentAction.NameHash();
    if (hash == 0 || info.fullPathHash == hash)
        return true;
    // Only a state with a copy can be in it; asking for another's copy would log.
    return actionMap->IsKnownState(hash) &&
           info.fullPathHash == actionMap->GetDuplicateStateNameHashByOriginStateNameHash(hash);
}

void PlayerStateHandler::CheckActionRunningStatus() {
    const Ref<Engine::Animator> animator = Animator();
    if (!animator || animator->layerCount() == 0)
        return;
    // During a transition the current state is still the outgoing action; the one being entered is
    // the next state.
    const Engine::AnimatorStateInfo info =
        animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0) : animator->GetCurrentAnimatorStateInfo(0);
    // Until the animator has arrived, its progress belongs to another action. Taking a leftover
    // 0.95 as the new action's time would report its touches at once.
    if (!IsEnteredState(info))
        return;
    normalizedTime = info.normalizedTime;
    // Touches come before the transition check, so that they are reported while their action is
    // still current.
    if (currentAction.IsWithBallAction())
        CheckTouchBallDuringRunning();
    CheckTransitionDuringRunning();
}

void PlayerStateHandler::CheckTouchBallDuringRunning() {
    const Ref<PlayerActionExecutor> executor = actionExecutor.Lock();
    // The flag is set before the notification and limits it to one per action. If both touches are
    // passed in one update, the first is still reported ahead of the last.
    if (!hasPassedFTB && normalizedTime >= ActionReads::FirstOffset(currentAction).NormalizedTime()) {
        hasPassedFTB = true;
        if (executor)
            executor->NotifyFirstTouchBall();
    }
    if (hasPassedLTB)
        return;
    // A shot's last touch follows the match clock instead of the animation: started at 40.0 with
    // an offset of 0.6, it is due at 40.6 whatever the animator shows.
    const bool reached = ActionExtension::GetAthleteActionType(currentAction) == ActionType::Shoot
                             ? TimeLine::GetInstance()->TLTime() >=
                                   StartTime(currentAction) + ActionReads::LastOffset(currentAction).DeltaTime()
                             : normalizedTime >= ActionReads::LastOffset(currentAction).NormalizedTime();
    if (reached) {
        hasPassedLTB = true;
        if (executor)
            executor->NotifyLastTouchBall();
    }
}

// A found successor is remembered until InitCurrentAction or StartPlayback clears the flag, so
// later calls return without searching.
bool PlayerStateHandler::PeekNextAction() {
    if (isNextActionReady)
        return true;
    for (;;) {
        Entity::Action next;
        isNextActionReady = actionBuffer->TryPeekNextAction(next);
        if (!isNextActionReady)
            return false;
        nextAction = next;
        // nextAction already holds the manual record here, though it is not reported as ready.
        if (IsManualChoice(next)) {
            isNextActionReady = false;
            return false;
        }
        // The successor must start strictly later. With the current action started at 12.0,
        // records at 11.5 and 12.0 are taken off and dropped, and one at 12.4 is kept.
        if (StartTime(currentAction) < StartTime(next))
            return true;
        isNextActionReady = false;
        if (!actionBuffer->TryGetNextAction(next, false))
            return false;
    }
}

void PlayerStateHandler::CheckTransitionDuringRunning() {
    if (!PeekNextAction() || hasDoneTransition)
        return;
    if (TimeLine::GetInstance()->TLTime() < StartTime(nextAction))
        return;
    // The successor's start can come before the last touch was seen. It is reported now, while the
    // old action is current, because the ball handler launches shots and ends dribbles on that
    // notice.
    if (currentAction.IsWithBallAction() && !hasPassedLTB) {
        hasPassedLTB = true;
        if (const Ref<PlayerActionExecutor> executor = actionExecutor.Lock())
            executor->NotifyLastTouchBall();
    }
    // Set before the fetch because a successful ToNextAction clears it again for the new action.
    hasDoneTransition = true;
    ToNextAction();
}

bool PlayerStateHandler::TryPeekNextCatchBallAction(Entity::Action& act) {
    // A current with-ball action is returned even when its touches have already passed.
    if (currentAction.IsWithBallAction()) {
        act = currentAction;
        return true;
    }
    return actionBuffer->TryPeekNextCatchBallAction(act);
}

bool PlayerStateHandler::TryPeekActionAtTime(float time, Entity::Action& act) {
    return actionBuffer->TryPeekActionByStartTime(time, act);
}

bool PlayerStateHandler::TryForcePeek(Entity::Action& act) {
    return actionBuffer->ForcePeek(act);
}

bool PlayerStateHandler::TryPeekNormalPlayOn(Entity::Action& act) {
    return actionBuffer->PeekNormalPlayOnAction(act);
}

// PlayerBallHandler calls this repeatedly while a shot or save result is outstanding.
bool PlayerStateHandler::TryGetPostShoot(Entity::Action& act) {
    return actionBuffer->TryGetPostShootFromQueueByForce(act);
}

void PlayerStateHandler::StartPlayback(const Entity::Action& recordedAction, float recordedNormalizedTime,
                                       const List<Entity::Action>& actions) {
    // A cut-scene may have swapped the controller; the replay plays the match's.
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<Engine::Animator> animator = Animator();
    if (hub && animator && hub->playerAnimatorController &&
        animator->runtimeAnimatorController() != hub->playerAnimatorController)
        animator->runtimeAnimatorController(hub->playerAnimatorController);
    currentAction = recordedAction;
    if (matchAnimator)
        matchAnimator->OnPlay(recordedAction.NameHash(), 0, recordedNormalizedTime);
    // Running keeps the next update from fetching a record over the one just resumed.
    status = ExecutionStatus::Running;
    normalizedTime = recordedNormalizedTime;
    forceFetch = isNextActionReady = hasDoneTransition = false;
    hasPassedFTB = hasPassedLTB = false;
    if (recordedAction.IsWithBallAction()) {
        // Touches before the entry point count as done and are not reported again. Resuming at 0.5
        // with touches at 0.3 and 0.7 leaves only the last one to come; a touch at exactly 0.5 is
        // still reported.
        hasPassedFTB = ActionReads::FirstOffset(recordedAction).NormalizedTime() < recordedNormalizedTime;
        hasPassedLTB = ActionReads::LastOffset(recordedAction).NormalizedTime() < recordedNormalizedTime;
    }
    actionBuffer->StartPlayback(actions);
}

// Only the buffer leaves playback; the current action and status stay until something else changes
// them, such as DoReset.
void PlayerStateHandler::StopPlayback() {
    actionBuffer->StopPlayback();
}

void PlayerStateHandler::DoReset() {
    if (const Ref<Engine::Animator> animator = Animator()) {
        // Rebinding resets the animator, so idle is played after it.
        animator->Rebind();
        if (matchAnimator)
            matchAnimator->OnPlay(ActionHashMap::IDLE_NAMEHASH, -1, -Engine::Mathf::Infinity);
    }
    // currentAction is kept, so the first record after the reset is still compared with it in
    // HandleActionTransition.
    status = ExecutionStatus::Stop;
    forceFetch = true;
}

// Actions go on playing, since the places that notify the executor check that it can still be
// locked.
void PlayerStateHandler::Clear() {
    actionExecutor = nullptr;
}

}
