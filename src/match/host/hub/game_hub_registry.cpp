/*
 * Ties one id to a name, a side and the objects registered for it. Ids 0 to 10 are the player
 * side, 11 to 21 the opponents and 22 to 24 the referees, and the same id indexes the parallel
 * arrays of transforms, animators and executors. Registration and lookups share a range check that
 * logs a wrong id; a lookup then gives null. The queries built on them turn null into a zero
 * vector, a zero angle or a default action, so a caller cannot tell a missing athlete from one at
 * the origin.
 */
#include "foundation/logging/log.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_state_handler.h"
#include "match/animation/players/player_transform_handler.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/animator/animator.h"

#include <charconv>

namespace qx {

using namespace Engine;

namespace {

// True means the id is wrong, so callers use it as the condition for giving up. The check must
// come before any indexing of the slot arrays.
bool LogWrongId(int id) {
    if (GameHub::IsValidId(id))
        return false;
    Log::Error("Wrong player id! {}", id);
    return true;
}

/// The decimal number after the prefix; 0 for anything that is not one.
int NumberAfter(std::string_view name, size_t prefix) {
    // from_chars leaves the number untouched when it finds no digits or the value overflows, so
    // this 0 is the result in those cases. It stops at the first character that is not a digit:
    // "7x" gives 7.
    int number = 0;
    const std::string_view digits = name.substr(prefix);
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

}

// Numbers in names start at 1 on both sides: id 0 is "player1", id 10 is "player11", id 11 is
// "opponent1" and id 21 is "opponent11". An id without a name gives an empty optional.
std::optional<std::string> GameHub::GetPlayerNameById(int id) {
    if (IsPlayer(id))
        return "player" + std::to_string(id + 1);
    if (IsOpponent(id))
        return "opponent" + std::to_string(id - 10);
    switch (id) {
    case 22:
        return "Referee1";
    case 23:
        return "Referee2";
    case 24:
        return "Referee4";
    case BallId:
        return "Ball";
    default:
        return std::nullopt;
    }
}

// Undoes the numbering above: "player1" gives 1 - 1 = 0 and "opponent1" gives 1 + 10 = 11. A name
// that fits no case gives 0, which is also the id of "player1".
int GameHub::GetPlayerIdByName(const std::string& name) {
    const std::string_view text = name;
    if (text.starts_with("player"))
        return NumberAfter(text, 6) - 1;
    if (text.starts_with("opponent"))
        return NumberAfter(text, 8) + 10;
    if (text == "Ball")
        return BallId;
    if (text == "Referee1")
        return 22;
    if (text == "Referee2")
        return 23;
    if (text == "Referee4")
        return 24;
    return 0;
}

bool GameHub::IsValidId(int id) {
    return id >= 0 && id < SlotCount;
}

// Ends at the last referee, independent of SlotCount.
bool GameHub::IsValidDeadBallTimeId(int id) {
    return id >= 0 && id <= 24;
}

bool GameHub::IsPlayer(int id) {
    return id >= 0 && id <= 10;
}

bool GameHub::IsOpponent(int id) {
    return id >= 11 && id <= 21;
}

bool GameHub::IsGoalKeeper(int id) {
    return id == 0 || id == 11;
}

// Only compares on which side of 10 each id lies: 3 and 14 are rivals, 3 and 5 are not. Referee
// ids fall on the opponents' side, so the answer has meaning only for athletes.
bool GameHub::IsRival(int id, int targetId) {
    return (id > 10) != (targetId > 10);
}

// Any id outside 11 to 21 is treated as the player side and gets 11.
int GameHub::GetOpponentGoalKeeper(int playerId) {
    return IsOpponent(playerId) ? 0 : 11;
}

int GameHub::GetTeammateGoalkeeper(int playerId) {
    return IsOpponent(playerId) ? 11 : 0;
}

void GameHub::RegisterPlayer(int id, const Ref<Transform>& transform, const Ref<Animator>& animator,
                             const Ref<PlayerActionExecutor>& exe) {
    // Checked before the first write, so a wrong id leaves all three arrays as they were.
    // Registering an id again replaces its entries.
    if (LogWrongId(id))
        return;
    players[id] = transform;
    animators[id] = animator;
    playerActionExecutors[id] = exe;
}

void GameHub::RegisterPlayerUpperBodyExecutor(int id, const Ref<PlayerUpperBodyExecutor>& aiExe) {
    if (!LogWrongId(id))
        playerUpperBodyExecutors[id] = aiExe;
}

Ref<PlayerActionExecutor> GameHub::GetPlayerActionExecutor(int id) {
    return LogWrongId(id) ? nullptr : playerActionExecutors[id];
}

Ref<PlayerUpperBodyExecutor> GameHub::GetPlayerUpperBodyExecutor(int id) {
    return LogWrongId(id) ? nullptr : playerUpperBodyExecutors[id];
}

Ref<Transform> GameHub::GetPlayerTransform(int id) {
    return LogWrongId(id) ? nullptr : players[id];
}

// A negative id means nobody here and gives null without the error that the plain lookup would
// log.
Ref<Transform> GameHub::GetPlayerTransformByOnFieldId(int onFieldId) {
    return onFieldId < 0 ? nullptr : GetPlayerTransform(onFieldId);
}

Array<Ref<PlayerUpperBodyExecutor>> GameHub::GetPlayerUpperBodyExecutors() {
    return playerUpperBodyExecutors;
}

// Bound by reference, so the goal found is kept in the hub's own field and the search by name runs
// once per goal. While the object is missing the field stays empty and the next call searches
// again. A y of exactly 0 picks "Goal2".
Ref<Transform> GameHub::GetGoalNear(Vector2 position) {
    Ref<Transform>& goal = position.y > 0 ? goal1 : goal2;
    if (!goal)
        if (const Ref<SceneObject> found = SceneObject::Find(position.y > 0 ? "Goal1" : "Goal2"))
            goal = found->transform();
    return goal;
}

Vector3 GameHub::GetPlayerPosition(int id) {
    const Ref<Transform> transform = GetPlayerTransform(id);
    return transform ? transform->position() : Vector3();
}

Vector3 GameHub::GetPlayerForward(int id) {
    const Ref<Transform> transform = GetPlayerTransform(id);
    return transform ? transform->forward() : Vector3();
}

float GameHub::GetPlayerRotationAngle(int id) {
    const Ref<Transform> transform = GetPlayerTransform(id);
    return transform ? transform->eulerAngles().y : 0;
}

Vector3 GameHub::GetManualOperatePauseFromPosition(int id) {
    const Ref<PlayerActionExecutor> executor = GetPlayerActionExecutor(id);
    if (!executor || !executor->transformHandler)
        return {};
    return executor->transformHandler->fromPosition;
}

int GameHub::GetAthleteId(int index) {
    return index >= 0 && index < matchInfo.ToAthleteIdLength() ? matchInfo.ToAthleteId(index) : -1;
}

// Searches the line-up in order, so the first match wins. The -1 for an unknown athlete can be
// passed on to GetPlayerTransformByOnFieldId, which answers it with null.
int GameHub::GetOnfieldId(int athleteId) {
    const int count = matchInfo.ToAthleteIdLength();
    for (int index = 0; index < count; ++index)
        if (matchInfo.ToAthleteId(index) == athleteId)
            return index;
    return -1;
}

bool GameHub::IsFromLeftToRight() {
    // True when both hold or neither does: the player side is on the north and owns the ball, or
    // is not on the north and the opponents own it.
    return matchInfo.IsPlayerOnNorth() == isBallOwnerByPlayer;
}

// The lowest slot that reports itself as handler wins; -1 means none does.
int GameHub::PeekBallHandlerOnNormalPlayOn() {
    for (int slot = 0; slot < SlotCount; ++slot)
        if (const Ref<PlayerActionExecutor> executor = playerActionExecutors[slot])
            if (executor->IsBallHandlerOnNormalPlayOn())
                return slot;
    return -1;
}

Vector3 GameHub::PeekResetPositionOnNormalPlayOn(int id) {
    const Ref<PlayerActionExecutor> executor = GetPlayerActionExecutor(id);
    return executor ? executor->PeekResetPositionOnNormalPlayOn() : Vector3();
}

Vector3 GameHub::PeekBallResetPositionOnNormalPlayOn(int id) {
    const Ref<PlayerActionExecutor> executor = GetPlayerActionExecutor(id);
    return executor ? executor->PeekBallResetPositionOnNormalPlayOn() : Vector3();
}

Entity::Action GameHub::PeekNextAction(int id) {
    const Ref<PlayerActionExecutor> executor = GetPlayerActionExecutor(id);
    return executor ? executor->PeekNextAction() : Entity::Action();
}

namespace {

Entity::ActionType TypeOf(const std::optional<Entity::AthleteAction>& action) {
    return action ? action->AthleteActionType() : Entity::ActionType::None;
}

// Uses the silent range check, because having no ball owner is an ordinary state and should not
// fill the log. The two queries below then answer None.
Ref<PlayerStateHandler> OwnerStates(GameHub& hub) {
    const int owner = TeamStateManager::GetInstance()->BallOwner();
    if (!GameHub::IsValidId(owner))
        return nullptr;
    const Ref<PlayerActionExecutor> executor = hub.playerActionExecutors[owner];
    return executor ? executor->stateHandler : nullptr;
}

}

Entity::ActionType GameHub::GetBallHandlerCurrentActionType() {
    const Ref<PlayerStateHandler> states = OwnerStates(*this);
    return states ? TypeOf(states->CurrentAction().AthleteAction()) : Entity::ActionType::None;
}

Entity::ActionType GameHub::GetBallHandlerNextActionType() {
    const Ref<PlayerStateHandler> states = OwnerStates(*this);
    return states ? TypeOf(states->NextAction().AthleteAction()) : Entity::ActionType::None;
}

}
