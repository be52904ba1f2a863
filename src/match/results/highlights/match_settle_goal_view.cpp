#include "match/results/highlights/match_settle_goal_view.h"

namespace qx::CoreGame::UI::Views {

void MatchSettleGoalView::InitAllHighlightsView(const Action<>& callBack) {
    PATCHABLE(callBack);
}

void MatchSettleGoalView::InitSkipView(const Action<>& callback) {
    PATCHABLE(callback);
}

void MatchSettleGoalView::InitRemainHighlightsView(const List<Ref<Models::MatchHighlightInfo>>& remainHighlights) {
    PATCHABLE(remainHighlights);
}

void MatchSettleGoalView::SimulatedGoalInfoList() {
    PATCHABLE();
}

Ref<Engine::SceneObject> MatchSettleGoalView::CreateInitHighlightBar(const Ref<Models::MatchHighlightInfo>& highlight,
                                                                     int indexInViewDataList) {
    PATCHABLE(highlight, indexInViewDataList);
    return {};
}

void MatchSettleGoalView::UpdateScrollRectPosition() {
    PATCHABLE();
}

void MatchSettleGoalView::SetEndTimeBar() {
    PATCHABLE();
}

void MatchSettleGoalView::OnGoalViewInitStateChanged(bool value) {
    PATCHABLE(value);
}

void MatchSettleGoalView::SetAthleteHighlightTotalGoalCount() {
    PATCHABLE();
}

void MatchSettleGoalView::UpdateHighlightGoalInfo(const Ref<Models::MatchHighlightInfo>& item) {
    PATCHABLE(item);
}

void MatchSettleGoalView::SetHighlightMatchScore() {
    PATCHABLE();
}

void MatchSettleGoalView::OnReplayKiUserSettingChanged(bool value) {
    PATCHABLE(value);
}

void MatchSettleGoalView::DestroyHighlightRows() {
    PATCHABLE();
}

Engine::Routine MatchSettleGoalView::TipsAnimation() {
    PATCHABLE();
    return nullptr;
}

Engine::Routine MatchSettleGoalView::DisplayBeforeSkipHighlights(List<Ref<Models::MatchHighlightInfo>> highlights) {
    PATCHABLE(highlights);
    return nullptr;
}

Engine::Routine MatchSettleGoalView::DisplayAfterSkipMatch(List<Ref<Models::MatchHighlightInfo>> remainHighlights) {
    PATCHABLE(remainHighlights);
    return nullptr;
}

Engine::Routine MatchSettleGoalView::UpdateScrollAnchoredPosition() {
    PATCHABLE();
    return nullptr;
}

void MatchSettleGoalView::Start() {
    PATCHABLE();
}

void MatchSettleGoalView::OnDestroy() {
    PATCHABLE();
}

}
