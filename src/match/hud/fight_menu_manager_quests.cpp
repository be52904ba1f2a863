#include "match/hud/fight_menu_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void FightMenuManager::TryToInitQuestConditions() {
    PATCHABLE();
}

void FightMenuManager::InitQuestConditionViews() {
    PATCHABLE();
}

void FightMenuManager::DestroyQuestConditionsChildren() {
    PATCHABLE();
}

void FightMenuManager::RefreshQuestConditionViews() {
    PATCHABLE();
}

void FightMenuManager::InitConditionAthleteNames() {
    PATCHABLE();
}

void FightMenuManager::ShowQuestConditionTargetsNames() {
    PATCHABLE();
}

void FightMenuManager::DisplayQuestConditionTargetName(const Ref<Models::Athlete>& athlete) {
    PATCHABLE(athlete);
}

void FightMenuManager::OnSubstitute() {
    PATCHABLE();
}

}
