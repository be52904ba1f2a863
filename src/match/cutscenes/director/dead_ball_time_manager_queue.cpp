/*
 * Turns scene configurations into concrete scenes, queues them, plays them one at a time and hands
 * the match back afterwards. AddDeadBallTimeScene checks and builds a scene, AddScene moves it
 * into the buffer after a wait, and Execute starts the front one when nothing is playing. A scene
 * ends through OnDeadBallTimeActionsDone or is cut short by a skip; both paths lead to
 * RestoreNormalMatch, which releases camera, props and figures before the match event decides what
 * comes next. The fields isExecuting, currentScene, buffer and skipCheck tie these steps together.
 */
#include "foundation/logging/log.h"
#include "match/animation/animator/match_animator.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_character_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/director/dead_ball_time_object_ctrl.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/scene/waits.h"

namespace qx {

using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Entity::MatchEventType;

namespace {

/// The entry of `rotations` for a pitch quadrant.
int QuadrantOf(Vector2 p) {
    // The axes belong to fixed quadrants: the centre spot and (0, 52) give 0, while (0, -52) gives
    // 2. A configuration's rotations must be listed in this order: 0 for +x +y, 1 for -x +y, 2 for
    // -x -y and 3 for +x -y.
    if (p.y >= 0)
        return p.x >= 0 ? 0 : 1;
    return p.x <= 0 ? 2 : 3;
}

Vector3 LookingFromTo(Vector3 from, Vector3 to) {
    return Quaternion::LookRotation(to - from, Vector3::up()).eulerAngles();
}

// Without a model the match counts as a normal one, so its scenes may be saved for the highlights.
bool IsTrainingCamp() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsTrainingCampMatch();
}

Ref<DeadBallTimeObjectCtrl> PropOf(DeadBallTimeManager& director, DeadBallTimeObjectType type) {
    switch (type) {
    case DeadBallTimeObjectType::Ball:
        return director.ballCtrl;
    case DeadBallTimeObjectType::Card:
        return director.cardCtrl;
    case DeadBallTimeObjectType::Flag:
        return director.flagCtrl;
    case DeadBallTimeObjectType::Board:
        return director.boardCtrl;
    default:
        // Callers check for null, so an unknown type is passed over.
        return nullptr;
    }
}

// Counts a null array as empty, so the callers' loops and comparisons need no check of their own.
int LengthOf(const auto& array) {
    return array ? array.Length() : 0;
}

/// What a scene of that configuration will read must be there: its quadrant's rotation, a field of view per camera
/// action and an index per item. Empty when it is.
std::string MissingPart(const SceneConfig& sc, int quadrant) {
    // These two types work out their rotation from the scene position and never read the table.
    const bool ownRotation =
        sc.type != DeadBallTimeSceneType::SubstitutionDown && sc.type != DeadBallTimeSceneType::SetBallDirectFreeKick;
    // The quadrant is an index, so quadrant 2 needs at least three entries.
    if (ownRotation && LengthOf(sc.rotations) <= quadrant)
        return "rotations";
    if (LengthOf(sc.cameraActions) > 0 && LengthOf(sc.fovs) < LengthOf(sc.cameraActions))
        return "fovs";
    if (LengthOf(sc.itemIdx) < LengthOf(sc.items))
        return "itemIdx";
    return {};
}

}

// Refuses bad input before touching any state: a rejected scene uses no scene number and appends
// no screen effect. The ids are matched to the configured characters by position, so ids[i] plays
// characterActions[i].
bool DeadBallTimeManager::AddDeadBallTimeScene(const SceneConfig& sc, Vector2 scenePosition, const Array<int>& ids,
                                               bool allowSkip, float delay, bool isTest) {
    const int characterCount = LengthOf(sc.characterActions);
    // A null id array is refused even when the configuration has no characters.
    if (!ids || ids.Length() != characterCount)
        return false;
    // The ids later index characterCtrls and animators, so one bad id turns down the whole scene.
    for (int i = 0; i < characterCount; ++i)
        if (!GameHub::IsValidDeadBallTimeId(ids[i]))
            return false;
    if (const std::string missing = MissingPart(sc, QuadrantOf(scenePosition)); !missing.empty()) {
        Log::Error("Dead ball time scene {} lacks entries of {}", static_cast<int>(sc.type), missing);
        return false;
    }
    DeadBallTimeScene scene;
    scene.type = sc.type;
    scene.sceneNO = sceneIndex++;
    scene.allowSkip = allowSkip;
    scene.scenePosition = ActionLayerExtension::ToVector3(scenePosition);
    if (sc.type == DeadBallTimeSceneType::SubstitutionDown)
        scene.sceneRotation = LookingFromTo(scene.scenePosition, Constants::ExitCorner);
    else if (sc.type == DeadBallTimeSceneType::SetBallDirectFreeKick)
        scene.sceneRotation = CalculateDirectFreeKickSceneRotation(scene.scenePosition);
    else
        scene.sceneRotation = {0, sc.rotations[QuadrantOf(scenePosition)], 0};
    // Turns the configured offsets from scene space into pitch space. The default character
    // rotation is added for this turn only; the figures themselves face along sceneRotation
    // without it.
    const Quaternion q =
        Quaternion::Euler(scene.sceneRotation + DeadBallTimeCharacterAction::CHARACTER_DEFAULT_ROTATION);
    scene.characterActions = Array<DeadBallTimeCharacterAction>(characterCount);
    for (int i = 0; i < characterCount; ++i) {
        const CharacterConfig& character = sc.characterActions[i];
        DeadBallTimeCharacterAction& action = scene.characterActions[i];
        action.id = ids[i];
        action.position = scene.scenePosition + q * ActionLayerExtension::ToVector3(character.position);
        action.rotation = scene.sceneRotation;
        action.triggerEndSignal = false;
        action.actionName = character.action;
        // Collected for OnOneSceneStarts, which evens out the heights of the figures that
        // interact.
        if (character.interact)
            scene.interactIds.Add(ids[i]);
    }
    scene.objectAnchorPosition = ActionLayerExtension::ToVector3(sc.objectAnchorPosition);
    scene.cameraActions = sc.cameraActions;
    scene.fovs = sc.fovs;
    scene.items = sc.items;
    scene.itemIdx = sc.itemIdx;
    if (const Ref<MatchUI> ui = MatchUI::GetInstance()) {
        // The effect is given the first character's id, or an empty array for a scene without
        // characters.
        const Array<int> first = characterCount > 0 ? Array<int>{ids[0]} : Array<int>(0);
        ui->AppendScreenEffect("DeadBall", first, sc.dofEnabled);
        // A test scene gets its screen effect, but the UI is not told that dead ball time has
        // begun.
        if (!isTest)
            ui->OnDeadBallTime();
    }
    // With a negative delay the scene is built and may still be saved below, but it is not queued;
    // the method returns true all the same.
    if (delay >= 0)
        AddScene(scene, delay);
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    // Scenes shown during highlights playback are not saved again.
    if (!IsTrainingCamp() && !highlights->InMatchHighlightsPlayback() &&
        MatchHighlightsManager::IsMatchHighlightsDBTScene(scene.type))
        highlights->SaveDeadBallTimeScene(scene);
    return true;
}

void DeadBallTimeManager::AddScene(const DeadBallTimeScene& scene, float delaySeconds) {
    if (delaySeconds < 0)
        return;
    // Counts at once, although the scene reaches the buffer only after the wait.
    ++scenesQueued;
    StartRoutine(DelayedAddScene(Weak<DeadBallTimeManager>(this), scene, delaySeconds));
}

// Takes the scene by value: the routine outlives the caller, so a reference could dangle after the
// first wait.
Engine::Routine DeadBallTimeManager::DelayedAddScene(Weak<DeadBallTimeManager> self, DeadBallTimeScene scene,
                                                     float delay) {
    // Even no delay waits for the next frame.
    if (delay > 0)
        co_yield New<Engine::WaitForSeconds>(delay);
    else
        co_yield nullptr;
    // The director may be destroyed during the wait; the weak reference then drops the scene
    // quietly.
    if (const Ref<DeadBallTimeManager> director = self.Lock()) {
        director->buffer.push_back(std::move(scene));
        // Arms skipping again for each arriving scene; TryToSkipDeadBallTimeScene uses it up.
        director->skipCheck = true;
    }
}

// Meant to be called repeatedly: it does nothing while a scene is playing or the buffer is empty.
void DeadBallTimeManager::Execute() {
    if (isExecuting || buffer.empty())
        return;
    // Copied before the pop, which destroys the front element. The copy is still read when the
    // scene ends or is skipped.
    currentScene = buffer.front();
    buffer.pop_front();
    // Set before the start, because OnDeadBallTimeActionsDone ignores an end reported while this
    // is false.
    isExecuting = true;
    StartNewScene(currentScene);
}

void DeadBallTimeManager::StartNewScene(const DeadBallTimeScene& scene) {
    Log::Info("Dead ball time scene {0} starts: type {1}, {2} characters, {3} queued after it", scene.sceneNO,
              static_cast<int>(scene.type), scene.characterActions ? scene.characterActions.Length() : 0,
              buffer.size());
    // Must come before InitBeforeStartScene, which hides the figures that are not in the set built
    // here.
    CheckIncludedCharacters(scene);
    InitBeforeStartScene(scene);
    if (scene.HasCharacterActions()) {
        // The first pass resets the animators and gathers the distinct action names, so the clips
        // are requested in one call before the second pass starts any action.
        List<std::string> names;
        for (const DeadBallTimeCharacterAction& action : scene.characterActions) {
            // The id is checked before it is used as an index, since scenes handed straight to
            // AddScene have not had their ids checked.
            const Ref<DeadBallTimeCharacterCtrl> ctrl =
                GameHub::IsValidDeadBallTimeId(action.id) ? characterCtrls[action.id] : nullptr;
            if (!ctrl)
                continue;
            if (const Ref<Engine::Animator> animator = animators[action.id])
                animator->Rebind();
            if (!names.Contains(action.actionName))
                names.Add(action.actionName);
        }
        MatchAnimatorCtrl::GetInstance()->OnProLoadAnimationClip(MatchAnimatorCtrl::AnimatorType::DeadBallTimePlayerAC,
                                                                 names);
        for (const DeadBallTimeCharacterAction& action : scene.characterActions) {
            const Ref<DeadBallTimeCharacterCtrl> ctrl =
                GameHub::IsValidDeadBallTimeId(action.id) ? characterCtrls[action.id] : nullptr;
            // A figure that never registered is left out; the scene plays on without it.
            if (!ctrl) {
                Log::Warning("Dead ball time character not registered: {}", action.id);
                continue;
            }
            ctrl->StartNewAction(scene.sceneNO, action);
        }
    }
    // The camera runs relative to the object anchor, the same place the props use.
    if (scene.HasCameraAction() && cameraCtrl)
        cameraCtrl->StartNewAction(scene.sceneNO, scene.ObjectPosition(), scene.ObjectRotation(), scene.cameraActions,
                                   true, scene.fovs);
    StartSceneProps(scene);
    OnOneSceneStarts(scene.interactIds);
}

void DeadBallTimeManager::CheckIncludedCharacters(const DeadBallTimeScene& scene) {
    // Replaces the previous scene's cast. Ids go in unchecked, which is why RestoreNormalMatch
    // tests them again.
    includeCharacter.clear();
    for (int i = 0; i < LengthOf(scene.characterActions); ++i)
        includeCharacter.insert(scene.characterActions[i].id);
}

// Clears the stage: the match athletes are taken over and moved out of sight, and cutscene figures
// left out of this scene are hidden.
void DeadBallTimeManager::InitBeforeStartScene(const DeadBallTimeScene& scene) {
    if (scene.HasCameraAction())
        if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
            camera->SetIsTakenOver(true);
    const Ref<GameHub> hub = GameHub::GetInstance();
    for (int id = 0; id < Constants::DeadBallTimeCharacterCount; ++id) {
        // The loop runs over the cutscene figures, and only ids that are also valid match ids have
        // an athlete behind them.
        if (hub && GameHub::IsValidId(id)) {
            if (const Ref<PlayerActionExecutor> executor = hub->playerActionExecutors[id])
                executor->takeOverBy(TakeOverBy::DeadBallTime);
            if (const Ref<PlayerUpperBodyExecutor> upperBody = hub->playerUpperBodyExecutors[id])
                upperBody->ResetAllExecutors();
            if (const Ref<Engine::Transform> athlete = hub->players[id])
                athlete->position(Constants::OutOfSightPosition);
        }
        if (!includeCharacter.contains(id))
            if (const Ref<DeadBallTimeCharacterCtrl> ctrl = characterCtrls[id])
                ctrl->HideCharacter();
    }
}

// The ball gets its state name from the config through itemIdx; the other props play the state
// named after the scene. An item without a usable name is passed over and the remaining ones still
// start.
void DeadBallTimeManager::StartSceneProps(const DeadBallTimeScene& scene) {
    const std::string sceneName = scene.SceneName().value_or("");
    for (int i = 0; i < LengthOf(scene.items); ++i) {
        const DeadBallTimeObjectType type = scene.items[i];
        if (type == DeadBallTimeObjectType::Ball) {
            // A scene queued as it was built, as the highlights do, has not been checked for its indexes.
            std::string name;
            if (i >= LengthOf(scene.itemIdx) || !config || !config->GetBallConfig(scene.itemIdx[i], name))
                continue;
            // The default entry stands for the scene's own name, which may be empty and is
            // therefore tested afterwards.
            if (name == DeadBallTimeScene::DEFAULT_STATE)
                name = sceneName;
            if (name.empty() || !ballCtrl)
                continue;
            if (const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance())
                ball->OnDeadBallScene();
            // One special state is placed at the scene position; other ball states use the object
            // anchor.
            const Vector3 at =
                name == DeadBallTimeScene::VIRTUAL_STATE_ORIGIN ? scene.scenePosition : scene.ObjectPosition();
            ballCtrl->StartNewAction(scene.sceneNO, at, scene.ObjectRotation(), Array<std::string>{name}, false);
            continue;
        }
        const Ref<DeadBallTimeObjectCtrl> prop = PropOf(*this, type);
        if (prop && !sceneName.empty())
            prop->StartNewAction(scene.sceneNO, scene.ObjectPosition(), scene.ObjectRotation(),
                                 Array<std::string>{sceneName}, false);
    }
}

void DeadBallTimeManager::EqualizePlayersHeight(const List<int>& ids) {
    equalizePlayersHeight = true;
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->EqualizePlayersHeight(ids);
}

// Uses up the screen effect appended when the scene was queued, so effects and scenes have to be
// added in the same order.
void DeadBallTimeManager::OnOneSceneStarts(const List<int>& interactIds) {
    if (interactIds && !interactIds.IsEmpty())
        EqualizePlayersHeight(interactIds);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance()) {
        ui->RenderNextScreenEffect();
        ui->UndoTransparentizeGoalNet();
    }
}

void DeadBallTimeManager::RedressAfterSubstitution(DeadBallTimeSceneType sceneType) {
    if (sceneType != DeadBallTimeSceneType::SubstitutionUp && sceneType != DeadBallTimeSceneType::SubstitutionDown)
        return;
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    // Kits are updated only if the frame carries match info, from which the athletes now on the
    // pitch are read.
    if (ui && currentMatchFrame.MatchInfo())
        ui->UpdateMeshAndKit(Entity::MatchKeyFrameExtension::GetToAthleteIdArray(currentMatchFrame), true);
}

void DeadBallTimeManager::OnOneSceneEnds(DeadBallTimeSceneType sceneType, const List<int>& interactIds) {
    RedressAfterSubstitution(sceneType);
    if (interactIds && !interactIds.IsEmpty())
        RestorePlayersOriginalHeight();
}

// An end signal counts only for the scene now playing: while scene 7 runs, a late signal from
// scene 6 is ignored.
void DeadBallTimeManager::OnDeadBallTimeActionsDone(int sceneNO) {
    if (!isExecuting || sceneNO != currentScene.sceneNO)
        return;
    // Heights are put back here only if another scene is waiting; with an empty buffer a null list
    // is passed and that step is left out.
    OnOneSceneEnds(currentScene.type, buffer.empty() ? List<int>(nullptr) : currentScene.interactIds);
    // The handlers below may queue or end scenes themselves, so the queue is looked at afresh.
    if (buffer.empty())
        RestoreNormalMatch();
    // Cleared last, so an Execute call made by a handler during the restore returns without
    // starting a scene.
    isExecuting = false;
}

// Skipping needs a running scene that allows it and an armed skipCheck. Disarming it at once stops
// repeated presses from scheduling several restores.
void DeadBallTimeManager::TryToSkipDeadBallTimeScene(float delay) {
    if (!isExecuting || !currentScene.allowSkip || !skipCheck)
        return;
    skipCheck = false;
    RestoreNormalMatchInSeconds(delay);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->ClearScreenEffect();
}

// Zero restores at once, a positive time restores later, and a negative one does nothing.
void DeadBallTimeManager::RestoreNormalMatchInSeconds(float seconds) {
    const int compared = ActionUtils::CmpF(seconds, 0);
    if (compared == 0)
        TryRestoreNormalMatch();
    else if (compared > 0)
        StartRoutine(DelayedRestore(Weak<DeadBallTimeManager>(this), seconds));
}

Engine::Routine DeadBallTimeManager::DelayedRestore(Weak<DeadBallTimeManager> self, float delay) {
    co_yield New<Engine::WaitForSeconds>(delay);
    if (const Ref<DeadBallTimeManager> director = self.Lock())
        director->TryRestoreNormalMatch();
}

// Abandons the whole sequence, not just the current scene. A delayed call that finds nothing
// playing has no effect.
void DeadBallTimeManager::TryRestoreNormalMatch() {
    if (!isExecuting)
        return;
    isExecuting = false;
    // A skipped substitution scene never reaches its end, where the figures are dressed anew: do it here.
    DeadBallTimeSceneType redress = currentScene.type;
    // Looks through the queue for substitutions that will now never play. If a substitution is
    // running and none is queued, its own type still triggers the redress.
    for (const DeadBallTimeScene& dropped : buffer)
        if (dropped.type == DeadBallTimeSceneType::SubstitutionUp ||
            dropped.type == DeadBallTimeSceneType::SubstitutionDown)
            redress = dropped.type;
    // Must precede the clear only in that the type was read from the buffer; one update dresses
    // the whole team, so a single call covers several dropped substitutions.
    RedressAfterSubstitution(redress);
    buffer.clear();
    RestoreNormalMatch();
}

// Shared by the natural end and the skip. OnDeadBallTimeEnd comes last because it may set a match
// camera, which needs the takeover released first.
void DeadBallTimeManager::RestoreNormalMatch() {
    skipCheck = false;
    if (cameraCtrl)
        cameraCtrl->StopAction();
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->SetIsTakenOver(false);
    // Stops only the kinds of prop the current scene used, so currentScene must still describe the
    // scene that is ending.
    for (const DeadBallTimeObjectType type : {DeadBallTimeObjectType::Ball, DeadBallTimeObjectType::Card,
                                              DeadBallTimeObjectType::Flag, DeadBallTimeObjectType::Board})
        if (currentScene.HasObjectAction(type))
            if (const Ref<DeadBallTimeObjectCtrl> prop = PropOf(*this, type))
                prop->StopAction();
    for (const int id : includeCharacter)
        if (GameHub::IsValidDeadBallTimeId(id))
            if (const Ref<DeadBallTimeCharacterCtrl> ctrl = characterCtrls[id])
                ctrl->StopAction();
    includeCharacter.clear();
    OnDeadBallTimeEnd();
}

// Decides how play resumes from the current match event. Most branches unfreeze the clock; game
// over, a special start and the first shoot-out kick leave it frozen here.
void DeadBallTimeManager::OnDeadBallTimeEnd() {
    Log::Info("Dead ball time ends after scene {0}", currentScene.sceneNO);
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (ui)
        ui->ApplyScreenEffect("Default");
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    // During highlights playback the highlights manager takes over, and the match event must not
    // be acted on again.
    if (highlights->InMatchHighlightsPlayback()) {
        clock->TLUnfreeze();
        highlights->OnDeadBallTimeSceneEnd();
        return;
    }
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    switch (currentMatchFrame.MatchEvent()) {
    case MatchEventType::NontimedKickOff:
        if (camera)
            camera->SetKickOffCamera();
        if (ui)
            ui->OnStartTime();
        // Before the match and in the first half the clock resumes here; in later stages the
        // separate handler takes charge.
        if (matchStage == Entity::MatchStage::None) {
            clock->TLUnfreeze();
        } else if (matchStage == Entity::MatchStage::FirstHalf) {
            if (const Ref<FightMenuManager> menu = FightMenuManager::GetInstance())
                menu->ShowTeamsInformationOnStart();
            clock->TLUnfreeze();
        } else {
            OnNontimedKickOffAfterGameStart();
        }
        break;
    case MatchEventType::TimedKickOff:
        // The goal animation is stopped only if the player's side took the shot.
        if (GameHub::IsPlayer(team->Shooter()) && ui)
            ui->OnStopGoalAnimation();
        clock->TLUnfreeze();
        // A replay starts only after the clock runs again, and only for a shot with playback
        // enabled.
        if (team->InShooting()) {
            const Ref<PlaybackCenter> playback = PlaybackCenter::GetInstance();
            if (playback->IsPlaybackEnabled())
                playback->StartPlayback();
        }
        break;
    case MatchEventType::NormalPlayOn:
        clock->TLUnfreeze();
        // The event is handed to the hub now that the scene no longer covers play.
        if (const Ref<GameHub> hub = GameHub::GetInstance())
            hub->HandleMatchEvent(currentMatchFrame, preMatchEvent);
        break;
    case MatchEventType::IndirectFreeKick:
        if (camera)
            camera->SetIndirectFreeKickCamera();
        clock->TLUnfreeze();
        break;
    case MatchEventType::GameOver:
        // Has to be tested before SetGameOverCamera sets the flag; the other way round the figures
        // would never be disabled.
        if (!hasSetGameOverCamera)
            DisableDeadBallTimeCharacters();
        SetGameOverCamera();
        if (ui)
            ui->OnGameOver();
        break;
    case MatchEventType::PenaltyShootOutKick:
        // The first kick opens the shoot-out with its own camera and UI; from the second on, the
        // clock simply resumes.
        if (team->PenaltyShootOutKickTimes() == 1) {
            if (camera)
                camera->SetLookAtFieldCenterCamera();
            if (ui)
                ui->OnPenaltyShootOut();
        } else {
            clock->TLUnfreeze();
        }
        break;
    case MatchEventType::PrepareSpecialStart:
        if (ui)
            ui->OnSpecialStartTime();
        break;
    default:
        // Events without special handling still have to release the clock, or play would stay
        // frozen.
        clock->TLUnfreeze();
    }
}

}
