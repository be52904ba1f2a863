#include "match/hud/match_message_panel.h"

namespace qx::CoreGame::UI::Views {

void MatchMessagePanel::Start() {
    PATCHABLE();
}

void MatchMessagePanel::ShowMessage(const std::string& tips, const Delegate<void()>& callback) {
    PATCHABLE(tips, callback);
}

void MatchMessagePanel::Hide() {
    PATCHABLE();
}

}
