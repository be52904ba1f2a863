#include "match/animation/team/team_state_manager.h"

#include "match/host/singletons.h"

namespace qx {

Ref<TeamStateManager> TeamStateManager::GetInstance() {
    return ProcessSingleton<TeamStateManager>::Get();
}

void TeamStateManager::Destroy() {
    ProcessSingleton<TeamStateManager>::Drop();
}

void TeamStateManager::Reset() {}

void TeamStateManager::OnMatchEvent(Entity::MatchEventType) {}

void TeamStateManager::OnPostShoot(const Entity::PostShootAction&) {}

Engine::Vector3 TeamStateManager::GetOppositeGoalGate(int) {
    return {};
}

}
