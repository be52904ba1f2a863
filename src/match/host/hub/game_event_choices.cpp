/*
 * Carries the answers given at a shot, a save and a manual attack or defence choice to the waiting
 * simulation. A start handler records the moment and opens its view; the matching complete or
 * timeout handler puts the answer into the EmulatorInput mailbox or marks that there is none. Each
 * of those paths ends in ResumeDataProvider, so whatever the simulation needs must be stored
 * before that call. The end of a shot's flight is also reported here, to the interface, the camera
 * and, outside replays, the commentary.
 */
#include "foundation/logging/log.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/match_ui.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/models/match_info_model.h"
#include "match/scene/commentary/commentary_manager.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::MatchUI;

// Every answer is written into the mailbox before ResumeDataProvider, and the mailbox's fields are atomic, so the
// simulation never reads half an answer once it is released.

namespace {

Ref<EmulatorInput> Mailbox() {
    return EmulatorInput::GetInstance();
}

// Gives null for a slot without a transform, so the interface's start calls can be handed a null
// object.
Ref<SceneObject> ObjectOf(GameHub& hub, int slot) {
    const Ref<Transform> transform = hub.GetPlayerTransform(slot);
    return transform ? transform->sceneObject() : nullptr;
}

}

// The automatic flag is refreshed at each release, ahead of Continue, so the simulation goes on
// with the mode of this moment. Without a built match model the flag is written as false.
void GameEvent::ResumeDataProvider() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    Mailbox()->SetIsAuto(model && model->IsAuto());
    DataProvider::Continue();
}

void GameEvent::OnShootActionStart(int shooter, Vector3 ballPositionOnShoot, Vector3 playerPositionOnShoot,
                                   const Entity::Action& shoot) {
    TeamStateManager::GetInstance()->Shooter(shooter);
    // Clears the flag left by an earlier drawn shot. The target, control point and duration keep
    // their old values, so the flag alone tells whether they belong to this shot.
    Mailbox()->SetIsTouchShoot(false);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnShootStart(shooter, ballPositionOnShoot, playerPositionOnShoot, shoot);
}

void GameEvent::OnTouchShootComplete(ShootPath shootPath) {
    const Ref<EmulatorInput> input = Mailbox();
    // The world has y as height, while the mailbox has X and Y on the ground and a separate
    // height. An end position of (50, 1.8, -2) is stored as X 50, Y -2 and height 1.8.
    input->SetShootTargetPositionX(shootPath.endPosition.x);
    input->SetShootTargetPositionY(shootPath.endPosition.z);
    input->SetShootTargetPositionHeight(shootPath.endPosition.y);
    // The control point passes on its ground coordinates alone; its height is not handed over.
    input->SetShootControlPointX(shootPath.controlPoint.x);
    input->SetShootControlPointY(shootPath.controlPoint.z);
    input->SetFlyDuration(shootPath.flyDuration);
    input->SetIsShootHigh(ActionLayerUtils::IsShootHigh(shootPath.endPosition.y));
    // Set after the values it vouches for. A new field of the answer belongs above this line, and
    // in any case above ResumeDataProvider.
    input->SetIsTouchShoot(true);
    Log::Info("DataProvider continue on TouchShootComplete");
    ResumeDataProvider();
}

// The unfinished path is dropped: with the flag false, the values still in the mailbox do not
// count as an answer.
void GameEvent::OnTouchShootTimeout(ShootPath) {
    Mailbox()->SetIsTouchShoot(false);
    Log::Info("DataProvider continue on TouchShootTimeout");
    ResumeDataProvider();
}

void GameEvent::OnSaveOperationActionStart(int shooter, const Entity::Action& shoot) {
    TeamStateManager::GetInstance()->Shooter(shooter);
    // As with a shot, an answer from an earlier save must not pass for one to this shot.
    Mailbox()->SetIsManualSave(false);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnSaveOperationStart(shooter, shoot);
}

void GameEvent::OnSaveOperationComplete(Vector3 savePosition, Vector3 goalkeeperPosition) {
    const Ref<EmulatorInput> input = Mailbox();
    // Same change of axes as for a drawn shot, for both points: world y becomes the height and
    // world z becomes Y.
    input->SetSavePositionX(savePosition.x);
    input->SetSavePositionHeight(savePosition.y);
    input->SetSavePositionY(savePosition.z);
    input->SetGoalkeeperPositionX(goalkeeperPosition.x);
    input->SetGoalkeeperPositionHeight(goalkeeperPosition.y);
    input->SetGoalkeeperPositionY(goalkeeperPosition.z);
    input->SetIsManualSave(true);
    Log::Info("DataProvider continue on SaveOperationComplete");
    ResumeDataProvider();
}

void GameEvent::OnSaveOperationTimeOut() {
    Mailbox()->SetIsManualSave(false);
    Log::Info("DataProvider continue on SaveOperationTimeOut");
    ResumeDataProvider();
}

void GameEvent::OnShootBallFlyEnd(BallShoot ballShoot, const Entity::PostShootAction& postShoot, bool isPlayback) {
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnShootBallFlyEnd(ballShoot.shooterId, ballShoot.shootResult);
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->OnShootViewEnd();
    const Ref<GameHub> hub = GameHub::GetInstance();
    // The interface and the camera have been told by now, in replays too. What follows feeds the
    // commentary, which must not speak again about a shot that is being replayed.
    if (isPlayback || !hub)
        return;
    const int shooterAthlete = hub->GetAthleteId(ballShoot.shooterId);
    // The keeper is the one facing the shooter: slot 14 shoots at keeper 0, slot 9 at keeper 11.
    const int keeperAthlete = hub->GetAthleteId(GameHub::GetOpponentGoalKeeper(ballShoot.shooterId));
    // Each level of the recorded save is optional. If one is missing, for example when no save was
    // recorded, the point keeps its default value and the commentary is still called.
    Vector2 savePosition;
    if (const std::optional<Entity::Action> save = TeamStateManager::GetInstance()->SaveAction())
        if (const std::optional<Entity::AthleteAction> athleteAction = save->AthleteAction())
            if (const std::optional<Entity::SaveAction> saveAction = athleteAction->SaveAction())
                if (const std::optional<Entity::Vector2> point = saveAction->SavePosition())
                    savePosition = Vector2(point->X(), point->Y());
    if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
        commentary->OnBallShootResult(postShoot.ShootResult(), postShoot.GoalProbability(), keeperAthlete,
                                      shooterAthlete, ballShoot.endPoint, savePosition);
}

void GameEvent::OnManualOperateActionStart(int id, const Entity::Action& manualOperate) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (!hub)
        return;
    // The interface gets the slot plus one: slot 8 is passed as 9, while the athlete id and the
    // scene object are looked up with 8.
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnManualOperateStart(id + 1, hub->GetAthleteId(id), manualOperate, ObjectOf(*hub, id));
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance()) {
        camera->OnPreManualOperateViewStart(hub->GetPlayerPosition(id), manualOperate);
        // The preparatory view opens in either mode, the choice view just when the hub is not
        // automatic. This reads the hub's own flag, whereas ResumeDataProvider takes the match
        // model's.
        if (!hub->isAuto)
            camera->OnManualOperateViewStart(hub->GetPlayerPosition(id), manualOperate);
    }
    if (const Ref<PlayerUpperBodyExecutor> executor = hub->GetPlayerUpperBodyExecutor(id))
        executor->OnManualOperateStart();
}

// Writes no choice itself, so the chosen type must already be in the mailbox when this is called:
// ClearTouchManual releases the simulation at once.
void GameEvent::OnTouchManualOperateComplete() {
    ClearTouchManual();
}

void GameEvent::OnTouchManualOperateTimeout() {
    // Must come before ClearTouchManual, which releases the simulation; afterwards Auto would
    // arrive too late for this moment.
    Mailbox()->SetManualOperateType(ManualOperateType::Auto);
    ClearTouchManual();
}

// Shared end of an answered and a timed-out attack prompt. The prompt is closed, the timeline
// marked and the processor cleaned first; the release comes last, so the simulation does not go on
// while the old prompt is still being taken down.
void GameEvent::ClearTouchManual() {
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnClearTouchManual();
    TimeLine::GetInstance()->IsWaitingResumeFromManualOperateView(true);
    ManualOperationProcessor::GetInstance()->CleanManualOperate();
    Log::Info("DataProvider continue on ClearTouchManual");
    ResumeDataProvider();
}

void GameEvent::OnManualDefenseOperateActionStart(int id, const Entity::Action& manualOperate) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (!hub)
        return;
    const std::optional<Entity::AthleteAction> athleteAction = manualOperate.AthleteAction();
    const std::optional<Entity::ManualDefenseOperateAction> defence =
        athleteAction ? athleteAction->ManualDefenseOperateAction() : std::nullopt;
    // The defender comes from the action, not from `id`, which is the attacker. An action without
    // a defence part gives 0, itself a valid slot, so the branch below is taken for a named id
    // outside 0 to 21, such as 23.
    const int defender = defence ? defence->DefenderOnfieldId() : 0;
    if (!GameHub::IsValidId(defender)) {
        // Nobody can choose for a defender who is not on the pitch: the moment goes on as in a match without choices.
        const std::optional<Entity::Frame> start = manualOperate.ActionStartFrame();
        const float time = start ? start->Time() : 0;
        Console::WriteOnce(LogType::Warning, "defence moment names nobody",
                           fmt::format("The defence key moment at {} s names the defender {}, who is not on the pitch: "
                                       "it is dropped, and the simulation chooses by itself.",
                                       time, defender));
        // No prompt opens on this path, so no later answer would release the simulation; it has to
        // be done here. The order is the usual one: store Auto, clean the processor, resume.
        Mailbox()->SetManualDefenseOperateType(ManualDefenseOperateType::Auto);
        ManualDefenseOperationProcessor::GetInstance()->CleanManualOperate();
        ResumeDataProvider();
        return;
    }
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnManualDefenseOperateStart(defender, hub->GetAthleteId(defender), manualOperate, ObjectOf(*hub, defender),
                                        id);
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance()) {
        camera->OnPreManualDefenseOperateViewStart(hub->GetPlayerPosition(defender), manualOperate);
        // The choice view needs both athletes, the defender's position first and the attacker's
        // second.
        if (!hub->isAuto)
            camera->OnManualDefenseOperateViewStart(hub->GetPlayerPosition(defender), hub->GetPlayerPosition(id),
                                                    manualOperate);
    }
}

void GameEvent::OnTouchManualDefenseOperateComplete() {
    ClearTouchManualDefense();
}

// Counterpart of ClearTouchManual for defence, with its own timeline flag and processor. It also
// hides the touch-gesture layer and ends the camera's defence view before the release, and it
// leaves the stored defence type as it is.
void GameEvent::ClearTouchManualDefense() {
    TimeLine::GetInstance()->IsWaitingResumeFromManualDefenseOperateView(true);
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->SetFingerTestActive(false);
    ManualDefenseOperationProcessor::GetInstance()->CleanManualOperate();
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->OnManualDefenseOperateEnd();
    Log::Info("DataProvider continue on ClearTouchManual");
    ResumeDataProvider();
}

}
