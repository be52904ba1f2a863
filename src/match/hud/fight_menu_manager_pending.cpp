/*
 * Gives CloseViewsOnCertainTime a body that holds its PATCHABLE line alone.
 */
#include "match/hud/fight_menu_manager.h"

namespace qx::CoreGame::UI::Views {

void FightMenuManager::CloseViewsOnCertainTime() {
    PATCHABLE();
}

}
