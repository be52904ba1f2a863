#include "match/cutscenes/director/dead_ball_time_manager.h"

#include "match/host/hub/game_hub.h"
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

void DeadBallTimeManager::OnNormalPlayOn(const Entity::MatchKeyFrame& meFrame,
                                         Entity::MatchEventType previousMatchEventType, Entity::MatchEventType) {
    // No dead-ball scene plays yet, so play goes on at once.
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->HandleMatchEvent(meFrame, previousMatchEventType);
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
