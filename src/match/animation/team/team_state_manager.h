#pragma once

#include "match_records.h"
#include "platform/engine/maths/vector3.h"

namespace qx {

namespace Entity = CoreGame::Entity;

/// Who does what with the ball at team level, for the whole match presentation. Made on first use; the match hub
/// drops it when it goes. Main thread only. On-field ids are 0 to 21, and -1 is nobody.
class REFLECT TeamStateManager final : public Object {
public:
    /// Made on first use.
    static Ref<TeamStateManager> GetInstance();
    /// The next GetInstance makes a fresh one.
    static void Destroy();

    /// Forgets owners, catcher, attacking side, the shot, the manual-operation flags and the fouled athlete.
    void Reset();
    /// A shoot-out kick sets the shoot-out flag and counts the kick; normal play on clears owners, shooter, saver,
    /// flags and directions. The hub calls it before any athlete sees the event.
    void OnMatchEvent(Entity::MatchEventType type);
    /// Remembers the result of the current shot.
    void OnPostShoot(const Entity::PostShootAction& postShoot);
    /// The world position of the goal that the athlete attacks; zero when that goal is missing.
    Engine::Vector3 GetOppositeGoalGate(int id);

    /// The athlete who has the ball.
    PROPERTY int BallOwner() const { return ballOwner; }
    void BallOwner(int value) { ballOwner = value; }
    /// The athlete of the current shot; the shot and save events write it too.
    PROPERTY int Shooter() const { return shooter; }
    void Shooter(int value) { shooter = value; }
    /// The goalkeeper facing the current shot.
    PROPERTY int Saver() const { return saver; }
    void Saver(int value) { saver = value; }
    /// A shot is in flight; the match clock does not suspend meanwhile.
    PROPERTY bool InShooting() const { return inShooting; }
    void InShooting(bool value) { inShooting = value; }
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
    /// The record of the last shot start.
    PROPERTY Entity::Action ShootAction() const { return shootAction; }
    void ShootAction(Entity::Action value) { shootAction = std::move(value); }
    /// The record of a save start for the current shot; none otherwise.
    PROPERTY std::optional<Entity::Action> SaveAction() const { return saveAction; }
    void SaveAction(std::optional<Entity::Action> value) { saveAction = std::move(value); }

private:
    int ballOwner = 0;
    int shooter = 0;
    int saver = 0;
    bool inShooting = false;
    bool inPenaltyShootOut = false;
    int penaltyShootOutKickTimes = 0;
    bool inManualOperating = false;
    bool inManualOperateView = false;
    Entity::Action shootAction;
    std::optional<Entity::Action> saveAction;
};

}
