#include "app/binding/host_classes.h"
#include "app/binding/lua_exception.h"
#include "app/binding/lua_table.h"
#include "foundation/crash_reports/noxel_agent.h"
#include "foundation/diagnostics/frame_rate.h"
#include "foundation/helpers/scene_helpers.h"
#include "match/animation/animator/match_animator_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/match_loader.h"
#include "match/hud/athlete_buff_views.h"
#include "match/hud/challenge_fail_pop_view.h"
#include "match/hud/coach/coach_skill_manager.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/menu/tactics_box_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/prefab_cache.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/models/match_info_model.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "match/scene/audio/music_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/console.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Panel = MatchConstants::CurrentUIPanel;
using HudView::Show;
using Quarrix::VantelFramework::ResManager;

namespace {

constexpr const char* LoadingOverlayPath = "Assets/QuarrixRes/Game/UI/Match/Loading/SceneLoading.prefab";

void DestroyObject(const Ref<SceneObject>& object) {
    if (object)
        EngineObject::Destroy(object);
}

void ShowCamera(const Ref<Camera>& camera) {
    if (camera)
        Show(camera->sceneObject(), true);
}

// A script's own error is logged by its world; the clean-up and the retry go on past it.
template <class F>
void RunScript(F&& call) {
    try {
        call();
    } catch (const Vesper::LuaException&) {
    }
}

}

// Leaving the match.

void FightMenuManager::ExitScene() {
    PATCHABLE();
    // One clean-up per match scene: a second press while it waits for the worker would clear the menu's scene.
    if (isExiting)
        return;
    isExiting = true;
    NoxelAgent::PrintLog(LogSeverity::LogInfo, "ExitScene");
    FpsCtrl::Close("On ExitScene");
    matchUITable = nullptr;
    const Ref<EngineObject> prefab = ResManager::LoadRes(LoadingOverlayPath);
    Ref<SceneObject> loading = prefab ? TryCast<SceneObject>(EngineObject::Instantiate(prefab)) : nullptr;
    // Without the overlay's template the clean-up still needs an object that survives the scene.
    if (!loading)
        loading = New<SceneObject>("SceneLoading");
    ResManager::DontDestroyOnLoad(loading, true);
    Ref<Coroutine_Runner> runner = loading->GetComponent<Coroutine_Runner>();
    if (!runner)
        runner = loading->AddComponent<Coroutine_Runner>();
    runner->StartRoutine(ClearMatchSceneOnExit(loading));
}

Routine FightMenuManager::ClearMatchSceneOnExit(const Ref<SceneObject>& loading) {
    PATCHABLE(loading);
    return ClearMatchSceneOnExitSteps(Weak<FightMenuManager>(this), loading);
}

Routine FightMenuManager::ClearMatchSceneOnExitSteps(Weak<FightMenuManager> root, Ref<SceneObject> loading) {
    co_yield New<WaitForEndOfFrame>();
    Time::timeScale(1);
    CoreGameController::Stop();
    while (CoreGameController::IsAlive())
        co_yield New<WaitForEndOfFrame>();

    // Everything below runs in one step: the overlay that runs this routine is destroyed on the way.
    DataProvider::Stop();
    if (const Ref<FightMenuManager> self = root.Lock()) {
        DestroyObject(std::exchange(self->penaltyShootOutBar, nullptr));
        self->penaltyShootOutBarSpt = nullptr;
        self->UnregisterEvent();
        DestroyObject(std::exchange(self->manualOperateObject, nullptr));
    }
    PrefabCache::Destroy();
    if (const Ref<MatchAnimatorCtrl> animators = MatchAnimatorCtrl::GetInstance())
        animators->End();
    ResManager::DestroyAll();
    RunScript([] { HudScripts::CallGlobal("res", "OnPopSceneWithoutCurrentImmediate"); });
    ShowCamera(ResManager::GetUIMainCamera());
    ShowCamera(ResManager::GetUIDialogCamera());
    DestroyObject(loading);
    MusicManager::Play();
    System::GC::Collect();
    ResManager::UnloadUnusedRes();
    // The match is over: what it held back as repeats is counted now, and the next match says its faults afresh.
    Console::ReportRepeats();
}

void FightMenuManager::OnGameOverContinue() {
    PATCHABLE();
    if (HudScripts::IsMatchType(matchInfoModel, MatchConstants::MatchType::GLOBALCHALLENGE)) {
        if (matchDataPanel)
            matchDataPanel->OnShowTolvMatchResult();
        return;
    }
    ExitScene();
}

void FightMenuManager::OnQuestGameOverContinue() {
    PATCHABLE();
    HudScripts::CallWithSelf(matchUITable, "requestQuestGameOverGoOn");
}

void FightMenuManager::OnGameRetry() {
    PATCHABLE();
    HudScripts::CallWithSelf(matchUITable, "requestQuestGameRetry");
}

// The in-place retry.

void FightMenuManager::StartGameRetry() {
    PATCHABLE();
    // Once the match is being left there is nothing to retry: a worker started now would outlive the scene and hold
    // the menu's next kick-off back.
    if (isExiting)
        return;
    CoreGameController::Stop();
    StartRoutine(RestartCoreGame());
}

Routine FightMenuManager::RestartCoreGame() {
    PATCHABLE();
    return RestartCoreGameSteps(Weak<FightMenuManager>(this));
}

Routine FightMenuManager::RestartCoreGameSteps(Weak<FightMenuManager> root) {
    // The old worker reads the models, the mailbox and the bridge until it ends: nothing is reset before that.
    while (CoreGameController::IsAlive())
        co_yield New<WaitForEndOfFrame>();
    const Ref<FightMenuManager> self = root.Lock();
    // A leave that came while the old worker ended wins: its clean-up takes the scene down, and the menu's kick-off
    // starts the next simulation.
    if (!self || self->isExiting)
        co_return;
    DataProvider::Stop();
    Models::MatchInfoModel::GetInstance()->Reset();
    MatchLoader::InitEmulatorInput();
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->ResetOnGameRetry();
    if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
        commentary->ResetOnGameRetry();
    PlaybackCenter::GetInstance()->ResetOnGameRetry();
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->ResetOnGameRetry();
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (hub)
        hub->Reset();
    ResManager::UnloadUnusedRes();
    // The old match's state has gone: its pages go back before the new match takes its own, as on the way out.
    System::GC::Collect();
    CoreGameController::Start();
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->InitCameraStates();
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->Init();
    self->InitOnMatchRetry();
    if (hub)
        hub->StartMatch();
    if (self->note)
        self->note->ResetNotePanelState();
    if (self->matchDataPanel)
        Show(self->matchDataPanel->QuestResultPanel, false);
    self->IsInPenaltyShootOut(false);
    if (self->matchHighlightInfoList) {
        self->matchHighlightInfoList.Clear();
        self->matchHighlightInfoList = nullptr;
    }
}

void FightMenuManager::InitOnMatchRetry() {
    PATCHABLE();
    isGameOver = false;
    SetPanelActive(Panel::SETTLEMENT_SYSTEM, false);
    // The half-time panel lies inside the settlement: a retry from half time must not leave it up there, for the
    // retried match starts without one, as a new match does.
    if (matchDataPanel)
        Show(matchDataPanel->halfDataPanel, false);
    // Nor the break's banner, which a retry soon after the half-time panel's continue finds still up, nor both teams'
    // bar of the kick-off before it: that would slide out on the old match's schedule, over the new match's pre-match
    // panel and its score panel.
    Show(matchBreak, false);
    Show(preMatchBar, false);
    // The panels of play stand as they do when a match opens: the score panel up, the quest conditions, the menu and
    // the ball owner's name hidden until the kick-off brings them; and an old opening's delayed display, still
    // waiting, brings nothing back over the new match's pre-match panel.
    for (const Ref<RunningRoutine>& display : std::exchange(matchInfoDisplays, {}))
        StopRoutine(display);
    SetPanelActive(Panel::TEAM_SCORE_PANEL, true);
    // The score panel reads the new match's score, which the models were reset to, where it kept the last attempt's
    // until the new match's first goal.
    UpdateMatchScore();
    Show(questConditions, false);
    Show(note, false);
    Show(ballOwnerInfo, false);
    // The clock starts as a new match's does: no stage until the first play on, and no added time up.
    matchStage = Entity::MatchStage::None;
    displayTimeOffset = 0;
    stoppageTime = 0;
    previousTime = 0;
    DisplayTime(0);
    HideMatchAddTime();
    // The shoot-out's views start afresh: a kept notice would never show again, and its clock would stay held.
    DestroyObject(std::exchange(penaltyList, nullptr));
    DestroyObject(std::exchange(penaltyShootOutBar, nullptr));
    penaltyShootOutBarSpt = nullptr;
    // The retried match replays the same records: the notices' repeat filter and the coach items start again.
    if (athleteBuffViewManager)
        athleteBuffViewManager->ClearRepeatFilter();
    if (coachSkillManager)
        coachSkillManager->ResetOnGameRetry();
    TryToInitQuestConditions();
}

void FightMenuManager::ResetTacticsMenu() {
    PATCHABLE();
    if (!note || !note->tacticsBox)
        return;
    if (const Ref<TacticsBoxView> tactics = note->tacticsBox->GetComponent<TacticsBoxView>())
        tactics->ResetView();
}

// A failed challenge stage.

void FightMenuManager::ResetMatch(const Entity::MatchNotice& notice) {
    PATCHABLE(notice);
    const Ref<Vesper::LuaTable> scripts = matchUITable;
    const auto canRetry =
        scripts ? scripts->Get<Delegate<bool(Ref<Vesper::LuaTable>, std::string)>>("IsStageCanRetry") : nullptr;
    if (canRetry && canRetry(scripts, currentMatchStageId))
        StartRoutine(ShowChallengeFailPop(notice));
}

Routine FightMenuManager::ShowChallengeFailPop(Entity::MatchNotice notice) {
    PATCHABLE(notice);
    return ShowChallengeFailPopSteps(Weak<FightMenuManager>(this), notice);
}

Routine FightMenuManager::ShowChallengeFailPopSteps(Weak<FightMenuManager> root, Entity::MatchNotice notice) {
    co_yield New<WaitForSeconds>(notice.ResetMatchDelayTime() + 3);
    const Ref<FightMenuManager> self = root.Lock();
    if (!self)
        co_return;
    if (self->challengeFailPopView)
        self->challengeFailPopView->Show();
    if (const Ref<TimeLine> clock = self->timeLine)
        clock->StopTimeProceed();
}

void FightMenuManager::InitChallengeFailPop() {
    PATCHABLE();
    if (challengeFailPopView || !PrefabCache::ChallengeFailPop)
        return;
    const Ref<SceneObject> popup =
        TryCast<SceneObject>(EngineObject::Instantiate(PrefabCache::ChallengeFailPop, transform(), false));
    if (!popup)
        return;
    popup->SetActive(false);
    challengeFailPopView = popup->GetComponent<ChallengeFailPopView>();
    if (!challengeFailPopView)
        return;
    // Closing the popup by its countdown or retry resumes the held clock and asks the scripts to retry.
    const Weak<FightMenuManager> weak(this);
    challengeFailPopView->onAnimationEnd += Delegate<void()>([weak] {
        const Ref<FightMenuManager> self = weak.Lock();
        if (!self)
            return;
        if (const Ref<TimeLine> clock = self->timeLine)
            clock->ResumeTimeProceed();
        self->OnGameRetry();
    });
}

}
