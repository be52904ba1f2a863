#include "match/results/highlights/match_highlight_bar_view.h"

namespace qx::CoreGame::UI::Views {

void MatchHighlightBarView::InitView(const Ref<Models::MatchHighlightInfo>& highlight, int index) {
    PATCHABLE(highlight, index);
}

void MatchHighlightBarView::OnReplayKitSettingChanged(bool value) {
    PATCHABLE(value);
}

void MatchHighlightBarView::OnGoalViewInitStateChanged(bool value) {
    PATCHABLE(value);
}

void MatchHighlightBarView::StartPlayback() {
    PATCHABLE();
}

void MatchHighlightBarView::OnRecordClick() {
    PATCHABLE();
}

}
