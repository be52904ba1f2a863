/*
 * Passes each match key frame on to the team state, the athletes, their upper bodies, the ball and
 * finally the hub's event object, in that fixed order. It also starts timed routines that end a
 * shot or unfreeze the timeline later, and switches the animators and the HUD's finger gesture.
 * Slots, views and gestures that are not there are skipped, so most of these calls simply do
 * nothing while the scene is incomplete.
 */
#include "foundation/helpers/scene_helpers.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_ball_handler.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/manual/gesture/finger_test.h"
#include "match/manual/gesture/path_renderer.h"
#include "match/models/match_info_model.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/console.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::MatchUI;

namespace {

// Checks each link from the view down to the gesture, so callers need only one null test.
Ref<FingerTest> HudFingerTest() {
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    return ui && ui->fightMenuManager ? ui->fightMenuManager->fingerTest : nullptr;
}

}

void GameHub::HandleMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType) {
    if (meFrame.MatchEvent() == Entity::MatchEventType::NormalPlayOn) {
        TimeLine::GetInstance()->ResetMatchEventTime(meFrame.Time());
        if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
            director->HideDeadBallTimeCharacters();
    }
    // The team state takes the event before any executor does, so whatever the executors run for
    // this frame finds it up to date.
    TeamStateManager::GetInstance()->OnMatchEvent(meFrame.MatchEvent());
    for (int slot = 0; slot < SlotCount; ++slot)
        if (const Ref<PlayerActionExecutor> executor = playerActionExecutors[slot])
            Guarded("an athlete's key frame", [&] { executor->HandleMatchEvent(meFrame, previousMatchEventType); });
    // A separate loop, so every athlete's action executor has had the frame before the first upper
    // body gets it.
    for (int slot = 0; slot < SlotCount; ++slot)
        if (const Ref<PlayerUpperBodyExecutor> executor = playerUpperBodyExecutors[slot])
            Guarded("an upper body's key frame", [&] { executor->OnMatchEvent(meFrame, previousMatchEventType); });
    if (const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance())
        Guarded("the ball's key frame", [&] { ball->HandleMatchEvent(meFrame, previousMatchEventType); });
    gameEvent->OnMatchEvent(meFrame, previousMatchEventType);
}

// A frame that comes without a model, or for a match without quest conditions, is dropped.
void GameHub::HandleQuestConditionState(const ActionLayer::QuestConditionsFrame& frame) {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (model && model->HasQuestConditions())
        model->UpdateQuestConditionState(frame);
}

void GameHub::DelayShootEndEvent(BallShoot ballShoot, const Entity::PostShootAction& postShoot) {
    const float startTime = ballShoot.endTime + GameEvent::SHOOT_END_EVENT_DELAY;
    StartRoutine(TriggerShootEndEvent(Weak<GameHub>(this), startTime, ballShoot, postShoot));
}

// The shot and the follow-up are taken by value because the routine outlives the call that started
// it. The hub is held weakly, so a waiting routine does not keep it alive.
Routine GameHub::TriggerShootEndEvent(Weak<GameHub> hub, float startTime, BallShoot ballShoot,
                                      Entity::PostShootAction postShoot) {
    // Read once, before the wait: the event reports the mode the routine began in, even if
    // playback starts or ends meanwhile.
    const bool isPlayback = PlaybackCenter::GetInstance()->InPlaybackMode();
    // The timeline time runs on while the clock pauses, so a pause does not hold the end back.
    while (TimeLine::GetInstance()->TLTime() < startTime)
        co_yield nullptr;
    // The hub is locked only after the wait. If it has gone by then, the event is not sent.
    if (const Ref<GameHub> self = hub.Lock())
        self->gameEvent->OnShootBallFlyEnd(ballShoot, postShoot, isPlayback);
}

// Notes the match time at once, while the timeline is unfrozen only after t seconds.
void GameHub::SetSkipSignal(float t) {
    flipMatchBreakTime = TimeLine::GetInstance()->TLMatchTime();
    StartRoutine(delayResetMatchEnd(t));
}

Routine GameHub::delayResetMatchEnd(float t) {
    co_yield New<WaitForSeconds>(t);
    TimeLine::GetInstance()->TLUnfreeze();
}

void GameHub::SetAnimatorSpeeds(float speed) {
    for (int slot = 0; slot < SlotCount; ++slot)
        if (const Ref<Animator> animator = animators[slot])
            animator->speed = speed;
}

void GameHub::FreezeAll() {
    SetAnimatorSpeeds(0);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnShowMatchTips();
}

// Sets the speed to 1 whatever it was before the freeze; no earlier speed is remembered.
void GameHub::UnFreezeAll() {
    SetAnimatorSpeeds(1);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnHideMatchTips();
}

// A wrong id is logged by the lookup and then ignored here.
void GameHub::StartWaitSaveResult(int shooter) {
    const Ref<PlayerActionExecutor> executor = GetPlayerActionExecutor(shooter);
    if (executor && executor->ballHandler)
        executor->ballHandler->StartWaitSaveResult();
}

void GameHub::SetFingerTestActive(bool active) {
    if (const Ref<FingerTest> gesture = HudFingerTest())
        VantelGameObjectExtension::FastSetActive(gesture->sceneObject(), active);
}

void GameHub::FingerTestRemovePath() {
    const Ref<FingerTest> gesture = HudFingerTest();
    if (gesture && gesture->rawPath)
        gesture->rawPath->Reset();
}

}
