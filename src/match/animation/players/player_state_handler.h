#pragma once

#include "match/host/behavior_scheduler.h"
#include "match_records.h"
#include "platform/engine/animator/animator.h"

namespace qx {

namespace Entity = CoreGame::Entity;

class ActionBuffer;
class ActionHashMap;
class MatchAnimator;
class PlaybackCenter;
class PlayerActionExecutor;

/// Plays one athlete's action records on its animator: each starts when the clock reaches its start time, and its
/// start and ball touches are reported to the executor. A state that follows itself plays its "_d" copy every other
/// time, so that the animator really restarts it. Main thread only.
class REFLECT PlayerStateHandler final : public Object, public IBehaviorScheduler {
public:
    enum class ExecutionStatus { Stop, Running };

    PlayerStateHandler(int id, Ref<MatchAnimator> matchAnimator, const Ref<PlayerActionExecutor>& actionExecutor);

    /// Stopped, it starts the head record at once; running, it follows the animator and the clock.
    void UpdateFunction() override;
    void LateUpdateFunction() override {}

    /// The action the athlete is playing.
    PROPERTY Entity::Action CurrentAction() const { return currentAction; }
    /// The action found to follow it.
    PROPERTY Entity::Action NextAction() const { return nextAction; }
    PROPERTY Ref<ActionBuffer> GetActionBuffer() const { return actionBuffer; }
    /// The on-field slot.
    PROPERTY int Id() const { return id; }
    PROPERTY ExecutionStatus Status() const { return status; }
    PROPERTY float NormalizedTime() const { return normalizedTime; }

    /// Takes the head record and starts it.
    bool ToNextAction();
    /// Plays or cross-fades into the record, against the one still current.
    void HandleActionTransition(const Entity::Action& next);
    void InitCurrentAction(const Entity::Action& next);
    void PlayNextAction(const Entity::Action& next, bool duplicate);
    void CrossFadeToNextAction(const Entity::Action& next, bool duplicate);
    void CheckActionRunningStatus();
    void CheckTouchBallDuringRunning();
    void CheckTransitionDuringRunning();
    /// Finds the successor, dropping stale records. A manual operation or a defence choice at the head holds the
    /// search until the manual-action executor has taken it.
    bool PeekNextAction();

    /// The current record when it has the ball, else the buffer's next with the ball.
    bool TryPeekNextCatchBallAction(OUT Entity::Action& act);
    bool TryPeekActionAtTime(float time, OUT Entity::Action& act);
    bool TryForcePeek(OUT Entity::Action& act);
    /// The record with which the athlete resumes at the coming normal play on (ActionBuffer::PeekNormalPlayOnAction).
    bool TryPeekNormalPlayOn(OUT Entity::Action& act);
    bool TryGetPostShoot(OUT Entity::Action& act);

    /// A replay: the recorded action resumes at its normalised time, and the recorded actions follow it.
    void StartPlayback(const Entity::Action& recordedAction, float recordedNormalizedTime,
                       const List<Entity::Action>& actions);
    void StopPlayback();
    /// The animator rebinds and idles, and the next step takes the head record whatever holds it.
    void DoReset();
    /// Notifications stop.
    void Clear();

private:
    Ref<Engine::Animator> Animator() const;
    bool IsEnteredState(const Engine::AnimatorStateInfo& info) const;

    int id;
    Ref<MatchAnimator> matchAnimator;
    Weak<PlayerActionExecutor> actionExecutor;
    /// The replay centre of the process, taken at construction.
    Ref<PlaybackCenter> playbackCenter;
    Ref<ActionBuffer> actionBuffer;
    Entity::Action currentAction;
    Entity::Action nextAction;
    ExecutionStatus status = ExecutionStatus::Stop;
    float normalizedTime = 0;
    bool forceFetch = false;
    bool isNextActionReady = false;
    bool hasPassedFTB = false;
    bool hasPassedLTB = false;
    bool hasDoneTransition = false;
    Ref<ActionHashMap> actionMap;
};

}
