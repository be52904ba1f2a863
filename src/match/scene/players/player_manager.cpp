#include "match/scene/players/player_manager.h"

#include "match/host/singletons.h"
#include "match/scene/players/player_builder.h"

namespace qx {

Ref<PlayerManager> PlayerManager::GetInstance() {
    return SceneRegistration<PlayerManager>::Get();
}

void PlayerManager::Awake() {
    SceneRegistration<PlayerManager>::Set(this);
}

void PlayerManager::OnDestroy() {
    SceneRegistration<PlayerManager>::Clear(this);
}

void PlayerManager::Reset() {}

Ref<Engine::SceneObject> PlayerManager::GetAthleteObject(int) {
    return nullptr;
}

void PlayerManager::UpdateSingleMeshAndKit(int, int, bool) {}

void PlayerManager::UpdateSingleMeshAndKitInDeadBallTime(int, int) {}

void PlayerManager::EqualizePlayersHeight(const List<int>&) {}

void PlayerManager::RestorePlayersOriginalHeight() {}

}
