#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/host/behavior_scheduler.h"
#include "platform/engine/scene/behaviour.h"

#include <deque>

namespace qx {

namespace Engine {
class TrailRenderer;
}

class BallFreeFlyController;
class FootballTrack;
class GameHub;
class NewBallActionHandler;
class PlaybackCenter;

/// Moves the ball in open play as the simulation's ball frames say, one queued action at a time by the match clock:
/// at the dribbler's feet, on a pass's trajectory or eased path, on a shot's trajectory. Once play stops, a shot ends
/// in the goal or out, or a keeper parries, the ball is given up to free flight. The ball's component registers
/// itself when it wakes, and takes the hub's and the replays' singletons when it starts. Main thread only.
class REFLECT BallActionExecutor final : public Engine::Behaviour, public IBehaviorScheduler {
public:
    /// Degrees per frame at this rate turn into degrees per clock second.
    static constexpr float IDEAL_FPS = 60;

    Ref<NewBallActionHandler> newBallActionHandler;
    /// The action under way; it keeps its last value after it ends. The shot's curl and track are corrected here
    /// when it starts.
    BallAction currentAct;
    /// The cameras' view of currentAct.
    BallSegment currentBallSeg;
    /// The dribbler's ball point; none when the dribbler has no executor, and then the ball stays still.
    Ref<Engine::Transform> dribbler_bone_ball;
    /// Ball actions drive the ball; false while it flies free or a dead-ball scene has it.
    bool isUnderEmulatorControl = false;
    bool isExecuting = false;
    /// The current action's start has come and been announced.
    bool hasActionStarted = false;
    /// The next end of an action other than a shot gives the ball up to free flight with its last velocity.
    bool isFreeFlyDue = false;
    /// The ball at the start of this frame's step.
    Engine::Vector3 lastPosition;
    /// The trajectory of the current normal pass or shot; none for other actions.
    Ref<FootballTrack> ballTrack;

    // The parameters of the eased passes and of the header that bounces once; see the setters.
    Engine::Vector3 rotateAxis;
    Engine::Vector3 bezierStart;
    Engine::Vector3 bezierEnd;
    Engine::Vector3 bezierPoint;
    float dribbleHorizontalAcceleration = 0;
    float rotateAnglePerFrame = 0;
    float verticalInitialSpeed = 0;
    float bounceTimeThreshold = 0;
    float bounceOffsetThreshold = 0;
    float verticalInitialSpeedBounce = 0;
    float gravity = 0;

    Ref<GameHub> hub;
    Ref<PlaybackCenter> playbackCenter;
    Ref<BallFreeFlyController> freeFlyCtrl;
    /// The trail beside the ball, taken when it starts; may be none.
    Ref<Engine::TrailRenderer> trail;

    /// The ball's executor, or none.
    static Ref<BallActionExecutor> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<BallActionExecutor> instance() { return GetInstance(); }

    void UpdateFunction() override;
    void LateUpdateFunction() override {}

    /// With `forceStart` the current and queued actions are dropped and the simulation takes the ball back first.
    void AddBallAction(BallAction newAct, bool forceStart);
    /// The shot leaves the foot: the current action is dropped without its end.
    void Shoot(BallShoot ballShoot);
    /// Replays the actions in order from the ball's place.
    void StartPlayback(const List<BallAction>& ballActions);
    void StopPlayback();

    /// Normal play on stops free flight and resets the ball; any other event ends the running action into free flight
    /// and takes the ball out of the simulation's hands. The handler keeps the event's time.
    void HandleMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    /// The ball stays where it is until the scene moves it.
    void OnDeadBallScene();
    /// Ends the current shot, when it is one: the shot-end event, and free flight for a goal or a miss. False for any
    /// other action.
    bool EndShootAction();
    void OnShootBallEndFreeFly(const BallShoot& ballShoot, const Ref<FootballTrack>& track);
    void OnSaveBounceFreeFly(int goalkeeperId, Engine::Vector3 gkPosition, const Entity::Action& saveAction);
    void StopCurrentDribbleOnLastTouchBall();
    /// A pass to this catcher slows over its last moment, for the catcher's shot.
    void SpeedUpCurrentPass(int catcherId);
    /// The save decided the current shot's result; its kept copy for replays takes it too.
    void UpdateShootResult(Entity::ShootResult newShootResult);
    void StopWorking() { isUnderEmulatorControl = false; }
    void StopFreeFly();
    void InvokeFreeFly(Engine::Vector3 velocity, bool isGoal);
    /// Ends the current action now: its end events, and free flight when one is due.
    void OnBallActionEnd();

    /// Switch the ball's trail on and off; nothing without one.
    void ShowTrail();
    void HideTrail();

    Ref<Engine::Transform> GetBallTransform();
    Engine::Vector3 GetBallPosition();
    Engine::Vector3 GetBallForward();
    /// The current shot's start point, or the ball's position when no shot is current.
    Engine::Vector3 GetShootStartPosition();
    /// A copy of the shot of the current action.
    BallShoot GetBallShoot() { return currentAct.shoot; }
    void ResetBallPosition(Engine::Vector3 ballPos);

    void SetRotationAxisAndAngle(Engine::Vector3 axis, float anglePerFrame);
    void SetDribbleHoriziontalAccleration(float acceleration) { dribbleHorizontalAcceleration = acceleration; }
    void SetVerticalInitialSpeed(float speed, float gravityValue);
    void SetBezierPoint(Engine::Vector3 point, Engine::Vector3 end);
    void SetBounceParams(float timeThreshold, float offsetThreshold, float speed, float speedBounce,
                         float gravityValue);

    /// The trajectory of that kind from `startPos` to `endPos` over the time between, starting with the current
    /// rotation of `ball`, which need not be the real ball. An unusable kind logs and flies high.
    Ref<FootballTrack> GetBallTrack(const Ref<Engine::Transform>& ball, Entity::BallTrackType ballTrackType,
                                    Entity::BallCurveType curveType, Engine::Vector3 startPos, Engine::Vector3 endPos,
                                    float startTime, float endTime);
    /// The sidespin of a curled ball of that kind: within a seventh of its strength around it, by the end time.
    static float CurlSidespin(Entity::BallTrackType ballTrackType, Entity::BallCurveType curveType,
                              Engine::Vector3 startPos, Engine::Vector3 endPos, float endTime);
    /// Places and spins `transform` at progress `percent` (0 to 1) of a header shot that bounces once.
    void Shoot_Bounce_Once(const Ref<Engine::Transform>& transform, BallShoot shoot, float percent, float duration);
    /// The position at that progress of the same shot.
    Engine::Vector3 Get_Shoot_Bounce_Once_Position(BallShoot shoot, float percent, float duration);

    /// Progress from -1 before the start to 1 at the end; a pass for a shot covers 98 % by the shot's lead time.
    /// An action that ends as it starts is complete once started.
    float UpdatePercent(float startTime, float endTime, float currentTime, bool passCauseShoot);

    // The pass functions: each places and spins the ball at progress `percent` of a pass of `duration` seconds.
    void Pass_Simulated_Dribble(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent,
                                float duration);
    void Pass_AirBall_Drop_Bounce_Once_Small(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent,
                                             float duration);
    void Pass_Lob(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent, float duration);
    void Pass_Double_Hands_Throw(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent,
                                 float duration);
    // No pass type selects these; they read what the setters above stored.
    /// A ground ball that slows and hops, spinning faster as it goes.
    void Pass_GroundBall_Straight_Retarded(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent,
                                           float duration);
    /// Bounces once, by SetBounceParams.
    void Pass_AirBall_Bounce_Once(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent,
                                  float duration);
    /// Thrown up at the speed of SetVerticalInitialSpeed, with drag across.
    void Pass_AirBall_Rainbow(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent,
                              float duration);
    /// The same height, along the curve of SetBezierPoint from the origin; in and out are one curve.
    void Pass_AirBall_Rainbow_Middle_Curve_In(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent,
                                              float duration);
    void Pass_AirBall_Rainbow_Middle_Curve_Out(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis,
                                               float percent, float duration);
    void Pass_AirBall_Straight(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent,
                               float duration);
    /// As the rainbow pass.
    void Pass_Header(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent, float duration);
    /// The executor's parameters for the pass or shot that has just become current.
    void InitBallAction();

    /// The worker of the current action, called each frame while it runs: one of DoDribble, DoPass, DoNewPass and
    /// DoShoot, bound to the executor.
    using BallActionWorker = Delegate<void()>;
    /// The eased pass's course: origin, destination, spin axis, share of the flight and its length.
    using PassFunc =
        Delegate<void(Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis, float percent, float duration)>;

private:
    /// The worker or pass function bound to the executor, without keeping it alive.
    HIDDEN BallActionWorker WorkerOf(void (BallActionExecutor::*method)());
    HIDDEN PassFunc PassOf(void (BallActionExecutor::*method)(Engine::Vector3, Engine::Vector3, Engine::Vector3, float,
                                                              float));
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DoReset();
    void InitAction();
    void InitBallPassAction(const BallAction::BallPass& pass);
    void InitBallShootAction(const BallShoot& shoot);
    void DoDribble();
    /// The end of each step of an action: the camera may change its spot, and a finished action ends.
    void AfterStep(bool isDone);
    void DoPass();
    void DoNewPass();
    void DoShoot();
    void CorrectShot(BallShoot& shoot);
    void OnBallActionStart();
    /// GetBallTrack for the ball, or none, logged, when the track cannot be made.
    Ref<FootballTrack> TryBallTrack(Entity::BallTrackType type, Entity::BallCurveType curve, Engine::Vector3 from,
                                    Engine::Vector3 to, float startTime, float endTime);
    void PlaceOnTrack(float percent, float duration, Engine::Vector3 from, Engine::Vector3 to);
    /// The ball's velocity over this frame's step; zero when the clock stood still.
    Engine::Vector3 LastStepVelocity();
    /// Turns the ball by this frame's share of its spin, times `factor`.
    void Spin(float factor = 1);

    std::deque<BallAction> queue;
    BallActionWorker applyAction;
    PassFunc applyPass;
};

}
