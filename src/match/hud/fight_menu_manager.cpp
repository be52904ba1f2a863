#include "match/hud/fight_menu_manager.h"

#include "app/binding/lua_env.h"
#include "app/binding/lua_table_utils.h"
#include "app/components/lua_behaviour.h"
#include "foundation/language/language_converter.h"
#include "foundation/logging/log.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/singletons.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/coach/coach_skill_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_message_panel.h"
#include "match/hud/menu/formation_panel_view.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/pre_match_panels.h"
#include "match/hud/replay_manager.h"
#include "match/hud/score/player_event_panel.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/score/team_score_view.h"
#include "match/hud/shoot_float_panel_view.h"
#include "match/hud/state/state_panel_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/gesture/finger_test.h"
#include "match/manual/gesture/shoot_panels.h"
#include "match/models/match_info_model.h"
#include "match/results/quests/quest_condition_manager.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/system/preferences.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Panel = MatchConstants::CurrentUIPanel;
using HudView::Show;

namespace {

template <class T>
bool IsActive(const Ref<T>& component) {
    return component && component->sceneObject()->activeSelf();
}

constexpr const char* ReplayLogoSprite = "Assets/QuarrixRes/Game/UI/Scene/Login/PlusImages/logo.png";

}

Ref<FightMenuManager> FightMenuManager::instance() {
    PATCHABLE_STATIC();
    return GetInstance();
}

Ref<FightMenuManager> FightMenuManager::GetInstance() {
    PATCHABLE_STATIC();
    return SceneRegistration<FightMenuManager>::Get();
}

void FightMenuManager::Awake() {
    PATCHABLE();
    const std::string all = LanguageConverter::GetLangValue("match_skill_all") + "+";
    skillValuePrefix = Dictionary<std::string, std::string>();
    for (const auto& [skill, prefix] :
         {std::pair{"A07", std::string("+")}, std::pair{"B03", all}, std::pair{"G01", all},
          std::pair{"G02", std::string("+")}, std::pair{"G03", all}})
        skillValuePrefix.Add(skill, prefix);
    SceneRegistration<FightMenuManager>::Set(this);
}

void FightMenuManager::OnDestroy() {
    PATCHABLE();
    SceneRegistration<FightMenuManager>::Clear(this);
}

void FightMenuManager::Start() {
    PATCHABLE();
    timeLine = TimeLine::GetInstance();
    matchInfoModel = Models::MatchInfoModel::GetInstance();
    InitLuaParams();
    InitFightMenuParams();
    SetFightMenuParamsState();
    TryToInitQuestConditions();
    RegisterEvent();
    if (playerShootPanelComponent)
        playerShootPanelComponent->Init();
    if (shootFloatPanelComponent)
        shootFloatPanelComponent->Init();
    if (manualDefenseOperateScript)
        manualDefenseOperateScript->Init();
    if (saveOperationComponent)
        saveOperationComponent->Init();
    if (shootBallEffectComponent)
        shootBallEffectComponent->Init();
    if (fingerTest)
        fingerTest->Init();
    if (coachSkillManager)
        coachSkillManager->Init();
    if (questConditionManager)
        questConditionManager->Init();
    OnStartMatch();
    ReplayManager::EnableReplay();
}

void FightMenuManager::Update() {
    PATCHABLE();
    if (teamScoreObject && teamScoreObject->activeSelf())
        UpdateMatchClock();
    UpdateBallOwnerEffectState();
    if (coachSkillManager)
        coachSkillManager->UpdateSkill();
}

void FightMenuManager::InitLuaParams() {
    PATCHABLE();
    matchUITable = HudScripts::Global("___matchUI");
    SkillsTable = HudScripts::Table("data.Skills");
    translation = HudScripts::Table("data.Translation");
}

void FightMenuManager::InitFightMenuParams() {
    PATCHABLE();
    if (teamScoreObject)
        teamScoreComponent = teamScoreObject->GetComponent<TeamScoreView>();
    if (athleteLabelsObject) {
        athleteLabelsComponent = athleteLabelsObject->GetComponent<AthleteLabels>();
        labelManager = athleteLabelsObject->GetComponent<LabelManager>();
    }
    if (shootBallEffectObject)
        shootBallEffectComponent = shootBallEffectObject->GetComponent<ShootBallEffectView>();
}

void FightMenuManager::SetFightMenuParamsState() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    if (HudScripts::IsMatchType(model, MatchConstants::MatchType::QUEST)) {
        if (const auto stageId = HudScripts::CacheGetMatchStageId())
            currentMatchStageId = *stageId;
        if (!currentMatchStageId.empty())
            if (const Ref<Vesper::LuaTable> questTeam = HudScripts::Table("data.QuestTeam"))
                if (const Ref<Vesper::LuaTable> row = questTeam->Get<Vesper::LuaTable>(currentMatchStageId))
                    isHaveToGoal(row->Get<std::string>("playerGoalIfShootOnGoal") == "1");
    }
    Show(note, false);
    Show(ballOwnerInfo, false);
    if (HudScripts::IsTrainingCamp(model))
        InitTrainingCampView();
    InitManualOperate();
    Show(manualDefenseOperateScript, false);
    if (messagePanel)
        messagePanel->Hide();
    if (manualOperateWorldCanvas)
        if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
            manualOperateWorldCanvas->worldCamera(camera->camera);
    InitChallengeFailPop();
}

void FightMenuManager::RegisterEvent() {
    PATCHABLE();
    const Weak<FightMenuManager> weak(this);
    const auto handler = [weak](void (FightMenuManager::*method)()) {
        return Action<>([weak, method] {
            if (const Ref<FightMenuManager> root = weak.Lock())
                ((*root).*method)();
        });
    };
    // A second registration must not double the handlers: the old ones go first.
    UnregisterEvent();
    if (skipPreMatch && !skipPreMatchHandler) {
        skipPreMatchHandler = handler(&FightMenuManager::StartMatch);
        skipPreMatch->onClick->AddListener(skipPreMatchHandler);
    }
    const auto subscribe = [this](auto& event, const auto& action) {
        event += action;
        unsubscribers.push_back([&event, action]() mutable { event -= action; });
    };
    if (const Ref<PreMatchPanelView> preMatch = preMatchPanelView) {
        subscribe(preMatch->StartMatchEvent, handler(&FightMenuManager::StartMatch));
        subscribe(preMatch->StartPreMatchAnimation, handler(&FightMenuManager::StartOpeningAnimation));
        keptSources.push_back(preMatch);
    }
    if (const Ref<SettlementMatchDataPanelView> panel = matchDataPanel) {
        subscribe(panel->GameOverContinueEvent, handler(&FightMenuManager::OnGameOverContinue));
        subscribe(panel->QuestGameOverContinueEvent, handler(&FightMenuManager::OnQuestGameOverContinue));
        subscribe(panel->GameRetryEvent, handler(&FightMenuManager::OnGameRetry));
        if (const Ref<MatchHalfDataPanel> half = panel->halfDataPanel) {
            subscribe(half->HalfMatchContinueEvent, handler(&FightMenuManager::OnHalfMatchOverContinue));
            keptSources.push_back(half);
        }
        subscribe(panel->HighlightEvent, handler(&FightMenuManager::OnMatchOverHighlightClick));
        keptSources.push_back(panel);
    }
    if (const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance()) {
        subscribe(highlights->matchHighlightsPlaybackEndCallback,
                  handler(&FightMenuManager::OnMatchHighlightsPlaybackEnds));
        subscribe(highlights->singleGoalClipPlaybackStartCallback, Delegate<void(int)>([weak](int index) {
                      if (const Ref<FightMenuManager> root = weak.Lock())
                          root->OnSingleGoalClipPlaybackStarts(index);
                  }));
        keptSources.push_back(highlights);
    }
}

void FightMenuManager::UnregisterEvent() {
    PATCHABLE();
    for (const std::function<void()>& unsubscribe : std::exchange(unsubscribers, {}))
        unsubscribe();
    keptSources.clear();
}

void FightMenuManager::OnStartMatch() {
    PATCHABLE();
    const auto stageId = HudScripts::GuideStageId("accelerateGuideStageId");
    if (note && stageId && *stageId == currentMatchStageId)
        note->TipToAccelerate();
}

void FightMenuManager::OnPointerClick(const Ref<Engine::UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    SkipDeadBallTime();
    SkipPlayback();
}

void FightMenuManager::SkipDeadBallTime() {
    PATCHABLE();
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->TryToSkipDeadBallTimeScene(0.5f);
}

void FightMenuManager::SkipPlayback() {
    PATCHABLE();
    if (const Ref<PlaybackCenter> playback = PlaybackCenter::GetInstance())
        playback->SkipPlayback();
}

void FightMenuManager::SetPanelActive(Panel panelType, bool isActive) {
    PATCHABLE(panelType, isActive);
    const bool trainingCamp = HudScripts::IsTrainingCamp(matchInfoModel);
    switch (panelType) {
    case Panel::PLAYER_NAME_PANEL:
        if (trainingCamp || (isActive && note && note->tacticsBox && note->tacticsBox->activeSelf()))
            return;
        Show(ballOwnerInfo, isActive);
        return;
    case Panel::TEAM_SCORE_PANEL:
        Show(teamScoreObject, isActive);
        if (coachSkillManager)
            coachSkillManager->SetCoachSkillViewActive(isActive);
        return;
    case Panel::PLAYER_GOAL_PANEL:
        if (!trainingCamp)
            Show(athleteGoalInfo, isActive);
        return;
    case Panel::FOUL_PANEL:
        Show(athleteFoulInfo, isActive);
        return;
    case Panel::PLAYER_SHOOT_PANEL:
        if (isActive)
            CloseViewsOnCertainTime();
        Show(playerShootPanelObject, isActive);
        return;
    case Panel::NOTE_MENU_PANEL:
        if (trainingCamp || (isActive && (IsActive(formationPanel) || IsInPenaltyShootOut())))
            return;
        Show(note, isActive);
        return;
    case Panel::FORMATION_PANEL:
        Show(formationPanel, isActive);
        return;
    case Panel::SKIP_BUTTON:
        Show(skipButtonObject, isActive);
        return;
    case Panel::SCORE_BAR_GOAL:
        Show(scoreBarGoal, isActive);
        return;
    case Panel::SETTLEMENT_SYSTEM:
        Show(settlementSystemObject, isActive);
        return;
    case Panel::SHOOT_BALL_EFFECT:
        Show(shootBallEffectObject, isActive);
        return;
    case Panel::STATE_PANEL:
        Show(statePanel, isActive);
        return;
    case Panel::REPLAY_LOGO_PANEL:
        if (!TeamLogoReplaySet::GetIsShowReplayLogo())
            return;
        if (isActive && gameLogo)
            gameLogo->SetAtlasSprite(ReplayLogoSprite);
        Show(replayLogo, isActive);
        return;
    case Panel::SAVE_OPERATION_PANEL:
        if (isActive)
            CloseViewsOnCertainTime();
        Show(saveOperationPanelObject, isActive);
        return;
    case Panel::SHOOT_FLOAT_PANEL:
        Show(shootFloatPanelObj, isActive);
        return;
    case Panel::QUEST_CONDITIONS:
        Show(questConditions, isActive);
        return;
    default:
        return;
    }
}

void FightMenuManager::DisableNoteButton() {
    PATCHABLE();
    SetPanelActive(Panel::NOTE_MENU_PANEL, false);
    noteMenuInteractable = false;
    UpdateNoteMenuButton();
}

void FightMenuManager::EnableNoteButton() {
    PATCHABLE();
    SetPanelActive(Panel::NOTE_MENU_PANEL, true);
    noteMenuInteractable = true;
    UpdateNoteMenuButton();
}

void FightMenuManager::UpdateNoteMenuButton() {
    PATCHABLE();
    if (!note)
        return;
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    if (noteMenuInteractable) {
        note->EnableButtons();
        if (HudScripts::IsMatchType(model, MatchConstants::MatchType::SPECIFIC))
            note->DisableChangeButton();
    } else {
        note->DisableButtons();
        if (model && model->IsReplay())
            note->EnableSkipButton();
    }
}

void FightMenuManager::OnMatchBreakAnimEnd() {
    PATCHABLE();
    Show(matchBreak, false);
}

bool FightMenuManager::IsReplayKitAvailable() {
    PATCHABLE();
    return false;
}

bool FightMenuManager::IsReplayEnable() {
    PATCHABLE();
    return Preferences::GetInt(KeyIsReplayKitEnable, 0) == 0;
}

void FightMenuManager::IsReplayEnable(bool value) {
    PATCHABLE(value);
    Preferences::SetInt(KeyIsReplayKitEnable, value ? 0 : 1);
}

}
