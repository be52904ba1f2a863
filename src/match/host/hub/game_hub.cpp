/*
 * Runs the life of the match scene's hub, from registration through the start sequence and the
 * per-frame pumping of the scheduler to the teardown of the match singletons. Start resets the
 * state and calls StartMatch, which picks a way in by the match's start type. The shared switch is
 * isOpening: Reset sets it, and the scheduler's frame step is held back until DoMatchStartImpl
 * clears it. The start steps are routines spread over frames; those that use the hub hold it
 * weakly and lock it again after each wait. A separate reflection walk lists the engine objects
 * that the hub keeps alive.
 */
#include "match/host/hub/game_hub.h"

#include "foundation/crash_reports/noxel_agent.h"
#include "foundation/helpers/scene_helpers.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/consumers/record_consumers.h"
#include "match/host/hub/game_event.h"
#include "match/host/scheduler/behavior_scheduler.h"
#include "match/host/singletons.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "match/scene/stadium/slogan_and_flag_manager.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/shader.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::MatchUI;
using MatchConstants::MatchStartType;

GameHub::GameHub() : gameEvent(New<GameEvent>()) {}

Ref<GameHub> GameHub::GetInstance() {
    return SceneRegistration<GameHub>::Get();
}

namespace {

/// Deep enough for the hub's tables of executors and their records.
constexpr int referenceDepth = 6;

// Walks depth first through public instance fields and collections, adding engine objects to
// `found`. CollectReferences starts it at depth 1, so values at depths 1 to 6 are looked at: a
// table in the hub is at 1, its elements at 2, their fields at 3.
void GatherReferences(const Value& value, int depth, List<Ref<EngineObject>>& found,
                      std::unordered_set<const void*>& seen) {
    if (value.IsNull() || depth > referenceDepth)
        return;
    if (const Object* object = value.AsObject()) {
        // Objects are known by address, which lists each one once and ends the walk when objects
        // refer to each other in a circle.
        if (!seen.insert(object).second)
            return;
        // An engine object is a leaf: it is listed, but its own fields are not followed.
        if (const Ref<EngineObject> engineObject = TryCast<EngineObject>(value)) {
            found.Add(engineObject);
            return;
        }
        if (const Ref<System::Collections::IEnumerable> elements = TryCast<System::Collections::IEnumerable>(value)) {
            for (const Ref<System::Collections::IEnumerator> each = elements->GetEnumerator(); each->MoveNext();)
                GatherReferences(each->Current(), depth + 1, found, seen);
            return;
        }
    }
    // Past this point come plain objects and structures; numbers and other simple values hold no
    // references. A structure has no address in `seen`, so the depth limit alone bounds nested
    // ones.
    const Type* type = value.GetType();
    if (!type || (!value.AsObject() && type->Kind() != TypeKind::Struct))
        return;
    for (; type; type = type->BaseType())
        for (const Field& field : type->Members().fields) {
            if (!field.IsPublic() || field.IsStatic())
                continue;
            Value self = value;
            Value held;
            // A field is followed just when its read succeeds, so one that cannot be read does not
            // end the whole walk.
            if (Guarded(field.name, [&] { held = field.Get(self); }))
                GatherReferences(held, depth + 1, found, seen);
        }
}

}

List<Ref<EngineObject>> GameHub::CollectReferences() {
    List<Ref<EngineObject>> found;
    // The hub is itself an engine object, so GatherReferences would stop at it; its fields are
    // therefore walked here. Marking it as seen keeps references back to the hub out of the list.
    std::unordered_set<const void*> seen{this};
    const Value hub(static_cast<Object*>(this));
    for (const Type* type = GetType(); type; type = type->BaseType())
        for (const Field& field : type->Members().fields)
            if (field.IsPublic() && !field.IsStatic()) {
                Value self = hub;
                GatherReferences(field.Get(self), 1, found, seen);
            }
    return found;
}

Ref<BehaviorScheduler> GameHub::GetBehaviorSchedulerInstance() {
    if (!scheduler)
        scheduler = New<BehaviorScheduler>(playerActionExecutors, playerUpperBodyExecutors);
    return scheduler;
}

void GameHub::Awake() {
    // Done in Awake so that GetInstance already finds the hub when Start runs.
    SceneRegistration<GameHub>::Set(this);
}

void GameHub::Start() {
    MatchAnimatorCtrl::GetInstance()->AddGameHub(Ref<GameHub>(this));
    // Must precede StartMatch: it clears the clock, the consumer and the team state and puts the
    // hub into opening mode.
    Reset();
    StartMatch();
}

void GameHub::Update() {
    // Effects that must keep moving while the match is slowed or held read this rather than the scaled time.
    Shader::SetGlobalFloat("_RealTime", Time::realtimeSinceStartup());
    // Fetched before the check, so the scheduler is made even during the opening. The opening
    // holds back UpdateFunction alone; LateUpdateFunction runs in every frame.
    const Ref<BehaviorScheduler> pump = GetBehaviorSchedulerInstance();
    if (!isOpening)
        pump->UpdateFunction();
}

void GameHub::LateUpdate() {
    GetBehaviorSchedulerInstance()->LateUpdateFunction();
}

void GameHub::OnDestroy() {
    MatchAnimatorCtrl::GetInstance()->RemoveGameHub(Ref<GameHub>(this));
    // Emptying the slots lets go of the athletes' components even if something still holds a
    // reference to the hub.
    for (int slot = 0; slot < SlotCount; ++slot) {
        playerActionExecutors[slot] = nullptr;
        playerUpperBodyExecutors[slot] = nullptr;
        players[slot] = nullptr;
        animators[slot] = nullptr;
    }
    PlaybackCenter::Destroy();
    TeamStateManager::Destroy();
    TimeLine::Destroy();
    MatchHighlightsManager::Destroy();
    // Cleared last, so GetInstance still gives the hub while the singletons above are being
    // destroyed.
    SceneRegistration<GameHub>::Clear(this);
}

void GameHub::Reset() {
    TimeLine::GetInstance()->Reset();
    MatchEventConsumer::GetInstance()->Reset();
    TeamStateManager::GetInstance()->Reset();
    isOpening = true;
}

void GameHub::StartMatch() {
    // Slots without a registered executor are skipped, so an incomplete line-up does not stop the
    // start.
    for (int slot = 0; slot < SlotCount; ++slot)
        if (const Ref<PlayerActionExecutor> executor = playerActionExecutors[slot])
            executor->StopTakeOverByOthers();
    NoxelAgent::PrintLog(LogSeverity::LogInfo, "StartMatch");
    GetBehaviorSchedulerInstance()->IsStarted = false;
    if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
        crowd->OnOpening();
    // The model is built before the worker starts; without one the match starts without the pre-match panel.
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    switch (model ? model->GetMatchStartType() : MatchStartType::None) {
    case MatchStartType::MatchInfo:
    case MatchStartType::TeamsInfo:
        if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
            commentary->OnOpening();
        EnablePreMatch();
        break;
    case MatchStartType::None:
        StartRoutine(StartMatchWithoutPreMatch(Weak<GameHub>(this)));
        break;
    // Starts nothing here: the hub stays in opening mode until DoMatchStart is reached by another
    // call.
    case MatchStartType::ConditionsShow:
        break;
    }
}

void GameHub::EnablePreMatch() {
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnEnablePreMatch();
}

void GameHub::DisablePreMatch() {
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnDisablePreMatch();
}

void GameHub::StartWithoutPreMatch() {
    StartRoutine(StartMatchWithoutPreMatch(Weak<GameHub>(this)));
}

// Waits one frame, then hands the start to the fight menu. It does not touch the hub, and without
// an interface or a fight menu manager it ends with nothing started.
Routine GameHub::StartMatchWithoutPreMatch(Weak<GameHub> /*hub*/) {
    co_yield nullptr;
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (ui && ui->fightMenuManager)
        ui->fightMenuManager->StartMatch();
}

// The two routines overlap: the first turns opening mode on before its wait, the second waits a
// frame and then goes on to turn it off. Setting the flag after that wait instead could hold the
// scheduler back again.
void GameHub::MatchOpening() {
    StartRoutine(HandleMatchOpening(Weak<GameHub>(this)));
    StartRoutine(HandleMatchStart(Weak<GameHub>(this)));
}

void GameHub::MatchStart() {
    StartRoutine(HandleMatchStart(Weak<GameHub>(this)));
}

Routine GameHub::HandleMatchOpening(Weak<GameHub> hub) {
    if (const Ref<GameHub> self = hub.Lock()) {
        self->isOpening = true;
        if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
            camera->enabled(true);
    }
    co_yield nullptr;
    // Locked anew because the hub may have been destroyed during the wait; the routine then ends
    // quietly.
    if (const Ref<GameHub> self = hub.Lock())
        self->DisablePreMatch();
}

Routine GameHub::HandleMatchStart(Weak<GameHub> hub) {
    co_yield nullptr;
    if (const Ref<GameHub> self = hub.Lock()) {
        self->DoMatchStart();
        self->DisablePreMatch();
    }
}

void GameHub::DoMatchStart() {
    if (const Ref<SloganAndFlagManager> slogans = SloganAndFlagManager::GetInstance())
        slogans->ShowDynamicSlogan(false);
    StartRoutine(DoMatchStartImpl(Weak<GameHub>(this)));
}

// Clears opening mode before the wait and tells the interface a frame later, so the scheduler is
// already free to run when OnMatchStart arrives. The hub is not needed after the wait and is not
// locked again.
Routine GameHub::DoMatchStartImpl(Weak<GameHub> hub) {
    if (const Ref<GameHub> self = hub.Lock())
        self->isOpening = false;
    co_yield nullptr;
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnMatchStart();
    for (const Ref<SceneObject>& referee : SceneObject::FindAllWithTag("Referee"))
        VantelGameObjectExtension::FastSetActive(referee, false);
}

}
