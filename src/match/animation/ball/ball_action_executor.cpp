/*
 * Runs queued ball actions one after another by the match clock and settles who moves the ball.
 * While isUnderEmulatorControl is true, UpdateFunction lets the handler bring in new actions,
 * starts the next one and calls its worker; while it is false, only the free-flight controller is
 * updated. The calls that release the ball clear that flag, and DoReset sets it again with an
 * empty queue. The setters at the end store parameters for the pass functions.
 */
#include "match/animation/ball/ball_action_executor.h"

#include "match/animation/ball/ball_free_fly_controller.h"
#include "match/animation/ball/new_ball_action_handler.h"
#include "match/animation/flight/football_track.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "platform/engine/render/trail_renderer.h"

namespace qx {

using namespace Engine;
using ActType = BallAction::BallActionType;

Ref<BallActionExecutor> BallActionExecutor::GetInstance() {
    return SceneRegistration<BallActionExecutor>::Get();
}

void BallActionExecutor::Awake() {
    SceneRegistration<BallActionExecutor>::Set(this);
}

void BallActionExecutor::Start() {
    hub = GameHub::GetInstance();
    playbackCenter = PlaybackCenter::GetInstance();
    newBallActionHandler = New<NewBallActionHandler>();
    // The controller gets the same transform that the workers move, so isUnderEmulatorControl has
    // to decide which of the two writes it in a frame.
    freeFlyCtrl = New<BallFreeFlyController>(transform());
    isUnderEmulatorControl = false;
    trail = GetComponent<TrailRenderer>();
}

void BallActionExecutor::OnDestroy() {
    SceneRegistration<BallActionExecutor>::Clear(this);
    if (freeFlyCtrl)
        freeFlyCtrl->OnDestroy();
}

void BallActionExecutor::UpdateFunction() {
    if (!isUnderEmulatorControl) {
        if (freeFlyCtrl)
            freeFlyCtrl->UpdateFunction();
        return;
    }
    // The call in the condition does the work: it repeats until the handler answers false, so one
    // frame can take in several new actions.
    if (newBallActionHandler)
        while (newBallActionHandler->TryStartNewAction()) {
        }
    // InitAction drops an action of unknown kind without setting isExecuting, so this goes on to
    // the next. Each call removes one entry, so the loop ends.
    while (!isExecuting && !queue.empty())
        InitAction();
    if (!isExecuting)
        return;
    // Taken before the worker moves the ball, for LastStepVelocity. The loop below does not take
    // it again, so the step spans the whole frame even when several actions run in it.
    lastPosition = GetBallPosition();
    applyAction();
    // A slow frame can pass the ends of several short actions: each one that is due starts and ends within it, in
    // order, so that the ball keeps to the clock rather than taking one action a frame and falling behind the athletes.
    while (!isExecuting && isUnderEmulatorControl && !queue.empty()) {
        // With the clock at 10.06, a dribble ending at 10.02 ends above; a pass from 10.02 to
        // 10.05 then starts and ends here, and the action after it starts. Control is tested each
        // time because an action's end can release the ball.
        InitAction();
        if (isExecuting)
            applyAction();
    }
}

// Without `forceStart` this does not take control: an action queued during free flight waits.
void BallActionExecutor::AddBallAction(BallAction newAct, bool forceStart) {
    if (forceStart)
        DoReset();
    queue.push_back(newAct);
}

void BallActionExecutor::Shoot(BallShoot ballShoot) {
    // The queue is kept, so the shot starts after whatever already waits there.
    isExecuting = false;
    BallAction shot;
    shot.ballActionType = ActType::Shoot;
    shot.shoot = ballShoot;
    AddBallAction(shot, false);
}

void BallActionExecutor::StartPlayback(const List<BallAction>& ballActions) {
    StopFreeFly();
    DoReset();
    if (ballActions)
        for (const BallAction& action : ballActions)
            queue.push_back(action);
}

void BallActionExecutor::StopPlayback() {
    isExecuting = false;
    queue.clear();
    HideTrail();
}

void BallActionExecutor::DoReset() {
    isUnderEmulatorControl = true;
    // Clearing isFreeFlyDue keeps a release meant for the dropped action from reaching a later
    // one.
    isExecuting = hasActionStarted = isFreeFlyDue = false;
    queue.clear();
    HideTrail();
}

void BallActionExecutor::HandleMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType) {
    if (newBallActionHandler)
        newBallActionHandler->OnMatchEvent(meFrame);
    if (meFrame.MatchEvent() == Entity::MatchEventType::NormalPlayOn) {
        StopFreeFly();
        DoReset();
        return;
    }
    if (isExecuting) {
        // Must be set before OnBallActionEnd, which reads it to pass the last velocity on to free
        // flight. A shot leaves through EndShootAction instead.
        isFreeFlyDue = true;
        OnBallActionEnd();
    }
    isUnderEmulatorControl = false;
}

void BallActionExecutor::OnDeadBallScene() {
    isUnderEmulatorControl = false;
    StopFreeFly();
}

void BallActionExecutor::OnShootBallEndFreeFly(const BallShoot& ballShoot, const Ref<FootballTrack>& track) {
    isUnderEmulatorControl = false;
    if (freeFlyCtrl)
        freeFlyCtrl->OnShootBallEndFreeFly(ballShoot, track);
}

void BallActionExecutor::OnSaveBounceFreeFly(int goalkeeperId, Vector3 gkPosition, const Entity::Action& saveAction) {
    isUnderEmulatorControl = false;
    if (freeFlyCtrl)
        freeFlyCtrl->OnSaveBounceFreeFly(goalkeeperId, gkPosition, saveAction);
}

void BallActionExecutor::StopCurrentDribbleOnLastTouchBall() {
    // currentAct outlives its action, so without the isExecuting test a finished dribble would run
    // its end again.
    if (isExecuting && currentAct.ballActionType == ActType::Dribble)
        OnBallActionEnd();
}

void BallActionExecutor::SpeedUpCurrentPass(int catcherId) {
    if (currentAct.ballActionType == ActType::Pass && currentAct.pass.catcherId == catcherId)
        currentAct.pass.causeShoot = true;
}

void BallActionExecutor::UpdateShootResult(Entity::ShootResult newShootResult) {
    // EndShootAction chooses between free flight and staying put by this result, so it has to
    // arrive before the shot ends.
    currentAct.shoot.shootResult = newShootResult;
    if (playbackCenter)
        playbackCenter->UpdateRecordedShootResult(newShootResult);
}

void BallActionExecutor::StopFreeFly() {
    if (freeFlyCtrl)
        freeFlyCtrl->StopFreeFly();
}

void BallActionExecutor::InvokeFreeFly(Vector3 velocity, bool isGoal) {
    isUnderEmulatorControl = false;
    if (freeFlyCtrl)
        freeFlyCtrl->StartFreeFly(velocity, isGoal, true);
}

void BallActionExecutor::ShowTrail() {
    if (trail)
        trail->enabled(true);
}

void BallActionExecutor::HideTrail() {
    if (trail)
        trail->enabled(false);
}

Ref<Transform> BallActionExecutor::GetBallTransform() {
    return transform();
}

Vector3 BallActionExecutor::GetBallPosition() {
    return transform()->position();
}

Vector3 BallActionExecutor::GetBallForward() {
    return transform()->forward();
}

Vector3 BallActionExecutor::GetShootStartPosition() {
    return currentAct.ballActionType == ActType::Shoot ? currentAct.shoot.startPoint : GetBallPosition();
}

void BallActionExecutor::ResetBallPosition(Vector3 ballPos) {
    transform()->position(ballPos);
}

void BallActionExecutor::SetRotationAxisAndAngle(Vector3 axis, float anglePerFrame) {
    rotateAxis = axis;
    rotateAnglePerFrame = anglePerFrame;
}

// SetBounceParams writes the same speed and gravity fields, so the later call of the two wins.
void BallActionExecutor::SetVerticalInitialSpeed(float speed, float gravityValue) {
    verticalInitialSpeed = speed;
    gravity = gravityValue;
}

void BallActionExecutor::SetBezierPoint(Vector3 point, Vector3 end) {
    bezierPoint = point;
    bezierEnd = end;
}

void BallActionExecutor::SetBounceParams(float timeThreshold, float offsetThreshold, float speed, float speedBounce,
                                         float gravityValue) {
    bounceTimeThreshold = timeThreshold;
    bounceOffsetThreshold = offsetThreshold;
    verticalInitialSpeed = speed;
    verticalInitialSpeedBounce = speedBounce;
    gravity = gravityValue;
}

}
