#include "match/cutscenes/director/dead_ball_time_manager.h"

#include "match/host/singletons.h"

namespace qx {

Ref<DeadBallTimeManager> DeadBallTimeManager::GetInstance() {
    return SceneRegistration<DeadBallTimeManager>::Get();
}

void DeadBallTimeManager::Awake() {
    SceneRegistration<DeadBallTimeManager>::Set(this);
}

void DeadBallTimeManager::OnDestroy() {
    SceneRegistration<DeadBallTimeManager>::Clear(this);
}

void DeadBallTimeManager::OnNormalPlayOn(const Entity::MatchKeyFrame&, Entity::MatchEventType, Entity::MatchEventType) {
}

void DeadBallTimeManager::OnMatchEvent(const Entity::MatchKeyFrame&, Entity::MatchEventType) {}

void DeadBallTimeManager::HideDeadBallTimeCharacters() {}

void DeadBallTimeManager::TryToSkipDeadBallTimeScene(float) {}

void DeadBallTimeManager::RestoreNormalMatchInSeconds(float) {}

void DeadBallTimeManager::SetSkipMatchOpening() {}

void DeadBallTimeManager::ResetOnGameRetry() {}

Ref<Engine::SceneObject> DeadBallTimeManager::GetDeadBallTimeCharacterObj(int) {
    return nullptr;
}

}
