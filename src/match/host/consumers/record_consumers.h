#pragma once

#include "match/host/behavior_scheduler.h"
#include "match/host/bridge/data_provider.h"

namespace qx {

/// The consumers take the simulation's event records off the bridge's queues once the match clock's match time has
/// reached their time, and hand them to the presentation. A record is due when its time is at most the match time;
/// a head that is not due holds back the queue behind it. Each is one object for the whole process, made on first
/// use; the scheduler drives them on the main thread. None allocates in its frame step.

/// Key frames, at most one a frame and only while the clock runs. A key frame no later than the last one accepted is
/// dropped, unless it is GameOver. NormalPlayOn goes to the dead-ball director, every other one to the hub. A key frame
/// that is wrong in itself (stale, of an unknown event, with a line-up that does not fit the match, a game over before
/// the kick-off) is said once for each kind of fault, and then handled as any other.
class REFLECT MatchEventConsumer final : public Object, public IBehaviorScheduler {
public:
    MatchEventConsumer();
    static Ref<MatchEventConsumer> GetInstance();

    void UpdateFunction() override;
    void LateUpdateFunction() override {}
    void CheckMatchKeyEvent(float time);
    /// Forgets the earlier events: both previous types become the match's initial one, and the last time -1.
    void Reset();

    Entity::MatchEventType PreviousMatchEventType() const { return previousMatchEventType; }
    Entity::MatchEventType PrevPreviousMatchEventType() const { return prevPreviousMatchEventType; }
    float LastMatchEventTime() const { return lastMatchEventTime; }

private:
    ConcurrentQueue<Entity::MatchKeyFrame> frameQueue;
    Entity::MatchEventType previousMatchEventType = Entity::MatchEventType();
    Entity::MatchEventType prevPreviousMatchEventType = Entity::MatchEventType();
    float lastMatchEventTime = -1;
    /// Whether a key frame of play (anything but the preparation before the kick-off) was accepted since the reset.
    HIDDEN bool hasKickedOff = false;
};

/// Quest-condition frames, one a frame, in every state of the clock.
class REFLECT QuestConditionsFrameConsumer final : public Object, public IBehaviorScheduler {
public:
    static Ref<QuestConditionsFrameConsumer> GetInstance();
    void UpdateFunction() override;
    void LateUpdateFunction() override {}
    void CheckQuestConditionsFrameEvent(float time);

private:
    ConcurrentQueue<ActionLayer::QuestConditionsFrame> questConditionsFrameQueue =
        DataProvider::questConditionsFrameQueue;
};

/// Coach skills of either side, one a frame from each queue, while the clock runs or a replay plays.
class REFLECT CoachSkillEventConsumer final : public Object, public IBehaviorScheduler {
public:
    static Ref<CoachSkillEventConsumer> GetInstance();
    void UpdateFunction() override;
    void LateUpdateFunction() override {}
    /// Both queues, whatever the clock does.
    void CheckTeamKeyEvent(float time);
    void CheckQueue(const ConcurrentQueue<Entity::CoachSkillFrame>& queue, float time, bool isPlayer);
    void Reset() {}

private:
    ConcurrentQueue<Entity::CoachSkillFrame> playerCoachSkillFrameQueue = DataProvider::playerCoachSkillFrameQueue;
    ConcurrentQueue<Entity::CoachSkillFrame> opponentCoachSkillFrameQueue = DataProvider::opponentCoachSkillFrameQueue;
};

/// Team frames, one a frame from each queue, while the clock runs or a replay plays. The user's frame that ends a
/// manual operation closes the team's manual-operation view; everything else is dropped.
class REFLECT TeamEventConsumer final : public Object, public IBehaviorScheduler {
public:
    static Ref<TeamEventConsumer> GetInstance();
    void UpdateFunction() override;
    void LateUpdateFunction() override {}
    void CheckTeamKeyEvent(float time);
    void CheckQueue(const ConcurrentQueue<Entity::TeamFrame>& queue, float time, bool isPlayer);
    void Reset() {}

private:
    ConcurrentQueue<Entity::TeamFrame> playerTeamFrameQueue = DataProvider::playerTeamFrameQueue;
    ConcurrentQueue<Entity::TeamFrame> opponentTeamFrameQueue = DataProvider::opponentTeamFrameQueue;
};

/// Every due buff, then effect, then skill, then deployment, while the clock runs or a replay plays.
class REFLECT AthleteEventConsumer final : public Object, public IBehaviorScheduler {
public:
    static Ref<AthleteEventConsumer> GetInstance();
    void UpdateFunction() override;
    void LateUpdateFunction() override {}
    void CheckAthleteBuffEvent(float time);
    void CheckAthleteEffectEvent(float time);
    void CheckAthleteSkillEvent(float time);
    void CheckDeployedEvent(float time);
    void Reset() {}

private:
    ConcurrentQueue<Entity::AthleteBuff> athleteBuffQueue = DataProvider::athleteBuffQueue;
    ConcurrentQueue<Entity::AthleteEffect> athleteEffectQueue = DataProvider::athleteEffectQueue;
    ConcurrentQueue<Entity::AthleteSkill> athleteSkillQueue = DataProvider::athleteSkillQueue;
    ConcurrentQueue<Entity::DeployedEvent> deployedEventQueue = DataProvider::deployedEventQueue;
    /// Bound and never read: debug records are not shown.
    ConcurrentQueue<Entity::DebugInfo> debugInfoQueue = DataProvider::debugInfoQueue;
};

/// Notices, one a frame, while the clock runs or a replay plays: one that resets the match goes to the interface
/// root, the others are dropped.
class REFLECT MatchNoticeConsumer final : public Object, public IBehaviorScheduler {
public:
    static Ref<MatchNoticeConsumer> GetInstance();
    void UpdateFunction() override;
    void LateUpdateFunction() override {}
    void CheckQueue(const ConcurrentQueue<Entity::MatchNotice>& queue, float time);
    void Reset() {}

private:
    ConcurrentQueue<Entity::MatchNotice> noticeQueue = DataProvider::matchNoticeQueue;
};

}
