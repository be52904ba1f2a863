/*
 * Fans out what happens in the match, such as key frames, player actions, passes, shots and
 * skills, to the interface, camera, commentary, audio, replay and player animation. Most receivers
 * are singletons looked up at the moment of the event, and one that is null is skipped without
 * stopping the rest. The class mainly routes: the state it writes itself is the hub's matchInfo
 * and isBallOwnerByPlayer. The camera path also depends on the manual-operation view, the hub's
 * auto flag and the gesture, which together decide which camera method gets a ball segment.
 */
#include "match/host/hub/game_event.h"

#include "foundation/helpers/scene_helpers.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/gesture/finger_test.h"
#include "match/manual/gesture/path_renderer.h"
#include "match/models/match_info_model.h"
#include "match/results/training_camp_match_view.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "match/scene/stadium/slogan_and_flag_manager.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::MatchUI;
using Entity::MatchEventType;

namespace {

// Gives null when any link of the chain is absent, so callers need just one check.
Ref<FingerTest> HudFingerTest() {
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    return ui && ui->fightMenuManager ? ui->fightMenuManager->fingerTest : nullptr;
}

// Without a hub the match counts as not automatic.
bool IsHubAuto() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->isAuto;
}

// Gives -1 when there is no hub to map the slot to an athlete.
int AthleteIdOf(int slot) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->GetAthleteId(slot) : -1;
}

Ref<PlayerUpperBodyExecutor> UpperBodyOf(int slot) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->GetPlayerUpperBodyExecutor(slot) : nullptr;
}

}

void GameEvent::OnMatchEvent(const Entity::MatchKeyFrame& frame, MatchEventType previousMatchEventType) {
    // The hub is updated first, so that receivers called below find this frame's line-up there. A
    // frame without match info replaces the old line-up with a default one and does not keep it.
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->matchInfo = frame.MatchInfo().value_or(Entity::MatchInfo());
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->OnMatchEvent(frame, previousMatchEventType);
    if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
        commentary->OnMatchEvent(frame);
    // Only a training-camp match goes further, to its own view inside the fight menu. With no
    // model built, the event ends here.
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (!model || !model->IsTrainingCampMatch())
        return;
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (ui && ui->fightMenuManager && ui->fightMenuManager->trainingCampMatchView)
        ui->fightMenuManager->trainingCampMatchView->OnMatchEvent(frame);
}

// Works out the success chances for the interface and passes the action on to the commentary. Only
// dribbles and passes carry chances; any other action reports 0 for both. The base and extra
// values are handed over separately and not added: a pass with 0.7 and 0.1 arrives as those two
// numbers.
void GameEvent::OnPlayerActionStart(int id, const Entity::Action& action) {
    const int athleteId = AthleteIdOf(id);
    const std::optional<Entity::AthleteAction> athleteAction = action.AthleteAction();
    const Entity::ActionType type = athleteAction ? athleteAction->AthleteActionType() : Entity::ActionType::None;
    float probability = 0;
    float extra = 0;
    if (athleteAction && type == Entity::ActionType::Dribble) {
        if (const std::optional<Entity::DribbleAction> dribble = athleteAction->DribbleAction()) {
            probability = dribble->SuccessProbability();
            extra = dribble->ExtraDribbleSuccessProbability();
        }
    } else if (athleteAction && type == Entity::ActionType::Pass) {
        if (const std::optional<Entity::PassAction> pass = athleteAction->PassAction()) {
            probability = pass->SuccessProbability();
            extra = pass->ExtraPassSuccessProbability();
        }
    }
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnPlayerActionStart(id, athleteId, type, probability, action, extra);
    // The interface hears of every action, but the commentary is spared saves, moves and actions
    // without an athlete part.
    if (athleteAction && type != Entity::ActionType::Save && type != Entity::ActionType::Move)
        if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
            commentary->OnPlayerEvent(athleteId, action);
}

void GameEvent::OnBallOwnerUpdate(int onfieldId) {
    // The player's team holds the on-field ids below 11, so id 10 sets the flag and id 11, the
    // first of the opponent, clears it.
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->isBallOwnerByPlayer = onfieldId < 11;
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnPlayerNameChangeMsg(onfieldId);
}

void GameEvent::OnBallActionStart(BallSegment segment) {
    using Type = BallAction::BallActionType;
    const Ref<FingerTest> gesture = HudFingerTest();
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    // While the gesture accepts touches, ball segments do not move the camera.
    if ((gesture && gesture->touchable) || !camera)
        return;
    const bool isAuto = IsHubAuto();
    // The ordinary path, also taken in the manual-operation view when the hub is automatic.
    if (!TeamStateManager::GetInstance()->InManualOperateView() || isAuto) {
        const bool loose = segment.ballActionType == Type::Dribble || segment.ballActionType == Type::Prepass;
        // During the adjust view of a manual defense, dribbles and prepasses go to that view's own
        // camera handling. A pass or shot still goes the ordinary way, as does everything in
        // automatic play.
        if (loose && camera->isInManualDefenseOperateAdjustView && !isAuto)
            camera->OnManualDefenseOperateAdjustView(segment);
        else
            camera->OnBallActionStart(segment);
        return;
    }
    switch (segment.ballActionType) {
    case Type::Pass:
        camera->OnManualOperateViewPass(segment);
        break;
    case Type::Prepass:
        camera->OnManualOperateViewPrepass(segment);
        break;
    case Type::Dribble: {
        const ManualOperateType last = ManualOperationProcessor::GetInstance()->LastManualOperateType;
        // The flag tells the camera whether the latest manual choice was a skill or custom
        // dribble, as opposed to any other choice that led to this segment.
        camera->OnManualOperateViewDribble(segment, last == ManualOperateType::SkillDribble ||
                                                        last == ManualOperateType::CustomDribble);
        break;
    }
    // A shot in the manual-operation view gets no camera call from here.
    case Type::Shoot:
        break;
    }
}

void GameEvent::CheckBroadcastSpotSwitch(BallSegment segment) {
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->CheckBroadcastSpotSwitch(segment);
}

void GameEvent::OnNormalPlayOnStarts(int ballOwner, MatchEventType previousMatchEventType,
                                     const Entity::MatchKeyFrame& meFrame) {
    const std::optional<Entity::MatchInfo> info = meFrame.MatchInfo();
    // The badge appears only when play starts from the untimed kick-off of the first half. A timed
    // kick-off, a later stage or a frame without match info shows none.
    if (previousMatchEventType == MatchEventType::NontimedKickOff && info &&
        info->Stage() == Entity::MatchStage::FirstHalf)
        ShowGroundBadgeEffect();
    // The camera is chosen by the event that play resumes from, since the current event is just
    // normal play.
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->SetCameraByMatchEvent(previousMatchEventType, ballOwner);
}

void GameEvent::ShowGroundBadgeEffect() {
    if (const Ref<SloganAndFlagManager> badges = SloganAndFlagManager::GetInstance())
        badges->ShowDynamicBadge(true);
}

void GameEvent::OnPostShoot(const Entity::PostShootAction& postShoot) {
    TeamStateManager::GetInstance()->OnPostShoot(postShoot);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnPostShoot(postShoot);
}

// Ends a running replay if the shot settles it, then tells the upper-body executor of each filled
// slot about the result, whether or not a replay was playing.
void GameEvent::OnShootBallEnds(BallShoot ballShoot) {
    const Ref<PlaybackCenter> replays = PlaybackCenter::GetInstance();
    if (replays->InPlaybackMode()) {
        // A caught or bounced ball lets the replay run on, while a goal or a miss ends it. In a
        // penalty shoot-out any of these results ends it.
        const bool keepsOn = ballShoot.shootResult == Entity::ShootResult::Catched ||
                             ballShoot.shootResult == Entity::ShootResult::Bounced;
        if (TeamStateManager::GetInstance()->InPenaltyShootOut() || !keepsOn)
            replays->StopPlayback();
    }
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (!hub)
        return;
    for (int slot = 0; slot < GameHub::SlotCount; ++slot)
        if (const Ref<PlayerUpperBodyExecutor> executor = hub->playerUpperBodyExecutors[slot])
            executor->OnShootBallEnds(ballShoot);
}

void GameEvent::OnManualShootBallFlyStart(BallShoot) {
    const Ref<FingerTest> gesture = HudFingerTest();
    if (!gesture)
        return;
    // Hides the drawing gesture once the ball flies and clears its raw path, so that the old
    // stroke is not left in it.
    VantelGameObjectExtension::FastSetActive(gesture->sceneObject(), false);
    if (gesture->rawPath)
        gesture->rawPath->Reset();
}

void GameEvent::OnShootBallStart(BallShoot shoot) {
    if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
        commentary->OnShootMoment(shoot.shooterId);
}

void GameEvent::OnPassStart(BallAction::BallPass pass) {
    if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
        commentary->OnBallPassed(pass);
    if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
        crowd->OnPass(pass);
}

void GameEvent::OnAthleteSkill(const Entity::AthleteSkill& skill) {
    // Ids that the hub does not accept are dropped before they are used to look up an executor.
    // The skills come from AthleteEventConsumer, which has already shown them to the interface.
    if (!GameHub::IsValidId(skill.OnfieldId()))
        return;
    if (const Ref<PlayerUpperBodyExecutor> executor = UpperBodyOf(skill.OnfieldId()))
        executor->OnAthleteSkill(skill);
}

void GameEvent::OnManualOperateChoice(int id, ManualOperateType manualOperateType) {
    // Only the chosen player's executor is told; with no hub or no executor in that slot the
    // choice has no effect here.
    if (const Ref<PlayerUpperBodyExecutor> executor = UpperBodyOf(id))
        executor->OnManualOperateChoice(manualOperateType);
}

}
