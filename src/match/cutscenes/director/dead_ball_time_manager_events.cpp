/*
 * Steers the match through its dead balls: it takes in key frames and ball actions, records score,
 * stage, positions and heights, and decides which scene to queue and whether to hold the clock.
 * OnMatchEvent reacts to an arriving event, while OnNormalPlayOn handles the step back into play
 * and passes the event to the hub unless a scene was queued. UpdateMatchEvent stores the frame and
 * must run before RefreshPlayerHeights, which reads it. Fast forward stopped at a later kick-off
 * resumes once normal play begins.
 */
#include "foundation/logging/log.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/hud/match_ui.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx {

using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Views::MatchUI;
using Engine::Vector3;
using Entity::MatchEventType;
using Entity::MatchStage;

namespace {

Entity::MatchInfo InfoOf(const Entity::MatchKeyFrame& frame) {
    return frame.MatchInfo().value_or(Entity::MatchInfo());
}

/// The slot's athlete id of a key frame, -1 for a slot that the frame does not fill.
int AthleteIdAt(const Entity::MatchInfo& info, int slot) {
    return slot < info.ToAthleteIdLength() ? info.ToAthleteId(slot) : -1;
}

}

// Overwrites the last frame, so whatever is compared with it, such as the old line-up in
// OnNormalPlayOn, must be read before this call.
void DeadBallTimeManager::UpdateMatchEvent(const Entity::MatchKeyFrame& meFrame, MatchEventType previous) {
    currentMatchFrame = meFrame;
    preMatchEvent = previous;
    const Entity::MatchInfo info = InfoOf(meFrame);
    playerScore = info.PlayerScore();
    opponentScore = info.OpponentScore();
    matchStage = info.Stage();
}

// Stores the hub's reset positions for normal play rather than the current ones.
// RefreshPlayerPositions writes the same array, so the later call wins; without a hub the old
// values stay.
void DeadBallTimeManager::PeekPositionsOnNormalPlayOn() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    for (int slot = 0; hub && slot < Constants::MatchAthleteCount; ++slot)
        playerPositions[slot] = hub->PeekResetPositionOnNormalPlayOn(slot);
}

void DeadBallTimeManager::RefreshPlayerPositions() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    for (int slot = 0; hub && slot < Constants::MatchAthleteCount; ++slot)
        playerPositions[slot] = hub->GetPlayerPosition(slot);
}

void DeadBallTimeManager::RefreshPlayerHeights() {
    // A line-up written by a script may lack slots: those are absent, as are athletes that the model does not know.
    const Entity::MatchInfo info = InfoOf(currentMatchFrame);
    // Every slot is rewritten, with 0 where no athlete is known, so no height survives from an
    // earlier line-up.
    for (int slot = 0; slot < Constants::MatchAthleteCount; ++slot) {
        const int athleteId = AthleteIdAt(info, slot);
        const Ref<Athlete> athlete = KnownAthlete(athleteId);
        playerHeights[slot] = athlete ? athlete->Height() : 0.0f;
    }
}

void DeadBallTimeManager::RestorePlayersOriginalHeight() {
    if (equalizePlayersHeight)
        if (const Ref<MatchUI> ui = MatchUI::GetInstance())
            ui->RestorePlayersOriginalHeight();
    // Cleared even without a MatchUI, so later calls do nothing until the flag is set again.
    equalizePlayersHeight = false;
}

void DeadBallTimeManager::OnNontimedKickOffAfterGameStart() {
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (!ui)
        return;
    // The stage names the half that is starting: SecondHalf and SecondOvertime both follow a
    // half-time break. Stages not tested here call nothing.
    if (matchStage == MatchStage::SecondHalf || matchStage == MatchStage::SecondOvertime)
        ui->OnHalfTime();
    else if (matchStage == MatchStage::FirstOvertime)
        ui->OnOverTime();
}

// One unknown id in either list rejects the whole substitution, so neither the UI nor a scene gets
// a partly valid exchange.
bool DeadBallTimeManager::NamesOnlyKnownAthletes(const Entity::MatchKeyFrame& meFrame,
                                                 const Array<List<int>>& lists) const {
    for (int side = 0; side < 2; ++side)
        for (const int athleteId : lists[side])
            if (!KnownAthlete(athleteId)) {
                Console::WriteOnce(LogType::Warning, "substitution names nobody",
                                   fmt::format("The substitution at {} s names the athlete {}, who is not in the "
                                               "match: it is dropped.",
                                               meFrame.Time(), athleteId));
                return false;
            }
    return true;
}

// Order matters: the new line-up is compared with currentMatchFrame before UpdateMatchEvent
// replaces it, and UpdateMeshAndKit comes afterwards because it reads the new frame from there. A
// queued scene freezes the clock and holds back HandleMatchEvent; otherwise the hub gets the event
// at once.
void DeadBallTimeManager::OnNormalPlayOn(const Entity::MatchKeyFrame& meFrame, MatchEventType previous,
                                         MatchEventType beforePrevious) {
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    const bool animationOn = matchInfoModel && matchInfoModel->IsPlayDeadBallAnimation();
    if (ui) {
        ui->UpdateClock(meFrame, previous);
        if (previous == MatchEventType::NontimedKickOff)
            ui->ApplyScreenEffect("Default");
    }
    PeekPositionsOnNormalPlayOn();
    const Entity::MatchInfo info = InfoOf(meFrame);
    const bool deployed = info.IsDeployed();
    bool subAdded = false;
    if (deployed) {
        if (ui)
            ui->OnDeployed();
        Array<List<int>> lists = nullptr;
        const Array<int> previousLineUp = currentMatchFrame.MatchInfo()
                                              ? Entity::MatchKeyFrameExtension::GetToAthleteIdArray(currentMatchFrame)
                                              : Array<int>(0);
        if (ActionLayerUtils::CheckSubsitutionList(Entity::MatchKeyFrameExtension::GetToAthleteIdArray(meFrame),
                                                   previousLineUp, lists) &&
            NamesOnlyKnownAthletes(meFrame, lists)) {
            substituteList = lists;
            if (ui)
                ui->OnSubstitute(lists[0], lists[1]);
            // Changes made when play resumes from NontimedKickOff reach the UI but get no scene.
            if (previous != MatchEventType::NontimedKickOff && animationOn) {
                ChooseSubstitutionPlayers(lists);
                // Either id can be invalid, such as the departing one after a goalkeeper change;
                // no scene is queued then, and UpdateMeshAndKit runs below instead.
                if (GameHub::IsValidId(upOnfieldId) && GameHub::IsValidId(downOnfieldId))
                    subAdded = OnSubstitution();
            }
        }
    }
    UpdateMatchEvent(meFrame, previous);
    RefreshPlayerHeights();
    if (deployed && !subAdded && ui)
        ui->UpdateMeshAndKit(Entity::MatchKeyFrameExtension::GetToAthleteIdArray(currentMatchFrame), true);
    bool added = false;
    if (animationOn) {
        // A set piece that followed PrepareSpecialStart gets no scene: the && stops before the
        // handler is called. The shoot-out case does not test this.
        const bool afterSpecialStart = beforePrevious == MatchEventType::PrepareSpecialStart;
        switch (previous) {
        case MatchEventType::PenaltyKick:
            added = !afterSpecialStart && OnPlayerPenaltyShoot();
            break;
        case MatchEventType::CenterDirectFreeKick:
            added = !afterSpecialStart && OnPlayerDirectFreeKick();
            break;
        case MatchEventType::CornerKick:
            added = !afterSpecialStart && OnPlayerCornerKick();
            break;
        case MatchEventType::PenaltyShootOutKick:
            added = TeamStateManager::GetInstance()->PenaltyShootOutKickTimes() == 1 ? OnPenaltyShootOut()
                                                                                     : TryOnPenaltyShootOutKick();
            break;
        default:
            break;
        }
    }
    if (subAdded || added) {
        TimeLine::GetInstance()->TLFreeze();
        return;
    }
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->HandleMatchEvent(currentMatchFrame, previous);
}

void DeadBallTimeManager::OnNormalPlayOnBranch(const Entity::MatchKeyFrame& meFrame, MatchEventType previous) {
    // A catch counts within one spell of play; if the flag survived, the first shot after a new
    // set piece would lose its cause in OnWithBallActionStart.
    hasSaveCatch = false;
    RestorePlayersOriginalHeight();
    const Ref<PlaybackCenter> playback = PlaybackCenter::GetInstance();
    if (playback->IsPlaybackEnabled())
        playback->StartRecording(meFrame.Time(), Constants::DefaultPlaybackBufferLength, previous,
                                 Entity::MatchKeyFrameExtension::GetToAthleteIdArray(meFrame));
    // This path does not call UpdateMatchEvent, so preMatchEvent is the one stored last. It equals
    // NontimedKickOff once OnNormalPlayOn has run for the same restart, and fast forward then
    // resumes at the saved multiple.
    if (preMatchEvent == MatchEventType::NontimedKickOff && wasInFastForward) {
        wasInFastForward = false;
        TimeLine::GetInstance()->StartFastForward(fastForwardMultiple);
    }
}

void DeadBallTimeManager::OnMatchEvent(const Entity::MatchKeyFrame& meFrame, MatchEventType previous) {
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnMatchEvent(meFrame, previous);
    const MatchEventType event = meFrame.MatchEvent();
    if (event == MatchEventType::NormalPlayOn) {
        OnNormalPlayOnBranch(meFrame, previous);
        return;
    }
    // Recording spans normal play: OnNormalPlayOnBranch starts it, and the first event of another
    // kind stops it here.
    const Ref<PlaybackCenter> playback = PlaybackCenter::GetInstance();
    if (playback->InRecordMode())
        playback->StopRecording(meFrame);
    UpdateMatchEvent(meFrame, previous);
    RefreshPlayerPositions();
    RefreshPlayerHeights();

    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    const bool animationOn = matchInfoModel && matchInfoModel->IsPlayDeadBallAnimation();
    // TimedKickOff tests animationOn alone, so a preceding PrepareSpecialStart suppresses set
    // piece scenes but not the goal scene.
    const bool setPieceShown = animationOn && previous != MatchEventType::PrepareSpecialStart;
    const Entity::MatchInfo info = InfoOf(meFrame);
    switch (event) {
    case MatchEventType::NontimedKickOff:
        // Tested before the stage: while the flag is set, the kick-off skips the stage branches
        // and leaves the clock running. Clearing it sends the next kick-off through them.
        if (notStartFromBeginning) {
            if (const Ref<MatchUI> ui = MatchUI::GetInstance())
                ui->OnStartTime();
            notStartFromBeginning = false;
        } else if (matchStage == MatchStage::None) {
            clock->TLFreeze();
        } else if (matchStage == MatchStage::FirstHalf) {
            // Replaces the current positions read above, so that playerPositions holds the reset
            // positions when OnMatchStart runs.
            PeekPositionsOnNormalPlayOn();
            // The counter reveals a scene queued by this call, isExecuting one that is running and
            // buffer one that is waiting; the dead ball is ended here just when all three show
            // nothing.
            const int queuedBefore = scenesQueued;
            OnMatchStart();
            clock->TLFreeze();
            // Without a scene to end it, the hold would last for ever: play goes on as after skipped scenes.
            if (scenesQueued == queuedBefore && !isExecuting && buffer.empty())
                OnDeadBallTimeEnd();
        } else {
            if (clock->IsInFastForward()) {
                // Saved before the stop, so that OnNormalPlayOnBranch can resume at the same
                // speed.
                fastForwardMultiple = clock->GetTimeScaleMultiple();
                wasInFastForward = true;
                clock->StopFastForward();
            }
            AddExitOnRefWhistle();
            clock->TLFreeze();
        }
        break;
    case MatchEventType::TimedKickOff:
        // OnGoal runs, and may queue a scene, when a shot is under way; otherwise Freeze gets
        // false. Goal kicks and corner kicks follow the same pattern.
        if (animationOn)
            Freeze(team->InShooting() && OnGoal(team->Shooter()));
        break;
    case MatchEventType::PenaltyKick:
    case MatchEventType::CenterDirectFreeKick:
    case MatchEventType::WingDirectFreeKick:
        if (setPieceShown)
            Freeze(OnFoul(info.FoulType(), event));
        break;
    case MatchEventType::IndirectFreeKick:
        if (setPieceShown)
            Freeze(OnIndirectFreeKick(info.FoulType()));
        break;
    case MatchEventType::ThrowIn:
        if (setPieceShown)
            Freeze(OnThrowIn());
        break;
    case MatchEventType::GoalKick:
        if (setPieceShown)
            Freeze(team->InShooting() && OnShootMiss(team->Shooter()));
        break;
    case MatchEventType::CornerKick:
        if (setPieceShown)
            Freeze(team->InShooting() && OnShootSaved(team->Shooter()));
        break;
    case MatchEventType::GameOver:
        OnGameOverEvent();
        break;
    case MatchEventType::PenaltyShootOutKick:
        OnPenaltyShootOutKickEvent();
        break;
    case MatchEventType::TrainingCampPenaltyKick:
    case MatchEventType::TrainingCampNormalPlayOn:
        OnTrainingCampEvent(meFrame);
        break;
    case MatchEventType::PrepareSpecialStart:
        if (const Ref<MatchUI> ui = MatchUI::GetInstance()) {
            ui->OnSpecialStartTime();
            ui->ApplyScreenEffect("Default");
        }
        notStartFromBeginning = false;
        break;
    default:
        break;
    }
}

void DeadBallTimeManager::OnGameOverEvent() {
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    // Read before the stop, because a branch below still depends on it.
    wasInFastForward = clock->IsInFastForward();
    clock->StopFastForward();
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->EndShakeCamera();
    const bool inShootOut = TeamStateManager::GetInstance()->InPenaltyShootOut();
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    const auto uiGameOver = [&] {
        if (ui)
            ui->OnGameOver();
    };
    // Tests run from special to general, so a training camp match in fast forward still takes the
    // first branch. In a shoot-out the UI is told directly and no whistle exit is added, whichever
    // branch applies. The manager's own OnGameOver is left for an ordinary end at normal speed.
    if (matchInfoModel && matchInfoModel->IsTrainingCampMatch()) {
        if (inShootOut)
            uiGameOver();
        else
            AddExitOnRefWhistle();
        SetGameOverCamera();
    } else if (matchInfoModel && matchInfoModel->HasEndCondition()) {
        uiGameOver();
        SetGameOverCamera();
        if (!inShootOut)
            AddExitOnRefWhistle();
    } else if (wasInFastForward) {
        if (inShootOut) {
            uiGameOver();
        } else {
            AddExitOnRefWhistle();
            SetGameOverCamera();
        }
    } else if (inShootOut) {
        uiGameOver();
    } else {
        AddExitOnRefWhistle();
        OnGameOver();
    }
}

void DeadBallTimeManager::OnPenaltyShootOutKickEvent() {
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    const int kicks = TeamStateManager::GetInstance()->PenaltyShootOutKickTimes();
    // From the second kick on, a playback that starts takes over and the clock is not frozen here.
    // In fast forward, with playback disabled or when StartPlayback returns false, the short
    // freeze is used instead.
    if (kicks >= 2) {
        const Ref<PlaybackCenter> playback = PlaybackCenter::GetInstance();
        if (!clock->IsInFastForward() && playback->IsPlaybackEnabled() && playback->StartPlayback())
            return;
        clock->TLFreeze(0.1f);
        return;
    }
    // Fast forward goes straight to the camera and UI calls; at normal speed the whistle exit and
    // BeforePenaltyShootOut take their place. Both ways end in the freeze below.
    if (clock->IsInFastForward()) {
        if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
            camera->SetLookAtFieldCenterCamera();
        if (const Ref<MatchUI> ui = MatchUI::GetInstance())
            ui->OnPenaltyShootOut();
    } else {
        AddExitOnRefWhistle();
        BeforePenaltyShootOut();
    }
    clock->TLFreeze();
}

// A changed scene id means that the player's side succeeded, a repeated one that it failed. With A
// stored, B leads to a player's goal or an opponent's bounced shot, while A again leads to a
// player's miss or an opponent's goal. The first id, with none stored yet, is just remembered.
void DeadBallTimeManager::OnTrainingCampEvent(const Entity::MatchKeyFrame& meFrame) {
    const std::string stage = meFrame.TrainingCampSceneID().value_or("");
    const int shooter = TeamStateManager::GetInstance()->Shooter();
    bool added = false;
    if (!trainingCampSceneID.empty() && trainingCampSceneID != stage) {
        added = GameHub::IsPlayer(shooter) ? OnPlayGoalInTrainingCamp(shooter) : OnOpponentShootBounced(shooter);
    } else if (trainingCampSceneID == stage) {
        added = GameHub::IsPlayer(shooter) ? OnShootMiss_Shooter(shooter) : OnOpponentGoalInTrainingCamp(shooter);
    } else {
        trainingCampSceneID = stage;
        return;
    }
    Freeze(added);
    // Stored last, because the choice above compares the new id with the old one.
    trainingCampSceneID = stage;
}

void DeadBallTimeManager::OnWithBallActionStart(int, const Entity::Action& action) {
    const std::optional<Entity::AthleteAction> athleteAction = action.AthleteAction();
    if (!athleteAction)
        return;
    switch (athleteAction->AthleteActionType()) {
    case Entity::ActionType::Save: {
        const std::optional<Entity::SaveAction> save = athleteAction->SaveAction();
        // Each save overwrites the flag: one that is not caught, or carries no details, clears an
        // earlier catch.
        hasSaveCatch = save && save->ShootResult() == Entity::ShootResult::Catched;
        break;
    }
    case Entity::ActionType::Shoot:
        // A shot is credited to the event that preceded play unless the goalkeeper has caught the
        // ball since: a corner kick, a catch and a shot give Invalid, a corner kick and a shot
        // give CornerKick.
        shootCauseEvent = hasSaveCatch ? MatchEventType::Invalid : preMatchEvent;
        break;
    default:
        break;
    }
}

void DeadBallTimeManager::TestDeadBallTimeScene(DeadBallTimeSceneType sceneType, int index, Vector3 position,
                                                const std::string& playerBaseId) {
    List<SceneConfig> list = nullptr;
    const bool found =
        config && (sceneType == DeadBallTimeSceneType::Goal_Star ? config->GetSceneConfig(playerBaseId, list)
                                                                 : config->GetSceneConfig(sceneType, list));
    if (!found || !list)
        return;
    // An index of -1 asks for the whole list and is exempt from the range check; with an empty
    // list it queues nothing.
    if (index != -1 && (index < 0 || index >= list.Count())) {
        Log::Error("No dead ball time scene {} of type {}", index, static_cast<int>(sceneType));
        return;
    }
    const auto queue = [&](const SceneConfig& sc) {
        const int count = sc.characterActions ? sc.characterActions.Length() : 0;
        const Array<bool> occupied(Constants::MatchAthleteCount);
        // Roles are ignored: figures come from all slots, since heroId -1 excludes nobody, and the
        // interaction count of 0 skips the height sort. The occupied array is new for each scene,
        // so a figure may appear in several of them.
        const List<int> picked = FindRandom(count, 0, Constants::MatchAthleteCount - 1, occupied, -1, 0);
        const Array<int> ids(count);
        for (int i = 0; i < count; ++i)
            ids[i] = i < picked.Count() ? picked[i] : -1;
        AddDeadBallTimeScene(sc, {position.x, position.z}, ids, false, 0, true);
    };
    if (index == -1)
        for (int i = 0; i < list.Count(); ++i)
            queue(list[i]);
    else
        queue(list[index]);
}

}
