#pragma once

#include "match/hud/animation_event_listener.h"
#include "match/models/constants/match_constants.h"
#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class MatchHalfDataPanel;
class MatchSettleDataView;
class MatchSettleGoalView;
class MatchSettlePanel;
class QuestPanelView;
class SettlementAthleteView;
class SettlementDataGroupView;
class SettlementMatchTitleView;
class TolvQuestResultView;

/// The settlement over the match scene: half time, the normal settlement, the quest result and the challenge result.
/// It picks one for each way a match ends, owns their buttons and raises an event per button for the HUD root. Main
/// thread only.
class REFLECT WRAPPED PATCHED SettlementMatchDataPanelView final : public Engine::Behaviour,
                                                                   public IAnimationEventListener {
public:
    /// Whether a guide of the scripts is in progress.
    using HasGuideOnGoing = Delegate<bool()>;

    Ref<MatchHalfDataPanel> halfDataPanel;
    Ref<Engine::SceneObject> btnGroupHalfMatch;
    Ref<MatchSettlePanel> normalSettle;
    Ref<Engine::SceneObject> btnGroupGameOver;
    Ref<Engine::UI::Button> btnGameOverContinue;
    Ref<Engine::UI::Button> btnHighlights;
    /// Shown in place of btnHighlights when no goal was recorded.
    Ref<Engine::UI::Button> btnHighlightsDisable;
    Ref<Engine::SceneObject> QuestResultPanel;
    Ref<SettlementMatchTitleView> questMatchTitleView;
    Ref<SettlementMatchTitleView> questMatchFailedTitleView;
    Ref<QuestPanelView> questResultView;
    /// The parent of the condition result rows. The field hides the model type of the same name.
    Ref<Engine::SceneObject> QuestConditions;
    Ref<Engine::UI::Button> btnQuestGameOverContinue;
    Ref<Engine::UI::Button> btnQuestGameRetry;
    Ref<Engine::UI::Button> btnQuestExit;
    Ref<TolvQuestResultView> tolvResultView;
    Ref<Engine::SceneObject> athleteModelPanel;
    Ref<SettlementAthleteView> athleteView;
    Ref<Engine::Animator> animator;
    // Held for the scripts; the panel's own code does not use them.
    Ref<Engine::UI::Button> btnHalfMatchContinue;
    Ref<Engine::UI::Button> btnFormation;
    Ref<SettlementDataGroupView> dataGroupView;
    Ref<MatchSettleGoalView> highlighPanel;
    Ref<MatchSettleDataView> dataPanel;

    Event<void()> GameOverContinueEvent;
    Event<void()> QuestGameOverContinueEvent;
    Event<void()> GameRetryEvent;
    Event<void()> HighlightEvent;

    // Entry points.
    void InitHalfDataView(const std::string& time);
    void InitNoConditionGameOverView(const std::string& time);
    void InitConditionsGameOverView(const std::string& time);
    void InitGameOverView(const std::string& time);
    void InitQuestConditionsGameOverView(const std::string& time);
    void InitSkipGameWaitView(const std::string& showTime);
    void InitSkipGameOverView(const std::string& showTime, const List<Ref<Models::MatchHighlightInfo>>& highlights);
    /// The challenge result in place of the normal settlement.
    void OnShowTolvMatchResult();
    /// Hides the panel, whatever animation ended.
    void OnAnimationEnd(int animType) override;
    /// The best-player card; no settlement flow calls it.
    void InitAthleteView();

    // Steps.
    void InitHighlightsButtonState();
    void PlayGameOverAudio();
    void ShowQuestResultView(const std::string& time);
    void InitSettlementQuestConditionViews();
    void DestroySettlementQuestConditionChildren();
    void SetButtonGroupState();
    void RegisterEvent();
    void UnregisterEvent();
    /// Turns a finished challenge's normal settlement into its result.
    Engine::Routine ResetTolvMatchResult();
    void SetTolvButtonGroupState();

    // Button handlers.
    void OnBtnGameOverFormationClick();
    void OnBtnQuestGameOverFormationClick();
    void OnBtnGameRetryClick();
    void OnBtnHighlightsClick();
    void OnBtnExitClick();

private:
    void Start() override;
    void OnEnable() override;
    void ShowNormalSettlement(const std::string& time);
    /// The continue button's handler for this match's settle type.
    Action<> GameOverContinueHandler();
    HIDDEN static Engine::Routine ResetTolvMatchResultSteps(Ref<SettlementMatchDataPanelView> self);

    /// Read once, when the panel starts.
    MatchConstants::MatchSettleType settleType = MatchConstants::MatchSettleType::MatchScore;
    Action<> noRecordDialogClick;
};

}
