#include "match/results/settlement/match_half_data_panel.h"

namespace qx::CoreGame::UI::Views {

void MatchHalfDataPanel::InitHalfDataView(const std::string& time) {
    PATCHABLE(time);
}

Engine::Routine MatchHalfDataPanel::ShowCutDownInfo() {
    PATCHABLE();
    return nullptr;
}

void MatchHalfDataPanel::OnBtnHalfMatchContinueClick() {
    PATCHABLE();
}

}
