#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/animation/players/upper_body_bases.h"

namespace qx {

class GameHub;
class TeamStateManager;

enum class REFLECT UpperBodyLayerActionType {
    CallForBall = 0,
    ChaseDefense = 1,
    AntiDefense = 2,
    MarkDefense = 3,
    GoalCheerShooter = 4,
    GoalCheerNotShooter = 5,
    GoalLost = 6,
    StealDefense = 7,
    ConductPass = 8
};

/// The side of a gesture.
enum class REFLECT Direction { Any = 0, Left = 1, Right = 2 };

/// One gesture: the upper-body state to play, and the normalised time at which it is ended.
struct REFLECT UpperBodyLayerAction {
    std::string actionName;
    float transitionPercent = 0;

    UpperBodyLayerAction() = default;
    UpperBodyLayerAction(std::string actionName, float transitionPercent)
        : actionName(std::move(actionName)), transitionPercent(transitionPercent) {}

    /// Plays nothing.
    VALUE static const UpperBodyLayerAction& EMPTY() {
        static const UpperBodyLayerAction empty{"Empty", 0.96f};
        return empty;
    }
};

/// The gestures of every kind and side.
class REFLECT UpperBodyActionConfig {
public:
    /// An empty array for a kind and side without gestures.
    static Array<UpperBodyLayerAction> GetActions(UpperBodyLayerActionType actionType, Direction direction);
};

/// Plays one gesture at a time on the upper-body layer, and brings the layer back to "Empty" when it has run far
/// enough or has been left.
class REFLECT PlayerUpperBodyLayerExecutor final : public PlayerUpperBodyBaseExecutor {
public:
    static constexpr int UpperBodyLayer = 1;

    PlayerUpperBodyLayerExecutor(int id, const Ref<Engine::Animator>& anim) : PlayerUpperBodyBaseExecutor(id, anim) {}

    /// Ends what plays; the new gesture starts on the next update.
    void AddAction(const UpperBodyLayerAction& action);
    void UpdateFunction();
    void LateUpdateFunction() {}
    /// Its duplicate "<name>_d" when the layer already plays it, so that it starts again.
    void StartAction();
    void CheckActionStatus();
    /// "Empty" at once for 1 or more, else cross-faded over the rest of the state.
    void EndAction(float normalizedTime);
    void StopUpperBodyAction();
    void Reset();

    UpperBodyLayerAction currentAction;
};

/// Chooses the athlete's gestures from its actions and events, and those of the athletes it meets.
class REFLECT PlayerUpperBodyLayerController final : public PlayerUpperBodyBaseController {
public:
    static constexpr float InvokeDefenseTriggerRange = 2;
    /// Squared distances.
    static constexpr float ChaseDefenseTriggerRange = 4;
    static constexpr float MarkDefenseTriggerRange = 2;
    static constexpr float Cos45 = 0.70710677f;

    PlayerUpperBodyLayerController(int id, const Ref<Engine::Transform>& transform,
                                   const Ref<PlayerUpperBodyLayerExecutor>& executor);

    /// Draws one gesture of the kind and side; "Empty" plays nothing.
    void ChooseAction(UpperBodyLayerActionType actionType, Direction direction);
    void OnMatchEvent(const Entity::MatchKeyFrame& meFrame) override;
    void OnNewActionStart(const Entity::Action& action) override;
    void OnFirstTouchBall() override;
    void OnLastTouchBall() override;
    void OnAthleteSkill(const Entity::AthleteSkill& skill);
    void OnShootBallEnds(const BallShoot& ballShoot);
    void OnDestroy() override;

    /// This athlete receives a pass from `passer`.
    void DoCallForBall(int passer);
    /// This athlete closes in on the ball owner `offensiver`.
    void TryDoDefense(int offensiver);
    /// This athlete, with the ball, fends off a defender.
    void DoAntiDefense(bool defenderOnLeft);
    /// Whether this athlete can be challenged: it dribbles, catches or shoots, and keeps no goal.
    bool IsPotentialDefenseTarget();
    void TryInvokeDefense();
    /// This athlete has just stolen the ball: it shields it from the one it took it from.
    void DoAntiDefenseAfterSteal();
    bool IsAllowAntiDefense();

    Ref<TeamStateManager> teamState;
    Ref<GameHub> hub;
    Ref<PlayerUpperBodyLayerExecutor> upperBodyLayerExecutor;
    bool inSteal = false;

private:
    /// The gesture controller of another slot; none without its executor.
    Ref<PlayerUpperBodyLayerController> ControllerOf(int slot) const;
    /// The side on which `other` stands from this athlete.
    Direction SideOf(int other) const;
    void EndWorkingGesture();
    /// Ends a gesture that plays, not one about to start.
    void StopGesture();
};

}
