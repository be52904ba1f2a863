#include "match/hud/fight_menu_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

std::string FightMenuManager::FormatTime(float time) {
    PATCHABLE(time);
    return {};
}

std::string FightMenuManager::FormatTimeForPanel(float time) {
    PATCHABLE(time);
    return {};
}

std::string FightMenuManager::CurrentMatchTime() {
    PATCHABLE();
    return {};
}

void FightMenuManager::InitMatchTime(const std::string& gameTime) {
    PATCHABLE(gameTime);
}

void FightMenuManager::HideMatchAddTime() {
    PATCHABLE();
}

void FightMenuManager::UpdateMatchClock() {
    PATCHABLE();
}

void FightMenuManager::EnablePreMatch() {
    PATCHABLE();
}

void FightMenuManager::DisablePreMatch() {
    PATCHABLE();
}

void FightMenuManager::InitPreMatchView() {
    PATCHABLE();
}

void FightMenuManager::StartMatch() {
    PATCHABLE();
}

void FightMenuManager::StartOpeningAnimation() {
    PATCHABLE();
}

void FightMenuManager::ShowCommentaryOnMatchStart() {
    PATCHABLE();
}

void FightMenuManager::ShowTeamsInformationOnStart() {
    PATCHABLE();
}

Routine FightMenuManager::DisplayMatchInfoDelay() {
    PATCHABLE();
    return DisplayMatchInfoDelaySteps(Weak<FightMenuManager>(this));
}

Routine FightMenuManager::DisplayMatchInfoDelaySteps(Weak<FightMenuManager> /*root*/) {
    co_return;
}

}
