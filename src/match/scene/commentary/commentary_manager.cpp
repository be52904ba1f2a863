#include "match/scene/commentary/commentary_manager.h"

#include "match/host/singletons.h"

namespace qx {

Ref<CommentaryManager> CommentaryManager::GetInstance() {
    return SceneRegistration<CommentaryManager>::Get();
}

void CommentaryManager::Awake() {
    SceneRegistration<CommentaryManager>::Set(this);
}

void CommentaryManager::OnDestroy() {
    SceneRegistration<CommentaryManager>::Clear(this);
}

void CommentaryManager::OnOpening() {}

void CommentaryManager::OnMatchEvent(const Entity::MatchKeyFrame&) {}

void CommentaryManager::OnPlayerEvent(int, const Entity::Action&) {}

void CommentaryManager::OnBallPassed(BallAction::BallPass) {}

void CommentaryManager::OnShootMoment(int) {}

void CommentaryManager::OnBallShootResult(Entity::ShootResult, float, int, int, Engine::Vector3, Engine::Vector2) {}

void CommentaryManager::ResetOnGameRetry() {}

}
