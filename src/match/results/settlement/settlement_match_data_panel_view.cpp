#include "match/results/settlement/settlement_match_data_panel_view.h"

namespace qx::CoreGame::UI::Views {

void SettlementMatchDataPanelView::InitHalfDataView(const std::string& time) {
    PATCHABLE(time);
}

void SettlementMatchDataPanelView::InitNoConditionGameOverView(const std::string& time) {
    PATCHABLE(time);
}

void SettlementMatchDataPanelView::InitConditionsGameOverView(const std::string& time) {
    PATCHABLE(time);
}

void SettlementMatchDataPanelView::InitGameOverView(const std::string& time) {
    PATCHABLE(time);
}

void SettlementMatchDataPanelView::InitQuestConditionsGameOverView(const std::string& time) {
    PATCHABLE(time);
}

void SettlementMatchDataPanelView::InitSkipGameWaitView(const std::string& showTime) {
    PATCHABLE(showTime);
}

void SettlementMatchDataPanelView::InitSkipGameOverView(const std::string& showTime,
                                                        const List<Ref<Models::MatchHighlightInfo>>& highlights) {
    PATCHABLE(showTime, highlights);
}

void SettlementMatchDataPanelView::OnShowTolvMatchResult() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
}

void SettlementMatchDataPanelView::InitAthleteView() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::InitHighlightsButtonState() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::PlayGameOverAudio() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::ShowQuestResultView(const std::string& time) {
    PATCHABLE(time);
}

void SettlementMatchDataPanelView::InitSettlementQuestConditionViews() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::DestroySettlementQuestConditionChildren() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::SetButtonGroupState() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::RegisterEvent() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::UnregisterEvent() {
    PATCHABLE();
}

Engine::Routine SettlementMatchDataPanelView::ResetTolvMatchResult() {
    PATCHABLE();
    return nullptr;
}

void SettlementMatchDataPanelView::SetTolvButtonGroupState() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::OnBtnGameOverFormationClick() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::OnBtnQuestGameOverFormationClick() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::OnBtnGameRetryClick() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::OnBtnHighlightsClick() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::OnBtnExitClick() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::Start() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::OnEnable() {
    PATCHABLE();
}

void SettlementMatchDataPanelView::ShowNormalSettlement(const std::string& time) {
    PATCHABLE(time);
}

Engine::Routine SettlementMatchDataPanelView::ResetTolvMatchResultSteps(Ref<SettlementMatchDataPanelView>) {
    return nullptr;
}

}
