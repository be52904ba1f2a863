#include "match/hud/match_message_panel.h"

namespace qx::CoreGame::UI::Views {

void MatchMessagePanel::ShowMessage(const std::string& text, Delegate<void()> callback) {
    PATCHABLE(text, callback);
}

}
