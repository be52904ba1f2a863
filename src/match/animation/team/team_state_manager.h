#pragma once

#include "match_records.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/transform.h"

namespace qx {

namespace Entity = CoreGame::Entity;

/// The side that has the ball.
enum class REFLECT OffenseTeam { None, Player, Opponent };
/// The direction that the user's team attacks.
enum class REFLECT PlayerOffenseDirection { Unknown, North, South };
enum class REFLECT FormationZone {
    Unknown,
    Forward_Center,
    Forward_Left,
    Forward_Right,
    Middle_Center,
    Middle_Left,
    Middle_Right,
    Back_Center,
    Back_Left,
    Back_Right
};

/// Who does what with the ball at team level, for the whole match presentation. Made on first use, after the match
/// hub, whose goals it takes; the hub drops it when it goes. Main thread only. On-field ids are 0 to 21 (0 to 10 the
/// user's team), and -1 is nobody. Until the first Reset every field reads zero or empty.
class REFLECT TeamStateManager final : public Object {
public:
    TeamStateManager();
    /// Made on first use.
    static Ref<TeamStateManager> GetInstance();
    /// The next GetInstance makes a fresh one.
    static void Destroy();

    /// At every with-ball action start: the owner changes, and a pass, shot, save, catch or dribble leaves its mark.
    void OnWithBallActionStart(int id, const Entity::Action& action);
    /// A new ball owner; the previous one is kept when it is another athlete.
    void OnBallHandlerChange(int id);
    /// Remembers the result of the current shot.
    void OnPostShoot(const Entity::PostShootAction& postShoot);
    /// A shoot-out kick sets the shoot-out flag and counts the kick; normal play on resets as Reset does and forgets
    /// the direction. The hub calls it before any athlete sees the event.
    void OnMatchEvent(Entity::MatchEventType type);
    /// Forgets owners, catcher, shooter, saver, fouled athlete, attacking side and the manual-operation flags; keeps
    /// the pass direction, the shoot-out, the direction and the three records.
    void Reset();
    /// The same as Reset, when a replay starts.
    void StartPlayback();
    /// While the direction is unknown, a keeper's reset action without the ball, on the pitch, decides which goal is
    /// whose: the nearer one is his own, the south one on a tie.
    void GoalkeeperOnKickOff(int id, const Entity::Action& initAction);
    /// The goal that the athlete attacks; none while the direction is unknown, and none with "Gate is null!" logged
    /// when that goal is missing.
    Ref<Engine::Transform> GetOppositeGoalGateTransform(int id);
    /// Its world position; zero when there is none.
    Engine::Vector3 GetOppositeGoalGate(int id);
    /// The athlete's side has the ball; false while nobody's has.
    bool IsOfOffenseTeam(int id);
    bool IsOfDefenseTeam(int id);
    /// The zone of the athlete's half-and-column that the point lies in, seen from his team's attack; Unknown while
    /// the direction is.
    FormationZone CheckFormationZone(int id, Engine::Vector3 position);

    /// The athlete who has the ball.
    PROPERTY int BallOwner() const { return ballOwner; }
    void BallOwner(int value) { ballOwner = value; }
    /// The previous owner.
    PROPERTY int LastBallOwner() const { return lastBallOwner; }
    void LastBallOwner(int value) { lastBallOwner = value; }
    /// The target of the pass under way.
    PROPERTY int CurrentCatcher() const { return currentCatcher; }
    void CurrentCatcher(int value) { currentCatcher = value; }
    /// The pass's target minus the ground point of its last touch; not normalised.
    PROPERTY Engine::Vector3 PassDirection() const { return passDirection; }
    void PassDirection(Engine::Vector3 value) { passDirection = value; }
    /// A shot is in flight; the match clock does not suspend meanwhile.
    PROPERTY bool InShooting() const { return inShooting; }
    void InShooting(bool value) { inShooting = value; }
    /// The athlete of the current shot; the shot and save events write it too.
    PROPERTY int Shooter() const { return shooter; }
    void Shooter(int value) { shooter = value; }
    /// The goalkeeper facing the current shot.
    PROPERTY int Saver() const { return saver; }
    void Saver(int value) { saver = value; }
    /// A penalty shoot-out has begun.
    PROPERTY bool InPenaltyShootOut() const { return inPenaltyShootOut; }
    void InPenaltyShootOut(bool value) { inPenaltyShootOut = value; }
    /// Shoot-out kicks seen so far.
    PROPERTY int PenaltyShootOutKickTimes() const { return penaltyShootOutKickTimes; }
    void PenaltyShootOutKickTimes(int value) { penaltyShootOutKickTimes = value; }
    /// A manual operation is being performed.
    PROPERTY bool InManualOperating() const { return inManualOperating; }
    void InManualOperating(bool value) { inManualOperating = value; }
    /// The manual-operation view is showing.
    PROPERTY bool InManualOperateView() const { return inManualOperateView; }
    void InManualOperateView(bool value) { inManualOperateView = value; }
    /// The side of the ball owner.
    PROPERTY qx::OffenseTeam OffenseTeam() const { return offenseTeam; }
    void OffenseTeam(qx::OffenseTeam value) { offenseTeam = value; }
    PROPERTY qx::PlayerOffenseDirection PlayerOffenseDirection() const { return playerOffenseDirection; }
    void PlayerOffenseDirection(qx::PlayerOffenseDirection value) { playerOffenseDirection = value; }
    /// The record of the last shot start.
    PROPERTY Entity::Action ShootAction() const { return shootAction; }
    void ShootAction(Entity::Action value) { shootAction = std::move(value); }
    /// The post-shot record of the current shot.
    PROPERTY Entity::PostShootAction PostShoot() const { return postShoot; }
    void PostShoot(Entity::PostShootAction value) { postShoot = std::move(value); }
    /// The record of a save start for the current shot; none otherwise.
    PROPERTY std::optional<Entity::Action> SaveAction() const { return saveAction; }
    void SaveAction(std::optional<Entity::Action> value) { saveAction = std::move(value); }
    /// The athlete whose dribble is marked as fouled.
    PROPERTY int Foulee() const { return foulee; }
    void Foulee(int value) { foulee = value; }

private:
    int ballOwner = 0;
    int lastBallOwner = 0;
    int currentCatcher = 0;
    Engine::Vector3 passDirection;
    bool inShooting = false;
    int shooter = 0;
    int saver = 0;
    bool inPenaltyShootOut = false;
    int penaltyShootOutKickTimes = 0;
    bool inManualOperating = false;
    bool inManualOperateView = false;
    qx::OffenseTeam offenseTeam = qx::OffenseTeam::None;
    qx::PlayerOffenseDirection playerOffenseDirection = qx::PlayerOffenseDirection::Unknown;
    Entity::Action shootAction;
    Entity::PostShootAction postShoot;
    std::optional<Entity::Action> saveAction;
    int foulee = 0;

    Ref<Engine::Transform> northGate;
    Ref<Engine::Transform> southGate;
    Ref<Engine::Transform> playerGate;
    Ref<Engine::Transform> opponentGate;
};

}
