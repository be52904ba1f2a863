/*
 * Gives the controllers and executors their shared state and default event hooks. Most hooks do
 * nothing until overridden, but OnNewActionStart stores the action, so an override has to call it
 * to keep that action current.
 */
#include "match/animation/players/upper_body_bases.h"

#include "match/host/records/record_conversions.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/transform.h"

namespace qx {

// Starting from the default action lets the action's type be queried before any action has begun.
PlayerUpperBodyBaseController::PlayerUpperBodyBaseController(int id, const Ref<Engine::Transform>& transform)
    : id(id), transform(transform), action(Entity::ActionExtension::GetDefaultAction()) {}

void PlayerUpperBodyBaseController::OnMatchEvent(const Entity::MatchKeyFrame&) {}

void PlayerUpperBodyBaseController::OnNewActionStart(const Entity::Action& newAction) {
    action = newAction;
}

void PlayerUpperBodyBaseController::OnFirstTouchBall() {}

void PlayerUpperBodyBaseController::OnLastTouchBall() {}

// Lets go of the transform; overrides call this and then release their own references.
void PlayerUpperBodyBaseController::OnDestroy() {
    transform = nullptr;
}

PlayerUpperBodyBaseExecutor::PlayerUpperBodyBaseExecutor(int id, const Ref<Engine::Animator>& anim)
    : id(id), anim(anim) {}

void PlayerUpperBodyBaseExecutor::OnAnimatorIKFunction() {}

void PlayerUpperBodyBaseExecutor::OnDestroy() {
    anim = nullptr;
}

}
