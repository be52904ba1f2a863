#include "match/results/settlement/match_settle_panel.h"

namespace qx::CoreGame::UI::Views {

void MatchSettlePanel::InitMatchOverHighlightView() {
    PATCHABLE();
}

void MatchSettlePanel::InitMatchOverDataView(const std::string& showTime) {
    PATCHABLE(showTime);
}

void MatchSettlePanel::InitSkipView(const std::string& showTime) {
    PATCHABLE(showTime);
}

void MatchSettlePanel::UpdateSkipView(const List<Ref<Models::MatchHighlightInfo>>& remainHighlights) {
    PATCHABLE(remainHighlights);
}

void MatchSettlePanel::OnHighlightsDisplayEnd() {
    PATCHABLE();
}

void MatchSettlePanel::OnDatasToggleChanged(bool isOn) {
    PATCHABLE(isOn);
}

void MatchSettlePanel::OnReplayKitSwitchState(bool value) {
    PATCHABLE(value);
}

void MatchSettlePanel::OnReplayKitSettingStateChanged(bool value) {
    PATCHABLE(value);
}

void MatchSettlePanel::SetHighlightButtonView(bool isReplayKitEnable) {
    PATCHABLE(isReplayKitEnable);
}

void MatchSettlePanel::Start() {
    PATCHABLE();
}

void MatchSettlePanel::OnEnable() {
    PATCHABLE();
}

void MatchSettlePanel::OnDisable() {
    PATCHABLE();
}

void MatchSettlePanel::OnDestroy() {
    PATCHABLE();
}

}
