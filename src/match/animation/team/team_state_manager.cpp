/*
 * Keeps the team-level state of the match: who has the ball, which side attacks, the pass or shot
 * under way and which goal belongs to whom. With-ball action starts come in through
 * OnWithBallActionStart, which hands the owner on to OnBallHandlerChange; the sides of the goals
 * follow from where a keeper stands in GoalkeeperOnKickOff. Until that has settled the direction,
 * goal lookups give nothing and zone lookups Unknown, and normal play on opens the question again.
 */
#include "match/animation/team/team_state_manager.h"

#include "foundation/logging/log.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/pitch_plane.h"
#include "match/animation/players/action_reads.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/host/singletons.h"

namespace qx {

using Entity::ActionExtension;
using Entity::ActionType;

namespace {

// The slot rules of the match hub: 0 to 10 are the user's team, keeper 0; 11 to 21 the opponent, keeper 11.
bool IsUserSide(int id) {
    return id >= 0 && id <= 10;
}

bool IsOpponentSide(int id) {
    return id >= 11 && id <= 21;
}

int OpponentKeeper(int id) {
    return IsOpponentSide(id) ? 0 : 11;
}

/// Where a goal stands; a scene without it has it at the end of the pitch on its side.
Engine::Vector3 GatePosition(const Ref<Engine::Transform>& gate, float end) {
    return gate ? gate->position() : Engine::Vector3(0, 0, end);
}

}

TeamStateManager::TeamStateManager() {
    // The goals are taken once, here. Without a hub they stay null, and GoalkeeperOnKickOff then
    // measures from its fallback positions.
    if (const Ref<GameHub> hub = GameHub::GetInstance()) {
        northGate = hub->goal1;
        southGate = hub->goal2;
    }
}

Ref<TeamStateManager> TeamStateManager::GetInstance() {
    return ProcessSingleton<TeamStateManager>::Get();
}

void TeamStateManager::Destroy() {
    ProcessSingleton<TeamStateManager>::Drop();
}

void TeamStateManager::OnWithBallActionStart(int id, const Entity::Action& action) {
    // The catcher and the save record belong to the action before, so both are cleared first; a
    // Pass or a Save sets its own again below.
    currentCatcher = -1;
    OnBallHandlerChange(id);
    saveAction.reset();
    const Entity::AthleteAction athlete = ActionReads::Athlete(action);
    switch (athlete.AthleteActionType()) {
    case ActionType::Dribble:
        inShooting = false;
        if (athlete.DribbleAction().value_or(Entity::DribbleAction()).IsFouled())
            foulee = id;
        break;
    case ActionType::Pass: {
        const Entity::PassAction pass = athlete.PassAction().value_or(Entity::PassAction());
        currentCatcher = pass.TargetAthlete();
        const Engine::Vector3 target =
            Entity::EntityExtensions::ToVector3(pass.TargetPosition().value_or(Entity::Vector2()));
        // A pass without a last touch keeps the previous direction.
        if (action.LastBallOffset())
            passDirection = target - Levelled(ActionExtension::GetLastBallPosition(action));
        inShooting = false;
        break;
    }
    case ActionType::Shoot:
        // Stays true through a Save, which leaves it alone; the next dribble, pass or catch, or a
        // Reset, ends it.
        inShooting = true;
        shooter = id;
        saver = OpponentKeeper(id);
        shootAction = action;
        break;
    case ActionType::Save:
        saveAction = action;
        break;
    case ActionType::Catch:
        inShooting = false;
        break;
    default:
        break;
    }
}

void TeamStateManager::OnBallHandlerChange(int id) {
    // A repeated report must not overwrite the previous owner: after 3, 5, 5 it is still 3, where
    // without this test it would be 5.
    if (id != ballOwner)
        lastBallOwner = ballOwner;
    ballOwner = id;
    offenseTeam = IsUserSide(id) ? qx::OffenseTeam::Player : qx::OffenseTeam::Opponent;
    if (const Ref<GameHub> hub = GameHub::GetInstance(); hub && hub->gameEvent)
        hub->gameEvent->OnBallOwnerUpdate(id);
}

void TeamStateManager::OnPostShoot(const Entity::PostShootAction& value) {
    postShoot = value;
}

void TeamStateManager::OnMatchEvent(Entity::MatchEventType type) {
    if (type == Entity::MatchEventType::PenaltyShootOutKick) {
        inPenaltyShootOut = true;
        ++penaltyShootOutKickTimes;
    } else if (type == Entity::MatchEventType::NormalPlayOn) {
        Reset();
        // Reset keeps the direction, so it is cleared here. The two team goals keep their old
        // values, but GetOppositeGoalGateTransform does not read them while the direction is
        // Unknown.
        playerOffenseDirection = qx::PlayerOffenseDirection::Unknown;
    }
}

void TeamStateManager::Reset() {
    // Nobody has to be -1, because 0 is the id of the user's keeper.
    ballOwner = lastBallOwner = currentCatcher = shooter = saver = foulee = -1;
    offenseTeam = qx::OffenseTeam::None;
    inShooting = inManualOperating = inManualOperateView = false;
}

void TeamStateManager::StartPlayback() {
    Reset();
}

void TeamStateManager::GoalkeeperOnKickOff(int id, const Entity::Action& initAction) {
    if (playerOffenseDirection != qx::PlayerOffenseDirection::Unknown || initAction.IsWithBallAction())
        return;
    const Engine::Vector3 at = Entity::EntityExtensions::GetPosition(ActionReads::StartFrame(initAction));
    if (!ActionLayerUtils::IsInPitch(at))
        return;
    // Squared distances are enough to compare. With the fallback goals, a keeper on the centre
    // line at z = 50 is 25 from the north and 11025 from the south, so north is his own.
    const float dNorth = (at - GatePosition(northGate, 55)).sqrMagnitude();
    const float dSouth = (at - GatePosition(southGate, -55)).sqrMagnitude();
    const bool ownIsNorth = dNorth < dSouth;
    const bool userKeeper = IsUserSide(id);
    // Either keeper can settle it: the user's keeper at the north goal and the opponent's at the
    // south goal both mean that the user defends north and attacks south.
    const bool userDefendsNorth = userKeeper == ownIsNorth;
    playerGate = userDefendsNorth ? northGate : southGate;
    opponentGate = userDefendsNorth ? southGate : northGate;
    playerOffenseDirection = userDefendsNorth ? qx::PlayerOffenseDirection::South : qx::PlayerOffenseDirection::North;
}

Ref<Engine::Transform> TeamStateManager::GetOppositeGoalGateTransform(int id) {
    if (playerOffenseDirection == qx::PlayerOffenseDirection::Unknown)
        return nullptr;
    Ref<Engine::Transform> gate = IsUserSide(id) ? opponentGate : playerGate;
    if (!gate) {
        Log::Error("Gate is null!");
        return nullptr;
    }
    return gate;
}

Engine::Vector3 TeamStateManager::GetOppositeGoalGate(int id) {
    const Ref<Engine::Transform> gate = GetOppositeGoalGateTransform(id);
    return gate ? gate->position() : Engine::Vector3();
}

// Not the opposite of IsOfDefenseTeam: while offenseTeam is None, or for an id outside 0 to 21,
// both are false.
bool TeamStateManager::IsOfOffenseTeam(int id) {
    return (offenseTeam == qx::OffenseTeam::Player && IsUserSide(id)) ||
           (offenseTeam == qx::OffenseTeam::Opponent && IsOpponentSide(id));
}

bool TeamStateManager::IsOfDefenseTeam(int id) {
    return (offenseTeam == qx::OffenseTeam::Opponent && IsUserSide(id)) ||
           (offenseTeam == qx::OffenseTeam::Player && IsOpponentSide(id));
}

FormationZone TeamStateManager::CheckFormationZone(int id, Engine::Vector3 position) {
    if (playerOffenseDirection == qx::PlayerOffenseDirection::Unknown)
        return FormationZone::Unknown;
    // Columns count 0 left, 1 centre, 2 right; rows 0 forward, 1 middle, 2 back, as the zones are ordered.
    const int column = position.x <= -15 ? 0 : position.x >= 15 ? 2 : 1;
    // True for the user's team when it attacks south, and for the other side when the user's team
    // attacks north.
    const bool attacksSouth = IsUserSide(id) == (playerOffenseDirection == qx::PlayerOffenseDirection::South);
    int row = 1;
    // The forward row begins 25 beyond the centre and the back row 15 behind it. Attacking south,
    // z = -30 is forward and z = 20 is back; attacking north, z = 20 is still middle.
    if (attacksSouth)
        row = position.z >= 15 ? 2 : position.z <= -25 ? 0 : 1;
    else
        row = position.z >= 25 ? 0 : position.z <= -15 ? 2 : 1;
    // FormationZone lists the centre before left and right, so a row and column cannot be turned
    // into a zone by arithmetic.
    static constexpr FormationZone zones[3][3] = {
        {FormationZone::Forward_Left, FormationZone::Forward_Center, FormationZone::Forward_Right},
        {FormationZone::Middle_Left, FormationZone::Middle_Center, FormationZone::Middle_Right},
        {FormationZone::Back_Left, FormationZone::Back_Center, FormationZone::Back_Right},
    };
    return zones[row][column];
}

}
