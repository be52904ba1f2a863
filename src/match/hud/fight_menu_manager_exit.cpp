#include "match/hud/fight_menu_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void FightMenuManager::ExitScene() {
    PATCHABLE();
}

Routine FightMenuManager::ClearMatchSceneOnExit(const Ref<SceneObject>& loading) {
    PATCHABLE(loading);
    return ClearMatchSceneOnExitSteps(Weak<FightMenuManager>(this), loading);
}

Routine FightMenuManager::ClearMatchSceneOnExitSteps(Weak<FightMenuManager> /*root*/, Ref<SceneObject> /*loading*/) {
    co_return;
}

void FightMenuManager::OnGameOverContinue() {
    PATCHABLE();
}

void FightMenuManager::OnQuestGameOverContinue() {
    PATCHABLE();
}

void FightMenuManager::OnGameRetry() {
    PATCHABLE();
}

void FightMenuManager::StartGameRetry() {
    PATCHABLE();
}

Routine FightMenuManager::RestartCoreGame() {
    PATCHABLE();
    return RestartCoreGameSteps(Weak<FightMenuManager>(this));
}

Routine FightMenuManager::RestartCoreGameSteps(Weak<FightMenuManager> /*root*/) {
    co_return;
}

void FightMenuManager::InitOnMatchRetry() {
    PATCHABLE();
}

void FightMenuManager::ResetTacticsMenu() {
    PATCHABLE();
}

void FightMenuManager::ResetMatch(const Entity::MatchNotice& notice) {
    PATCHABLE(notice);
}

Routine FightMenuManager::ShowChallengeFailPop(Entity::MatchNotice notice) {
    PATCHABLE(notice);
    return ShowChallengeFailPopSteps(Weak<FightMenuManager>(this), notice);
}

Routine FightMenuManager::ShowChallengeFailPopSteps(Weak<FightMenuManager> /*root*/, Entity::MatchNotice /*notice*/) {
    co_return;
}

void FightMenuManager::InitChallengeFailPop() {
    PATCHABLE();
}

}
