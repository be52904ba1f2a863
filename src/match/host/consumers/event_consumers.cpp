/*
 * Moves due records from the simulation's queues to the match interface, the hub and the team
 * state, once per scheduler update. An update reads the match time, takes records whose time has
 * come, and passes them to whichever receiver exists at that moment. Athlete records are drained
 * until the head is not due, while the other consumers take at most one record per queue and call.
 * Taking comes before the receiver is used, so a due record with no receiver is gone and is not
 * offered again.
 */
#include "match/animation/team/team_state_manager.h"
#include "match/host/clock/time_line.h"
#include "match/host/consumers/record_consumers.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"

namespace qx {

using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;

namespace {

/// Takes the head of the queue when it is due at `time`.
template <class Record>
std::optional<Record> TakeDue(const ConcurrentQueue<Record>& queue, float time) {
    // The head is read first and removed only when due, which leaves a future record in place.
    // Peek and dequeue are two steps, so this relies on one consumer per queue: another one in
    // between could make the dequeue remove a different record than the one returned.
    std::optional<Record> head = queue.TryPeek();
    // With the time at 12.0, a head at 12.0 is taken and one at 12.1 stays.
    if (!head || head->Time() > time)
        return std::nullopt;
    queue.TryDequeue();
    return head;
}

/// The match time of this frame, when the clock runs or a replay plays.
std::optional<float> DuringTime() {
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    // Without a time the callers leave their queues alone, so records wait and are not lost. A
    // consumer that takes one per call then needs three updates to work off three overdue records.
    if (!clock->IsDuring())
        return std::nullopt;
    return clock->TLMatchTime();
}

}

Ref<QuestConditionsFrameConsumer> QuestConditionsFrameConsumer::GetInstance() {
    return ProcessSingleton<QuestConditionsFrameConsumer>::Get();
}

void QuestConditionsFrameConsumer::UpdateFunction() {
    CheckQuestConditionsFrameEvent(TimeLine::GetInstance()->TLMatchTime());
}

void QuestConditionsFrameConsumer::CheckQuestConditionsFrameEvent(float time) {
    // Written out instead of calling TakeDue because Time is a data member of this record, while
    // TakeDue calls Time() as a method.
    const std::optional<ActionLayer::QuestConditionsFrame> head = questConditionsFrameQueue.TryPeek();
    if (!head || head->Time > time)
        return;
    questConditionsFrameQueue.TryDequeue();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->HandleQuestConditionState(*head);
}

Ref<CoachSkillEventConsumer> CoachSkillEventConsumer::GetInstance() {
    return ProcessSingleton<CoachSkillEventConsumer>::Get();
}

void CoachSkillEventConsumer::UpdateFunction() {
    if (const std::optional<float> time = DuringTime())
        CheckTeamKeyEvent(*time);
}

void CoachSkillEventConsumer::CheckTeamKeyEvent(float time) {
    // Each side has its own queue, so a head that is not yet due on one side does not delay the
    // other.
    CheckQueue(playerCoachSkillFrameQueue, time, true);
    CheckQueue(opponentCoachSkillFrameQueue, time, false);
}

void CoachSkillEventConsumer::CheckQueue(const ConcurrentQueue<Entity::CoachSkillFrame>& queue, float time,
                                         bool isPlayer) {
    // Skips the lookup of the interface in the common case of an empty queue.
    if (queue.Count() == 0)
        return;
    const std::optional<Entity::CoachSkillFrame> frame = TakeDue(queue, time);
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (!frame || !ui)
        return;
    if (isPlayer)
        ui->OnPlayerCoachSkillCast(*frame);
    else
        ui->OnOpponentCoachSkillCast(*frame);
}

Ref<TeamEventConsumer> TeamEventConsumer::GetInstance() {
    return ProcessSingleton<TeamEventConsumer>::Get();
}

void TeamEventConsumer::UpdateFunction() {
    if (const std::optional<float> time = DuringTime())
        CheckTeamKeyEvent(*time);
}

void TeamEventConsumer::CheckTeamKeyEvent(float time) {
    CheckQueue(playerTeamFrameQueue, time, true);
    CheckQueue(opponentTeamFrameQueue, time, false);
}

void TeamEventConsumer::CheckQueue(const ConcurrentQueue<Entity::TeamFrame>& queue, float time, bool isPlayer) {
    if (queue.Count() == 0)
        return;
    const std::optional<Entity::TeamFrame> frame = TakeDue(queue, time);
    // The frame has already left the queue here, so opponent frames and other player frames are
    // dropped by doing nothing.
    if (frame && isPlayer && frame->IsManualOperateEnded())
        TeamStateManager::GetInstance()->InManualOperateView(false);
}

Ref<AthleteEventConsumer> AthleteEventConsumer::GetInstance() {
    return ProcessSingleton<AthleteEventConsumer>::Get();
}

void AthleteEventConsumer::UpdateFunction() {
    // One reading of the time serves all four checks, so every kind of record is measured against
    // the same moment.
    const std::optional<float> time = DuringTime();
    if (!time)
        return;
    CheckAthleteBuffEvent(*time);
    CheckAthleteEffectEvent(*time);
    CheckAthleteSkillEvent(*time);
    CheckDeployedEvent(*time);
}

void AthleteEventConsumer::CheckAthleteBuffEvent(float time) {
    // The loop ends at the first head that is not due: with records at 1.0, 1.5 and 2.2 and a time
    // of 2.0, two are delivered and the third stays.
    while (const std::optional<Entity::AthleteBuff> buff = TakeDue(athleteBuffQueue, time))
        if (const Ref<MatchUI> ui = MatchUI::GetInstance())
            ui->OnAthleteBuff(*buff);
}

void AthleteEventConsumer::CheckAthleteEffectEvent(float time) {
    while (const std::optional<Entity::AthleteEffect> effect = TakeDue(athleteEffectQueue, time))
        if (const Ref<MatchUI> ui = MatchUI::GetInstance())
            ui->OnAthleteEffect(*effect);
}

void AthleteEventConsumer::CheckAthleteSkillEvent(float time) {
    // A skill has two receivers, the interface and then the hub's game event, and a missing one
    // does not stop the other.
    while (const std::optional<Entity::AthleteSkill> skill = TakeDue(athleteSkillQueue, time)) {
        if (const Ref<MatchUI> ui = MatchUI::GetInstance())
            ui->OnAthleteSkill(*skill);
        if (const Ref<GameHub> hub = GameHub::GetInstance())
            hub->gameEvent->OnAthleteSkill(*skill);
    }
}

void AthleteEventConsumer::CheckDeployedEvent(float time) {
    // Only the arrival of the record matters, so its content is not passed on.
    while (TakeDue(deployedEventQueue, time))
        if (const Ref<MatchUI> ui = MatchUI::GetInstance())
            ui->OnDeployed();
}

Ref<MatchNoticeConsumer> MatchNoticeConsumer::GetInstance() {
    return ProcessSingleton<MatchNoticeConsumer>::Get();
}

void MatchNoticeConsumer::UpdateFunction() {
    if (const std::optional<float> time = DuringTime())
        CheckQueue(noticeQueue, *time);
}

void MatchNoticeConsumer::CheckQueue(const ConcurrentQueue<Entity::MatchNotice>& queue, float time) {
    if (queue.Count() == 0)
        return;
    const std::optional<Entity::MatchNotice> notice = TakeDue(queue, time);
    if (!notice || !notice->IsResetMatch())
        return;
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->ResetMatch(*notice);
}

}
