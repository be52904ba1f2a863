/*
 * Defines the penalty shoot-out start with only its patch point.
 */
#include "match/hud/match_ui.h"

namespace qx::CoreGame::UI::Views {

void MatchUI::OnPenaltyShootOutStart() {
    PATCHABLE();
}

}
