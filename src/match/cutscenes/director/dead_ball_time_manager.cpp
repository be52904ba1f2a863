/*
 * Keeps the cut-scene director registered, holds its table of characters and supplies the steps
 * that scene builders share. Awake publishes the director, Start prepares its queue and match
 * state, Update runs the queue, and OnDestroy withdraws it. Characters enter themselves in the
 * table by on-field id. A builder takes a configuration, picks ids for its characters and queues
 * the result at a pitch position.
 */
#include "match/cutscenes/director/dead_ball_time_manager.h"

#include "foundation/logging/glog.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/director/dead_ball_time_character_ctrl.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx {

using CoreGame::UI::Models::MatchInfoModel;
using Engine::Vector2;
using Engine::Vector3;

// The tables are sized here, not in Start, so that a character may register before the director's
// own Start has run.
DeadBallTimeManager::DeadBallTimeManager() {
    characterCtrls = Array<Ref<DeadBallTimeCharacterCtrl>>(Constants::DeadBallTimeCharacterCount);
    animators = Array<Ref<Engine::Animator>>(Constants::DeadBallTimeCharacterCount);
}

Ref<DeadBallTimeManager> DeadBallTimeManager::GetInstance() {
    return SceneRegistration<DeadBallTimeManager>::Get();
}

void DeadBallTimeManager::Awake() {
    // Done on waking because characters look the director up in their own Start, and one that
    // finds none is not registered.
    SceneRegistration<DeadBallTimeManager>::Set(this);
}

void DeadBallTimeManager::Start() {
    MatchAnimatorCtrl::GetInstance()->AddDeadBallTimeManager(Ref<DeadBallTimeManager>(this));
    hub = GameHub::GetInstance();
    InitExecutor();
    InitController();
}

void DeadBallTimeManager::Update() {
    Execute();
}

// Undoes the registrations of both Start and Awake, so neither keeps pointing to a destroyed
// director.
void DeadBallTimeManager::OnDestroy() {
    MatchAnimatorCtrl::GetInstance()->RemoveDeadBallTimeManager(Ref<DeadBallTimeManager>(this));
    SceneRegistration<DeadBallTimeManager>::Clear(this);
}

void DeadBallTimeManager::InitExecutor() {
    buffer.clear();
    includeCharacter.clear();
    isExecuting = false;
    skipCheck = false;
}

// Takes the configuration and the model afresh and replaces the position and height arrays, so
// values read earlier are gone after a call.
void DeadBallTimeManager::InitController() {
    config = DeadBallTimeConfig::GetInstance();
    playerPositions = Array<Vector3>(Constants::MatchAthleteCount);
    playerHeights = Array<float>(Constants::MatchAthleteCount);
    matchInfoModel = MatchInfoModel::Built();
    equalizePlayersHeight = false;
    hasSaveCatch = false;
    shootCauseEvent = Entity::MatchEventType::Invalid;
    wasInFastForward = false;
    hasSetGameOverCamera = false;
    // Numbering starts at 1, so no queued scene shares the 0 that scenes and characters hold
    // before they are given a number.
    sceneIndex = 1;
}

void DeadBallTimeManager::ResetOnGameRetry() {
    ResetControllerOnGameRetry();
    ResetExecutorOnGameRetry();
}

// The scene number is left alone: if it went back to 1, a late end signal from before the retry
// could match a new scene. The configuration, model and athlete arrays also stay.
void DeadBallTimeManager::ResetControllerOnGameRetry() {
    equalizePlayersHeight = false;
    hasSaveCatch = false;
    wasInFastForward = false;
    hasSetGameOverCamera = false;
    shootCauseEvent = Entity::MatchEventType::Invalid;
}

// Only the director's flags and waiting scenes are cleared; characters that are already playing
// are not stopped here.
void DeadBallTimeManager::ResetExecutorOnGameRetry() {
    isExecuting = false;
    skipCheck = false;
    buffer.clear();
}

// Playback needs an empty queue only, so the controller's match flags are kept.
void DeadBallTimeManager::StartPlaybackMatchHighlights() {
    ResetExecutorOnGameRetry();
}

void DeadBallTimeManager::SetSkipMatchOpening() {
    notStartFromBeginning = true;
}

void DeadBallTimeManager::RegisterDeadBallTimeCharacter(const std::string& characterName,
                                                        const Ref<DeadBallTimeCharacterCtrl>& ctrl,
                                                        const Ref<Engine::Animator>& anim) {
    const int id = GameHub::GetPlayerIdByName(characterName);
    // The reverse lookup gives 0 for a name it does not know, which only "player1" may have.
    if (id == 0 && characterName != "player1")
        return;
    if (!GameHub::IsValidDeadBallTimeId(id))
        return;
    // A later character of the same id replaces the earlier one. The animator may be null, as a
    // character without a match animator passes none.
    characterCtrls[id] = ctrl;
    animators[id] = anim;
}

Ref<Engine::SceneObject> DeadBallTimeManager::GetDeadBallTimeCharacterObj(int onfieldId) {
    if (!GameHub::IsValidDeadBallTimeId(onfieldId))
        return nullptr;
    // The slot stays null until a character of that id has registered.
    const Ref<DeadBallTimeCharacterCtrl> ctrl = characterCtrls[onfieldId];
    return ctrl ? ctrl->sceneObject() : nullptr;
}

// The objects stay active, only moved away; empty slots are skipped.
void DeadBallTimeManager::HideDeadBallTimeCharacters() {
    for (int id = 0; id < characterCtrls.Length(); ++id)
        if (const Ref<DeadBallTimeCharacterCtrl> ctrl = characterCtrls[id])
            ctrl->HideCharacter();
}

// A character switched off here comes back when StartNewAction activates its object.
void DeadBallTimeManager::DisableDeadBallTimeCharacters() {
    for (int id = 0; id < characterCtrls.Length(); ++id)
        if (const Ref<DeadBallTimeCharacterCtrl> ctrl = characterCtrls[id])
            ctrl->DisableCharacter();
}

// Shared steps of the builders ---------------------------------------------------------------------------------

bool DeadBallTimeManager::Take(DeadBallTimeSceneType type, SceneConfig& sc) {
    // A successful take uses up that entry's turn, even if the queue then refuses the scene.
    if (config && config->GetNextSceneConfig(type, sc))
        return true;
    // Content that lacks the scene (an empty list, a scene left out of the file) leaves the moment without it. A file
    // that is missing as a whole was said once as it was loaded, and a cleared one lacks its scenes on purpose.
    if (!config || !config->ServesReadScenes())
        return false;
    const std::string file(DeadBallTimeConfig::CONFIG_HOLDER_FILE);
    const std::string scene = Value::From(type).ToString();
    Console::WriteOnce(
        LogType::Warning, fmt::format("dead ball scene {} {}", file, scene),
        fmt::format("The dead ball time config \"{}\" has no scene \"{}\": it is left out.", file, scene));
    return false;
}

// The usual settings for a builder: the scene may be skipped, has no delay and is no test.
bool DeadBallTimeManager::Queue(const SceneConfig& sc, Vector2 position, const Array<int>& ids) {
    return AddDeadBallTimeScene(sc, position, ids, true, 0, false);
}

// The configuration comes first because its characters decide which ids are sought. False means
// that there was no scene or that the queue refused it.
bool DeadBallTimeManager::TakeAroundAndQueue(DeadBallTimeSceneType type, int hero, FindCharacterParam param,
                                             Vector2 position) {
    SceneConfig sc;
    if (!Take(type, sc))
        return false;
    return Queue(sc, position, GetCharacterIdsByConfig(sc, hero, param));
}

int DeadBallTimeManager::Kicker() {
    // The hub is looked up anew, as the member of the same name is empty until Start. Without a
    // hub the kicker is -1.
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->PeekBallHandlerOnNormalPlayOn() : -1;
}

Vector3 DeadBallTimeManager::BallSpot(int kicker) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    // An unknown kicker gives a default vector, which a caller cannot tell from a real spot with
    // the same coordinates.
    return hub && GameHub::IsValidId(kicker) ? hub->PeekBallResetPositionOnNormalPlayOn(kicker) : Vector3();
}

Ref<CoreGame::UI::Models::Athlete> DeadBallTimeManager::KnownAthlete(int athleteId) const {
    // A line-up written by a script may name athletes that the model does not have; the model's own look-up raises
    // for those, so they are sought here and are simply absent.
    if (!matchInfoModel || athleteId < 0)
        return nullptr;
    // The player's team is searched first, then the opponent's. A missing team, line-up or entry
    // is passed over, so a partly filled model yields no athlete instead of failing.
    for (const Ref<CoreGame::UI::Models::Team>& team : {matchInfoModel->PlayerTeam(), matchInfoModel->OpponentTeam()})
        if (team && team->Athletes())
            for (const Ref<CoreGame::UI::Models::Athlete>& athlete : team->Athletes())
                if (athlete && athlete->Id() == athleteId)
                    return athlete;
    return nullptr;
}

Vector3 DeadBallTimeManager::PositionOf(int slot) const {
    // The array is null until InitController has run; that case and a slot of -1 both give a
    // default vector.
    return playerPositions && slot >= 0 && slot < playerPositions.Length() ? playerPositions[slot] : Vector3();
}

// False does not leave the clock alone: both branches call TLFreeze, a held freeze without an
// argument and the other with 0.2.
void DeadBallTimeManager::Freeze(bool held) {
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    if (held)
        clock->TLFreeze();
    else
        clock->TLFreeze(0.2f);
}

}
