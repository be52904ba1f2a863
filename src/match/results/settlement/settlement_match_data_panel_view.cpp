/*
 * Turns the end of a half or of a match into one of several result screens on a single panel. The
 * entry points read the settle type from the match model and lead either to the normal settlement
 * or to the quest result, which first hides the normal one. A skipped match takes two calls, the
 * wait view and then the over view. The button wiring instead relies on the settle type stored in
 * Start. Clicks on continue, retry and highlights leave as events, while exit calls the HUD root
 * directly.
 */
#include "match/results/settlement/settlement_match_data_panel_view.h"

#include "app/binding/lua_env.h"
#include "app/binding/lua_table.h"
#include "app/components/lua_behaviour.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/hud/prefab_cache.h"
#include "match/models/quests/quest_conditions.h"
#include "match/results/quests/quest_panel_view.h"
#include "match/results/quests/settlement_quest_condition_view.h"
#include "match/results/quests/tolv_quest_result_view.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/match_settle_panel.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/settlement_athlete_view.h"
#include "match/scene/audio/ui_sound_manager.h"
#include "platform/engine/canvas/widgets/button.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;
using MatchConstants::MatchSettleType;

namespace {

constexpr const char* WinSound = "Match/MatchWin.mp3";
constexpr const char* FailSound = "Match/MatchFail.mp3";

// Falls back to MatchScore when there is no model, which leads the entry points to the normal
// settlement.
MatchSettleType SettleType() {
    const Ref<Models::MatchInfoModel> model = Model();
    return model ? model->GetMatchSettleType() : MatchSettleType::MatchScore;
}

void SetInteractable(const Ref<Engine::UI::Button>& button, bool value) {
    if (button)
        button->interactable(value);
}

// Replaces an earlier binding of the same handler, so that a button has it once.
void Bind(const Ref<Engine::UI::Button>& button, const Action<>& handler) {
    if (!button)
        return;
    // Removal needs a handler equal to the one bound before. The member handlers are built anew
    // for each call from the same object and method; a lambda has to be stored by its owner
    // instead.
    button->onClick->RemoveListener(handler);
    button->onClick->AddListener(handler);
}

void Unbind(const Ref<Engine::UI::Button>& button, const Action<>& handler) {
    if (button)
        button->onClick->RemoveListener(handler);
}

// The scripts' GuideManager.HasGuideOnGoing; no table or function counts as no guide.
bool IsGuideOnGoing() {
    const Ref<Vesper::LuaEnv> env = LuaBehaviour::luaEnv();
    if (!env)
        return false;
    const Ref<Vesper::LuaTable> manager = env->Global()->Get<Vesper::LuaTable>("GuideManager");
    if (!manager)
        return false;
    const auto hasGuide = manager->Get<SettlementMatchDataPanelView::HasGuideOnGoing>("HasGuideOnGoing");
    return hasGuide && hasGuide();
}

}

void SettlementMatchDataPanelView::Start() {
    PATCHABLE();
    // Must come before RegisterEvent, because GameOverContinueHandler chooses by this field.
    // Keeping the value also lets UnregisterEvent rebuild the handler that was bound, even if the
    // model reports another type by then.
    settleType = SettleType();
    RegisterEvent();
}

// Undoes the locks that the retry and quest continue handlers put on their own buttons, so both
// can be clicked again when the panel is shown anew.
void SettlementMatchDataPanelView::OnEnable() {
    PATCHABLE();
    SetInteractable(btnQuestGameRetry, true);
    SetInteractable(btnQuestGameOverContinue, true);
}

// The same button raises a different event by settle type: with QuestMatchScore a click ends in
// QuestGameOverContinueEvent, with MatchScore or another type in GameOverContinueEvent.
Action<> SettlementMatchDataPanelView::GameOverContinueHandler() {
    PATCHABLE();
    return settleType == MatchSettleType::QuestMatchScore
               ? Action<>(this, &SettlementMatchDataPanelView::OnBtnQuestGameOverFormationClick)
               : Action<>(this, &SettlementMatchDataPanelView::OnBtnGameOverFormationClick);
}

// The button for a match without records is not wired here; InitHighlightsButtonState binds it
// when it decides which of the two highlights buttons to show.
void SettlementMatchDataPanelView::RegisterEvent() {
    PATCHABLE();
    Bind(btnGameOverContinue, GameOverContinueHandler());
    Bind(btnQuestGameOverContinue, Action<>(this, &SettlementMatchDataPanelView::OnBtnQuestGameOverFormationClick));
    Bind(btnQuestGameRetry, Action<>(this, &SettlementMatchDataPanelView::OnBtnGameRetryClick));
    Bind(btnHighlights, Action<>(this, &SettlementMatchDataPanelView::OnBtnHighlightsClick));
    Bind(btnQuestExit, Action<>(this, &SettlementMatchDataPanelView::OnBtnExitClick));
}

// Has to list the same pairs of button and handler as RegisterEvent. A handler changed in one
// place alone would stay bound after this call.
void SettlementMatchDataPanelView::UnregisterEvent() {
    PATCHABLE();
    Unbind(btnGameOverContinue, GameOverContinueHandler());
    Unbind(btnQuestGameOverContinue, Action<>(this, &SettlementMatchDataPanelView::OnBtnQuestGameOverFormationClick));
    Unbind(btnQuestGameRetry, Action<>(this, &SettlementMatchDataPanelView::OnBtnGameRetryClick));
    Unbind(btnHighlights, Action<>(this, &SettlementMatchDataPanelView::OnBtnHighlightsClick));
    Unbind(btnQuestExit, Action<>(this, &SettlementMatchDataPanelView::OnBtnExitClick));
}

void SettlementMatchDataPanelView::InitHalfDataView(const std::string& time) {
    PATCHABLE(time);
    Show(halfDataPanel, true);
    Show(btnGroupHalfMatch, true);
    if (halfDataPanel)
        halfDataPanel->InitHalfDataView(time);
}

void SettlementMatchDataPanelView::InitNoConditionGameOverView(const std::string& time) {
    PATCHABLE(time);
    Show(halfDataPanel, false);
    // A match settled by quest conditions gets neither a view nor a sound here, just the half-time
    // panel hidden; InitConditionsGameOverView is the entry that serves it.
    if (SettleType() == MatchSettleType::QuestConditions)
        return;
    ShowNormalSettlement(time);
    PlayGameOverAudio();
}

void SettlementMatchDataPanelView::InitConditionsGameOverView(const std::string& time) {
    PATCHABLE(time);
    Show(halfDataPanel, false);
    if (SettleType() == MatchSettleType::QuestConditions)
        InitQuestConditionsGameOverView(time);
    // Stands outside the branch, so the sound plays for other settle types too, although no view
    // is built for them here.
    PlayGameOverAudio();
}

// Covers both kinds of match in one call, unlike the two entries above, which each build a view
// for one kind.
void SettlementMatchDataPanelView::InitGameOverView(const std::string& time) {
    PATCHABLE(time);
    Show(halfDataPanel, false);
    if (SettleType() == MatchSettleType::QuestConditions)
        InitQuestConditionsGameOverView(time);
    else
        ShowNormalSettlement(time);
    PlayGameOverAudio();
}

// Fills the timeline, then the statistics, then picks the highlights button. It plays no sound;
// the callers do that, so the view and the audio can be used apart.
void SettlementMatchDataPanelView::ShowNormalSettlement(const std::string& time) {
    PATCHABLE(time);
    Show(normalSettle, true);
    if (normalSettle) {
        normalSettle->InitMatchOverHighlightView();
        normalSettle->InitMatchOverDataView(time);
    }
    InitHighlightsButtonState();
}

// Can follow a normal settlement that is already on screen, as in the challenge, so it clears the
// other groups before it shows its own. It plays no sound itself.
void SettlementMatchDataPanelView::InitQuestConditionsGameOverView(const std::string& time) {
    PATCHABLE(time);
    Show(normalSettle, false);
    Show(athleteModelPanel, false);
    Show(halfDataPanel, false);
    Show(btnGroupGameOver, false);
    Show(QuestResultPanel, true);
    // The star rule of SetButtonGroupState decides the button in the end.
    Show(btnQuestGameRetry, !IsGuideOnGoing());
    // Stays last, since it ends in SetButtonGroupState, which sets the retry button again.
    ShowQuestResultView(time);
}

// First half of a skip: the settlement appears while the rest of the match is still being played.
// The result may still change, so the sound waits for InitSkipGameOverView.
void SettlementMatchDataPanelView::InitSkipGameWaitView(const std::string& showTime) {
    PATCHABLE(showTime);
    Show(normalSettle, true);
    if (normalSettle)
        normalSettle->InitSkipView(showTime);
    InitHighlightsButtonState();
}

void SettlementMatchDataPanelView::InitSkipGameOverView(const std::string& showTime,
                                                        const List<Ref<Models::MatchHighlightInfo>>& highlights) {
    PATCHABLE(showTime, highlights);
    Show(normalSettle, true);
    // The strip showed the clock at the skip while the rest was played; the match is over now, so it shows the time
    // at which such a match ends, and keeps it while the goals after the skip come in.
    if (normalSettle && normalSettle->title)
        normalSettle->title->InitView(showTime, true);
    // Passes on the goals that came after the skip, so the timeline built by InitSkipView is
    // extended rather than set up again.
    if (normalSettle)
        normalSettle->UpdateSkipView(highlights);
    PlayGameOverAudio();
}

void SettlementMatchDataPanelView::OnShowTolvMatchResult() {
    PATCHABLE();
    // Runs as a routine because clearing the old timeline and building the challenge result are
    // separated by a yield. The caller gets control back before the result is complete.
    StartRoutine(ResetTolvMatchResult());
}

void SettlementMatchDataPanelView::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
    sceneObject()->SetActive(false);
}

void SettlementMatchDataPanelView::InitAthleteView() {
    PATCHABLE();
    if (athleteView)
        athleteView->InitView();
}

void SettlementMatchDataPanelView::InitHighlightsButtonState() {
    PATCHABLE();
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    const List<Ref<Models::MatchHighlightInfo>> records = root ? root->GetRecordHighlightsInfo() : nullptr;
    // No HUD root, no list and an empty list all count as no records. Exactly one of the two
    // buttons is then asked to show: with 2 records btnHighlights, with 0 btnHighlightsDisable.
    const bool hasRecords = records && records.Count() > 0;
    Show(btnHighlights, hasRecords);
    Show(btnHighlightsDisable, !hasRecords);
    // One dialog a click, however often the settlement is shown.
    if (!noRecordDialogClick)
        noRecordDialogClick = Action<>([] {
            if (const Ref<MatchUI> ui = MatchUI::GetInstance())
                ui->OnShowNoRecordInfoDialog();
        });
    // The delegate lives in a field so that Bind finds the earlier listener and removes it. A
    // lambda wrapped anew on each call would not match, and the listeners would pile up.
    Bind(btnHighlightsDisable, noRecordDialogClick);
}

// The sound follows the match result and not the stage's conditions, so a won match can play the
// win sound beside the failed title. A result below 1 or a missing model gives the defeat sound.
void SettlementMatchDataPanelView::PlayGameOverAudio() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = Model();
    // A draw plays the defeat sound.
    UISoundManager::Play(model && model->GetMatchResult() >= 1 ? WinSound : FailSound, -1, false);
}

void SettlementMatchDataPanelView::ShowQuestResultView(const std::string& time) {
    PATCHABLE(time);
    const Ref<Models::QuestConditions> conditions = StageConditions();
    // A stage without conditions counts as failed, so the failed title is the one filled and
    // shown.
    const bool passed = conditions && conditions->IsPassed();
    const Ref<SettlementMatchTitleView> shown = passed ? questMatchTitleView : questMatchFailedTitleView;
    if (shown)
        shown->InitView(time, true);
    Show(questMatchTitleView, passed);
    Show(questMatchFailedTitleView, !passed);
    if (questResultView)
        questResultView->ShowQuestResult();
    InitSettlementQuestConditionViews();
    SetButtonGroupState();
}

void SettlementMatchDataPanelView::InitSettlementQuestConditionViews() {
    PATCHABLE();
    // Clearing comes before the checks, so a repeated call does not double the rows, and a stage
    // without conditions ends with an empty list instead of the rows of an earlier one.
    DestroySettlementQuestConditionChildren();
    const Ref<Models::QuestConditions> conditions = StageConditions();
    if (!conditions || !QuestConditions)
        return;
    const Ref<Engine::EngineObject> original = PrefabCache::settlementQuestCondition;
    if (!original) {
        Log::Error("SettlementMatchDataPanelView: no settlement quest condition template");
        return;
    }
    for (const Ref<Models::QuestCondition>& condition : conditions->Conditions()) {
        const Ref<Engine::SceneObject> row = TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(original));
        if (!row)
            continue;
        // A template without the view component still yields a row; it is parented below but keeps
        // the template's own content.
        if (const Ref<SettlementQuestConditionView> view = row->GetComponent<SettlementQuestConditionView>())
            view->Init(condition);
        row->transform()->SetParent(QuestConditions->transform(), false);
    }
}

void SettlementMatchDataPanelView::DestroySettlementQuestConditionChildren() {
    PATCHABLE();
    if (QuestConditions)
        GameUtil::ClearChildren(QuestConditions);
}

// Sets the buttons by the star rule: 2 stars or no conditions show retry, 3 stars hide it. Exit is
// hidden here and comes back just for the challenge, through SetTolvButtonGroupState.
void SettlementMatchDataPanelView::SetButtonGroupState() {
    PATCHABLE();
    const Ref<Models::QuestConditions> conditions = StageConditions();
    // A stage won with three stars cannot be retried.
    if (!conditions || conditions->GetEffectStarNum() != 3)
        Show(btnQuestGameRetry, true);
    else
        Show(btnQuestGameRetry, false);
    Show(btnQuestExit, false);
}

void SettlementMatchDataPanelView::SetTolvButtonGroupState() {
    PATCHABLE();
    SetButtonGroupState();
    const Ref<Models::QuestConditions> conditions = StageConditions();
    // Starts true, so missing or empty conditions count as all met and hide both buttons. A
    // condition without a state counts as unmet: with two met and one lacking its state, exit and
    // retry both show.
    bool all = true;
    if (conditions)
        for (const Ref<Models::QuestCondition>& condition : conditions->Conditions())
            all = all && condition->State() && condition->State()->Result();
    Show(btnQuestExit, !all);
    // Overrides the star rule applied at the top, so in the challenge a retry depends on the
    // conditions alone.
    Show(btnQuestGameRetry, !all);
}

Engine::Routine SettlementMatchDataPanelView::ResetTolvMatchResult() {
    PATCHABLE();
    // The coroutine is a static function that takes its handle by value, so its frame keeps a
    // handle of its own across the suspension.
    return ResetTolvMatchResultSteps(this);
}

void SettlementMatchDataPanelView::OnBtnGameOverFormationClick() {
    PATCHABLE();
    GameOverContinueEvent.Raise();
}

void SettlementMatchDataPanelView::OnBtnQuestGameOverFormationClick() {
    PATCHABLE();
    // Locked before the event is raised, so a second click on this button cannot raise it again;
    // OnEnable unlocks it.
    SetInteractable(btnQuestGameOverContinue, false);
    QuestGameOverContinueEvent.Raise();
}

void SettlementMatchDataPanelView::OnBtnGameRetryClick() {
    PATCHABLE();
    // The same lock as for continue, set before the listeners run and lifted in OnEnable.
    SetInteractable(btnQuestGameRetry, false);
    GameRetryEvent.Raise();
}

void SettlementMatchDataPanelView::OnBtnHighlightsClick() {
    PATCHABLE();
    HighlightEvent.Raise();
}

void SettlementMatchDataPanelView::OnBtnExitClick() {
    PATCHABLE();
    SetInteractable(btnQuestExit, false);
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->ExitScene();
}

}
