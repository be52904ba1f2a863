#include "match/animation/players/player_action_executor.h"

namespace qx {

void PlayerActionExecutor::UpdateFunction() {}

void PlayerActionExecutor::LateUpdateFunction() {}

void PlayerActionExecutor::HandleMatchEvent(const Entity::MatchKeyFrame&, Entity::MatchEventType) {}

void PlayerActionExecutor::StopTakeOverByOthers() {}

bool PlayerActionExecutor::IsBallHandlerOnNormalPlayOn() {
    return false;
}

Engine::Vector3 PlayerActionExecutor::PeekResetPositionOnNormalPlayOn() {
    return {};
}

Engine::Vector3 PlayerActionExecutor::PeekBallResetPositionOnNormalPlayOn() {
    return {};
}

Entity::Action PlayerActionExecutor::PeekNextAction() {
    return {};
}

}
