/*
 * Watches the next action queued for one athlete and, when that is a manual choice, takes it out
 * of the buffer shortly before the current action's last touch and opens the choice. Opening
 * writes the athlete into a shared processor, raises the hub's touch flag and fires an event.
 * Later frames drop the athlete's own open mark once the touch flag is down, and after that the
 * team's mark. The same frame step hands the result of a defence choice to the HUD and the camera.
 */
#include "match/manual/choice/manual_action_executor.h"

#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/players/action_buffer.h"
#include "match/animation/players/action_reads.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_state_handler.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/hud/fight_menu_manager.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/models/match_info_model.h"

namespace qx {

using CoreGame::UI::Views::FightMenuManager;
using Entity::ActionExtension;
using Entity::ActionType;

namespace {

// In seconds of match time: a last touch at 12.4 opens the choice from 12.3 on.
constexpr float choiceLead = 0.1f;

Ref<GameEvent> Events() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->gameEvent : nullptr;
}

/// An action without a touch (a run, or none yet) counts its touch at its start.
float TouchTime(const Entity::Action& action, bool last) {
    const auto offset = last ? action.LastBallOffset() : action.FirstBallOffset();
    // An action that starts at 10 with its touch 0.8 later gives 10.8.
    return ActionReads::StartTime(action) + (offset ? offset->DeltaTime() : 0);
}

// Without a model or its base info the match counts as live, so choices open.
bool IsReplayedMatch() {
    const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
    return model && model->MatchBaseInfo() && model->IsReplay();
}

}

// The executor is held weakly, so this object does not keep it alive and must lock it in each
// step.
ManualActionExecutor::ManualActionExecutor(int id, Ref<Engine::Transform> transform,
                                           const Ref<PlayerActionExecutor>& actionExecutor,
                                           Ref<ActionBuffer> actionBuffer)
    : id(id), transform(std::move(transform)), actionExecutor(actionExecutor), actionBuffer(std::move(actionBuffer)) {}

void ManualActionExecutor::UpdateFunction() {
    Entity::Action next;
    // Peeking leaves the record queued, so a choice that is not yet due is examined again next
    // frame. With nothing queued, the resets further down are skipped too.
    if (!actionBuffer || !actionBuffer->TryPeekNextAction(next))
        return;
    const Ref<PlayerActionExecutor> executor = actionExecutor.Lock();
    const Entity::Action current = executor && executor->stateHandler ? executor->stateHandler->CurrentAction()
                                                                      : ActionExtension::GetDefaultAction();
    const ActionType type = ActionExtension::GetAthleteActionType(next);
    const bool isChoice = type == ActionType::ManualOperate || type == ActionType::ManualDefenseOperate;
    const float now = TimeLine::GetInstance()->TLMatchTime();
    // Done before the time test, so the pass is marked while the choice is still waiting to fall
    // due.
    if (isChoice)
        MarkCatchLeadingToChoice(current);
    if (isChoice && now >= TouchTime(current, true) - choiceLead) {
        if (!IsReplayedMatch()) {
            if (type == ActionType::ManualOperate)
                TriggerManualOperateEvent(next);
            else
                TriggerManualDefenseOperateEvent(next);
        }
        // A replay takes the record as well, though it opens nothing; left in place, it would come
        // up again at the next peek.
        Entity::Action taken;
        actionBuffer->TryGetNextAction(taken, false);
    } else {
        const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
        // The processors keep the last athlete's id after a choice, so the id alone does not mean
        // that one is open. The team's mark falls only when this athlete's own mark is down and
        // the current action's first touch is at least 0.1 s away: for a touch at 30.5, up to
        // 30.4.
        const bool recorded = ManualOperationProcessor::GetInstance()->ManualOperateAthleteId == id ||
                              ManualDefenseOperationProcessor::GetInstance()->ManualOperateAthleteOnfieldId == id;
        if (recorded && team->InManualOperating() && !inManualOperating &&
            now <= TouchTime(current, false) - choiceLead)
            team->InManualOperating(false);
    }
    // A missing hub counts as a finished touch. Since this follows the team check above, the
    // team's mark can fall in a later step at the earliest.
    if (const Ref<GameEvent> events = Events(); inManualOperating && !(events && events->inManualOperateTouch))
        inManualOperating = false;
    // Works on the copy peeked at the top, so a record taken out in this step is still examined.
    ShowDefenseResult(next);
}

void ManualActionExecutor::MarkCatchLeadingToChoice(const Entity::Action& current) {
    if (ActionExtension::GetAthleteActionType(current) != ActionType::Catch)
        return;
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    // The pass data is read only after the type check, and the catcher's id keeps a pass to
    // another athlete unmarked.
    if (ball && ball->currentAct.ballActionType == BallAction::BallActionType::Pass &&
        ball->currentAct.pass.catcherId == id)
        ball->currentAct.pass.causeShoot = true;
}

void ManualActionExecutor::ShowDefenseResult(const Entity::Action& examined) {
    const std::optional<Entity::AthleteAction> athlete = examined.AthleteAction();
    if (!athlete || athlete->ManualDefenseResult() == Entity::ManualDefenseResult::None)
        return;
    const Entity::ManualDefenseResult result = athlete->ManualDefenseResult();
    // A Fallback result shows no comment, yet the camera is still told that the view ends, with
    // false.
    if (result != Entity::ManualDefenseResult::Fallback)
        if (const Ref<FightMenuManager> hud = FightMenuManager::GetInstance(); hud && hud->manualDefenseOperateScript)
            hud->manualDefenseOperateScript->ShowResultComment(id, result);
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->OnManualDefenseOperateAdjustViewEnd(result != Entity::ManualDefenseResult::Fallback);
}

void ManualActionExecutor::TriggerManualOperateEvent(const Entity::Action& currentAction) {
    const Ref<ManualOperationProcessor> processor = ManualOperationProcessor::GetInstance();
    // The id, the position and the flags are all set before the event fires, so its receivers find
    // the complete state.
    processor->ManualOperateAthleteId = id;
    const Ref<GameHub> hub = GameHub::GetInstance();
    processor->ManualOperateAthletePosition = hub ? hub->GetPlayerPosition(id) : Engine::Vector3();
    const Ref<GameEvent> events = Events();
    if (events)
        events->inManualOperateTouch = true;
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    team->InManualOperating(true);
    team->InManualOperateView(true);
    inManualOperating = true;
    if (events)
        events->OnManualOperateActionStart(id, currentAction);
}

void ManualActionExecutor::TriggerManualDefenseOperateEvent(const Entity::Action& currentAction) {
    // Unlike the attack choice, this one records no position and leaves the team's marks alone.
    ManualDefenseOperationProcessor::GetInstance()->ManualOperateAthleteOnfieldId = id;
    const Ref<GameEvent> events = Events();
    if (events)
        events->inManualOperateTouch = true;
    inManualOperating = true;
    if (events)
        events->OnManualDefenseOperateActionStart(id, currentAction);
}

}
