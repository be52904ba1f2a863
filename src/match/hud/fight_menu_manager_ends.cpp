/*
 * Switches the HUD between play and its interruptions: goal replays, whole-match highlights, half
 * time, the final settlement and the penalty shoot-out. Each entry point turns groups of panels on
 * or off and then fills matchDataPanel, the score bar or the shoot-out views with data from the
 * match models. Work that has to wait runs in routines that are handed a weak reference to the
 * manager. The phases share state: recordingStarted links the start of the highlights to their
 * end, and the shoot-out bar is built once and then hidden by the half-time and settlement
 * methods.
 */
#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/penalty_shoot_out_views.h"
#include "match/hud/replay_manager.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/score/team_score_view.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/models/quests/quest_conditions.h"
#include "match/models/team/team.h"
#include "match/models/team/team_statistics.h"
#include "match/results/highlights/match_highlight_info.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/waits.h"
#include "resources/res_manager.h"

#include <algorithm>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Panel = MatchConstants::CurrentUIPanel;
using HudView::Show;
using Quarrix::VantelFramework::ResManager;

namespace {

// Loaded by path at run time, so the compiler does not notice a moved prefab; if nothing loads,
// MakeShootOutView returns null and its callers go on without the view.
constexpr const char* PenaltyBarPath = "Assets/QuarrixRes/Game/UI/Match/Overlay/PenaltyShootOutBar.prefab";
constexpr const char* PenaltyListPath = "Assets/QuarrixRes/Game/UI/Match/Overlay/PenaltyShootOutList.prefab";

void PlayState(const Ref<SettlementMatchDataPanelView>& panel, const std::string& state) {
    if (panel && panel->animator)
        panel->animator->Play(state);
}

}

// Goal replays.

void FightMenuManager::StartPlayback() {
    PATCHABLE();
    for (const Panel panel :
         {Panel::NOTE_MENU_PANEL, Panel::TEAM_SCORE_PANEL, Panel::QUEST_CONDITIONS, Panel::PLAYER_NAME_PANEL})
        SetPanelActive(panel, false);
}

// Undoes StartPlayback in two steps: the control menu and player names return at once, the score
// and quest panels after the delay in ShowScoreInfoDelay. Those two stay hidden during a shoot-out
// or once the end condition is met.
void FightMenuManager::StopPlayback() {
    PATCHABLE();
    SetPanelActive(Panel::NOTE_MENU_PANEL, true);
    const Ref<TeamStateManager> teams = TeamStateManager::GetInstance();
    const bool inShootOut = teams && teams->InPenaltyShootOut();
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    const Ref<Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    // Each link may be missing, and any gap counts as not passed, so a match without an end
    // condition gets its score panels back.
    const bool passedEnd =
        model && model->HasEndCondition() && info && info->QuestConditions() && info->QuestConditions()->IsPassed();
    if (!inShootOut && !passedEnd)
        StartRoutine(ShowScoreInfoDelay());
    SetPanelActive(Panel::PLAYER_NAME_PANEL, true);
}

Routine FightMenuManager::ShowScoreInfoDelay() {
    PATCHABLE();
    return ShowScoreInfoDelaySteps(Weak<FightMenuManager>(this));
}

Routine FightMenuManager::ShowScoreInfoDelaySteps(Weak<FightMenuManager> root) {
    co_yield New<WaitForSeconds>(0.8f);
    const Ref<FightMenuManager> self = root.Lock();
    if (!self)
        co_return;
    // The goal score bar is switched on here as well, though StartPlayback did not hide it, and
    // before MatchUI is asked to show it.
    for (const Panel panel : {Panel::TEAM_SCORE_PANEL, Panel::QUEST_CONDITIONS, Panel::SCORE_BAR_GOAL})
        self->SetPanelActive(panel, true);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->ShowScoreBarOnStopPlayback();
}

// Whole-match highlights.

List<Ref<Models::MatchHighlightInfo>> FightMenuManager::GetRecordHighlightsInfo() {
    PATCHABLE();
    // Built on the first call and reused while the list is set. The list is created before the
    // manager is looked up, so a first call without a manager or clips leaves an empty list, not a
    // null one, and later calls do not look again.
    if (!matchHighlightInfoList) {
        matchHighlightInfoList = List<Ref<Models::MatchHighlightInfo>>();
        if (const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance())
            if (const List<MatchHighlightsInfo> clips = highlights->GetMatchHighlightsData())
                for (const MatchHighlightsInfo& clip : clips)
                    matchHighlightInfoList.Add(New<Models::MatchHighlightInfo>(clip, true));
    }
    return matchHighlightInfoList;
}

void FightMenuManager::OnMatchOverHighlightClick() {
    PATCHABLE();
    if (GetRecordHighlightsInfo().Count() == 0)
        return;
    if (const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance())
        highlights->PlaybackWholeGameMatchHighlights(30);
}

void FightMenuManager::StartPlaybackMatchHighlights() {
    PATCHABLE();
    for (const Panel panel : {Panel::NOTE_MENU_PANEL, Panel::TEAM_SCORE_PANEL, Panel::QUEST_CONDITIONS,
                              Panel::PLAYER_NAME_PANEL, Panel::SETTLEMENT_SYSTEM})
        SetPanelActive(panel, false);
    // The settlement gives the control menu back as it goes, and the highlights are no match to control.
    SetPanelActive(Panel::NOTE_MENU_PANEL, false);
    SetPanelActive(Panel::REPLAY_LOGO_PANEL, true);
    // Kept for PlaybackHighlightsEndSteps, which tries to stop a recording and preview it only if
    // one began here.
    recordingStarted = ReplayManager::StartRecording();
}

void FightMenuManager::OnSingleGoalClipPlaybackStarts(int index) {
    PATCHABLE(index);
    const List<Ref<Models::MatchHighlightInfo>> entries = GetRecordHighlightsInfo();
    // An index outside the list leaves both the playback info and the score bar untouched.
    if (index < 0 || index >= entries.Count())
        return;
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->CurrentPlaybackInfo(entries[index]);
    Show(scoreBarGoal, true);
    if (scoreBarGoal)
        scoreBarGoal->OnStartPlayHighlight();
}

void FightMenuManager::OnMatchHighlightsPlaybackEnds() {
    PATCHABLE();
    if (const Ref<PlaybackCenter> playback = PlaybackCenter::GetInstance())
        playback->StopPlayback();
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnPlaybackMatchHighlightsEnd();
}

void FightMenuManager::OnPlaybackMatchHighlightsEnd() {
    PATCHABLE();
    StartRoutine(PlaybackHighlightsEndSteps(Weak<FightMenuManager>(this)));
}

// Restores the settlement first, so the screen is right whether or not a recording follows, and
// then waits for the recording to become available. The manager is locked before the wait and that
// reference stays in the routine, so it lives until the routine ends.
Routine FightMenuManager::PlaybackHighlightsEndSteps(Weak<FightMenuManager> root) {
    const Ref<FightMenuManager> self = root.Lock();
    if (!self)
        co_return;
    self->SetPanelActive(Panel::SETTLEMENT_SYSTEM, true);
    self->SetPanelActive(Panel::REPLAY_LOGO_PANEL, false);
    Show(self->scoreBarGoal, false);
    if (self->scoreBarGoal)
        self->scoreBarGoal->OnEndPlayHighlight();
    if (!self->recordingStarted || !ReplayManager::StopRecording())
        co_return;
    // Unscaled time keeps the limit at five real seconds even if the match time scale is changed.
    // Started at 100, the loop gives up once the time is past 105.
    const float start = Time::unscaledTime();
    while (Time::unscaledTime() - start <= 5 && !ReplayManager::IsRecordingAvailable())
        co_yield nullptr;
    // Asked again because the loop ends in two ways, by success or by timeout.
    if (ReplayManager::IsRecordingAvailable())
        ReplayManager::Preview();
    else
        Log::Error("Recording preview timeout!");
}

// Half time.

void FightMenuManager::ShowHalfMatchData() {
    PATCHABLE();
    CloseViewsOnCertainTime();
    SetPanelActive(Panel::SETTLEMENT_SYSTEM, true);
    SetPanelActive(Panel::NOTE_MENU_PANEL, false);
    SetPanelActive(Panel::FORMATION_PANEL, false);
    Show(penaltyShootOutBar, false);
    // Without a half-time panel nobody would press continue, and the held clock would never run again.
    if (!matchDataPanel || !matchDataPanel->halfDataPanel) {
        // The static flag limits the warning to one per run of the program; std::exchange returns
        // the old value, so the first pass logs and later ones do not. Play continues in either
        // case.
        static bool reported = false;
        if (!std::exchange(reported, true))
            Log::Warning("The match interface has no half-time panel; play goes on at once.");
        OnHalfMatchOverContinue();
        return;
    }
    Show(matchDataPanel->QuestResultPanel, false);
    // The panel is given the clock's displayed text, so that text is brought up to date before it
    // is read.
    RefreshClockText();
    const Ref<Engine::UI::Text> clock = teamScoreComponent ? teamScoreComponent->time : nullptr;
    matchDataPanel->InitHalfDataView(clock ? clock->text() : "");
}

// Leaves half time and lets play go on. ShowHalfMatchData also calls this when there is no
// half-time panel, so matchDataPanel may be null throughout.
void FightMenuManager::OnHalfMatchOverContinue() {
    PATCHABLE();
    PlayState(matchDataPanel, "SettlementSystemPanelLeaveAnimation");
    // Shows the same team information as at the start of the match; the score and quest panels
    // come back with its two-second routine.
    ShowTeamsInformationOnStart();
    if (matchDataPanel)
        Show(matchDataPanel->halfDataPanel, false);
    SetPanelActive(Panel::NOTE_MENU_PANEL, true);
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->TryToSkipDeadBallTimeScene(0);
    // A clock already in fast forward is started again with its own multiple, so the chosen speed
    // carries over the break.
    if (const Ref<TimeLine> clock = timeLine; clock && clock->IsInFastForward())
        clock->StartFastForward(clock->GetTimeScaleMultiple());
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->SetSkipSignal(0);
}

// Game over.

namespace {

// Takes the time as the score panel shows it, already held and formatted, or an empty text when
// the view or its label is missing.
std::string ClockText(const Ref<TeamScoreView>& score) {
    const Ref<Engine::UI::Text> clock = score ? score->time : nullptr;
    return clock ? clock->text() : "";
}

}

// Opens the settlement before the final data is in: a skipped match gets a waiting view, any other
// the plain game-over view with its buttons hidden. ShowMatchOverView later completes either one.
void FightMenuManager::BuildHighlightsViewByRecords() {
    PATCHABLE();
    SetPanelOnShowSettlementSystem();
    if (!matchDataPanel)
        return;
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    if (model && model->IsSkipMatch()) {
        matchDataPanel->InitSkipGameWaitView(ClockText(teamScoreComponent));
    } else {
        matchDataPanel->InitNoConditionGameOverView(ClockText(teamScoreComponent));
        Show(matchDataPanel->btnGroupGameOver, false);
    }
}

// Shows the final result. The quest conditions view is set up after ShowMatchOverView, so it is
// applied on top of what that call built, and the entry animation plays once the content is in
// place.
void FightMenuManager::ShowMatchOverData() {
    PATCHABLE();
    SetPanelOnShowSettlementSystem();
    ShowMatchOverView();
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    if (matchDataPanel && model && model->GetMatchSettleType() == MatchConstants::MatchSettleType::QuestConditions)
        matchDataPanel->InitConditionsGameOverView(ClockText(teamScoreComponent));
    PlayState(matchDataPanel, "SettlementSystemPanelAnimation");
    Show(penaltyShootOutBar, false);
}

void FightMenuManager::ShowMatchOverView() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    if (model && model->IsSkipMatch())
        BuildRemainHighlightsViewByTeamEvents();
    else if (matchDataPanel)
        Show(matchDataPanel->btnGroupGameOver, true);
}

// Builds the goal list of a skipped match from both teams' key events instead of recorded clips.
// With no model or no goals the panel still gets an empty list.
void FightMenuManager::BuildRemainHighlightsViewByTeamEvents() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    const Ref<Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    // A MatchTime of 2 gives 90:00; any other value, or missing match info, gives 120:00.
    const std::string showTime = info && info->MatchTime() == 2 ? "90:00" : "120:00";
    std::vector<Ref<Models::MatchHighlightInfo>> entries;
    for (const Ref<Models::Team>& team :
         {model ? model->PlayerTeam() : nullptr, model ? model->OpponentTeam() : nullptr}) {
        const Ref<Models::TeamStatistics> stats = team ? team->Stats() : nullptr;
        if (!stats || !stats->KeyEvents())
            continue;
        for (const Ref<Models::TeamKeyEvent>& event : stats->KeyEvents())
            if (event && event->Type() == MatchConstants::KeyEventType::Goal)
                entries.push_back(New<Models::MatchHighlightInfo>(event, false));
    }
    // Goals are gathered team by team, so they need merging by time. The stable sort keeps the
    // player's team first on a tie: player goals at 12 and 40 and an opponent goal at 12 come out
    // as player 12, opponent 12, player 40.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->goalTime < b->goalTime; });
    List<Ref<Models::MatchHighlightInfo>> sorted;
    for (const Ref<Models::MatchHighlightInfo>& entry : entries)
        sorted.Add(entry);
    if (matchDataPanel)
        matchDataPanel->InitSkipGameOverView(showTime, sorted);
}

// Common first step of BuildHighlightsViewByRecords and ShowMatchOverData. It clears the views of
// play before the settlement appears, and may run twice, since it sets fixed states and toggles
// nothing.
void FightMenuManager::SetPanelOnShowSettlementSystem() {
    PATCHABLE();
    DisablePreMatch();
    Show(ballOwnerInfo, false);
    Show(preMatchBar, false);
    Show(penaltyShootOutBar, false);
    for (const Panel panel : {Panel::QUEST_CONDITIONS, Panel::NOTE_MENU_PANEL, Panel::FORMATION_PANEL})
        SetPanelActive(panel, false);
    SetPanelActive(Panel::SETTLEMENT_SYSTEM, true);
}

// The penalty shoot-out.

namespace {

// Placed under the root with its world placement kept, then sized as the shoot-out's layout wants.
Ref<SceneObject> MakeShootOutView(const std::string& path, const Ref<Transform>& parent, Vector3 position,
                                  Vector2 size) {
    const Ref<EngineObject> prefab = ResManager::LoadRes(path);
    Ref<SceneObject> view = prefab ? TryCast<SceneObject>(EngineObject::Instantiate(prefab)) : nullptr;
    if (!view)
        return nullptr;
    view->transform()->SetParent(parent, true);
    // Keeping the world placement can change the local scale, so it is reset after the parent is
    // set. The anchored position is likewise measured against the new parent and has to follow
    // SetParent.
    view->transform()->localScale(Vector3(1, 1, 1));
    if (const Ref<RectTransform> rect = TryCast<RectTransform>(view->transform())) {
        rect->anchoredPosition3D(position);
        rect->sizeDelta(size);
    }
    return view;
}

}

void FightMenuManager::OnPenaltyShootOut() {
    PATCHABLE();
    RemoveAllLabel();
    for (const Panel panel : {Panel::QUEST_CONDITIONS, Panel::FORMATION_PANEL, Panel::TEAM_SCORE_PANEL})
        SetPanelActive(panel, false);
    DisableNoteButton();
    // Made once; a repeated call keeps the existing list.
    if (!penaltyList)
        penaltyList = MakeShootOutView(PenaltyListPath, transform(), penaltyRoundPosition, penaltyRoundSize);
}

void FightMenuManager::OnPenaltyShootOutStart() {
    PATCHABLE();
    // The note panel is told of the shoot-out before it is hidden.
    if (note)
        note->EnterPenaltyShootOut();
    Show(note, false);
    IsInPenaltyShootOut(true);
    // The bar has to exist before InitPenaltyView, as this call also fills penaltyShootOutBarSpt.
    CheckPenaltyBarState();
    if (penaltyShootOutBarSpt)
        penaltyShootOutBarSpt->InitPenaltyView();
}

// Makes sure that the bar and its script exist. An existing bar is left as it is, shown or hidden;
// after a failed load the field stays null, so the next call tries again.
void FightMenuManager::CheckPenaltyBarState() {
    PATCHABLE();
    if (penaltyShootOutBar)
        return;
    penaltyShootOutBar = MakeShootOutView(PenaltyBarPath, transform(), penaltyBarPosition, penaltyBarSize);
    penaltyShootOutBarSpt = penaltyShootOutBar ? penaltyShootOutBar->GetComponent<PenaltyShootOutBarView>() : nullptr;
}

void FightMenuManager::OnPenaltyShootOutKickResult(const Entity::MatchInfo& matchInfo) {
    PATCHABLE(matchInfo);
    // Builds the bar if a kick result arrives before there is one, so the result has somewhere to
    // go.
    CheckPenaltyBarState();
    if (penaltyShootOutBarSpt)
        penaltyShootOutBarSpt->SetPenaltyShootOutData(matchInfo);
}

}
