#include "match/host/hub/game_hub.h"

#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/host/hub/game_event.h"
#include "match/host/singletons.h"
#include "platform/engine/animator/animator.h"

namespace qx {

using namespace Engine;

GameHub::GameHub() : gameEvent(New<GameEvent>()) {}

Ref<GameHub> GameHub::GetInstance() {
    return SceneRegistration<GameHub>::Get();
}

void GameHub::Awake() {
    SceneRegistration<GameHub>::Set(this);
}

void GameHub::OnDestroy() {
    SceneRegistration<GameHub>::Clear(this);
}

std::optional<std::string> GameHub::GetPlayerNameById(int) {
    return std::nullopt;
}

int GameHub::GetPlayerIdByName(const std::string&) {
    return 0;
}

bool GameHub::IsValidId(int) {
    return false;
}

bool GameHub::IsValidDeadBallTimeId(int) {
    return false;
}

bool GameHub::IsPlayer(int) {
    return false;
}

bool GameHub::IsOpponent(int) {
    return false;
}

bool GameHub::IsGoalKeeper(int) {
    return false;
}

bool GameHub::IsRival(int, int) {
    return false;
}

int GameHub::GetOpponentGoalKeeper(int) {
    return 0;
}

int GameHub::GetTeammateGoalkeeper(int) {
    return 0;
}

void GameHub::RegisterPlayer(int, const Ref<Transform>&, const Ref<Animator>&, const Ref<PlayerActionExecutor>&) {}

void GameHub::RegisterPlayerUpperBodyExecutor(int, const Ref<PlayerUpperBodyExecutor>&) {}

Ref<PlayerActionExecutor> GameHub::GetPlayerActionExecutor(int) {
    return nullptr;
}

Ref<PlayerUpperBodyExecutor> GameHub::GetPlayerUpperBodyExecutor(int) {
    return nullptr;
}

Ref<Transform> GameHub::GetPlayerTransform(int) {
    return nullptr;
}

Ref<Transform> GameHub::GetPlayerTransformByOnFieldId(int) {
    return nullptr;
}

Array<Ref<PlayerUpperBodyExecutor>> GameHub::GetPlayerUpperBodyExecutors() {
    return nullptr;
}

Ref<Transform> GameHub::GetGoalNear(Vector2) {
    return nullptr;
}

Vector3 GameHub::GetPlayerPosition(int) {
    return {};
}

Vector3 GameHub::GetPlayerForward(int) {
    return {};
}

Vector3 GameHub::GetManualOperatePauseFromPosition(int) {
    return {};
}

int GameHub::GetAthleteId(int) {
    return -1;
}

int GameHub::GetOnfieldId(int) {
    return -1;
}

bool GameHub::IsFromLeftToRight() {
    return false;
}

int GameHub::PeekBallHandlerOnNormalPlayOn() {
    return -1;
}

Vector3 GameHub::PeekResetPositionOnNormalPlayOn(int) {
    return {};
}

Vector3 GameHub::PeekBallResetPositionOnNormalPlayOn(int) {
    return {};
}

Entity::Action GameHub::PeekNextAction(int) {
    return {};
}

Entity::ActionType GameHub::GetBallHandlerCurrentActionType() {
    return Entity::ActionType::None;
}

Entity::ActionType GameHub::GetBallHandlerNextActionType() {
    return Entity::ActionType::None;
}

void GameHub::HandleMatchEvent(const Entity::MatchKeyFrame&, Entity::MatchEventType) {}

void GameHub::StartMatch() {}

void GameHub::Reset() {}

void GameHub::StartWithoutPreMatch() {}

void GameHub::MatchOpening() {}

void GameHub::DoMatchStart() {}

void GameHub::SetSkipSignal(float) {}

void GameHub::DelayShootEndEvent(BallShoot, const Entity::PostShootAction&) {}

void GameHub::StartWaitSaveResult(int) {}

void GameHub::SetFingerTestActive(bool) {}

void GameHub::FingerTestRemovePath() {}

}
