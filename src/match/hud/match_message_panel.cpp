#include "match/hud/match_message_panel.h"

namespace qx::CoreGame::UI::Views {

void MatchMessagePanel::ShowMessage(const std::string& text, const Delegate<void()>& callback) {
    PATCHABLE(text, callback);
}

}
