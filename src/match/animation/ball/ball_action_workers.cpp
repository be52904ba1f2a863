/*
 * Turns each queued action into motion: InitAction makes it current and binds its worker,
 * UpdateFunction calls the worker each frame, and OnBallActionEnd closes it. The workers share one
 * pattern: wait until the start time, announce the start once, place the ball, then call
 * AfterStep. Normal passes and shots follow a trajectory made at their first step, except the
 * bouncing header, which is computed afresh each step; other passes use an eased function, and a
 * dribble follows the dribbler's ball point. A goal, a miss, or the end of another action with
 * isFreeFlyDue set hands the ball to free flight.
 */
#include "foundation/logging/log.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/ball/ball_free_fly_controller.h"
#include "match/animation/ball/new_ball_action_handler.h"
#include "match/animation/flight/football_track.h"
#include "match/animation/players/player_action_executor.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"

namespace qx {

using namespace Engine;
using ActType = BallAction::BallActionType;
using PassType = BallAction::BallPass::BallPassType;
using Mode = PlaybackCenter::WorkMode;

namespace {

Ref<GameEvent> Events(const Ref<GameHub>& hub) {
    // The member is empty until Start has run, so the singleton stands in for it. The result can
    // still be null, and callers test it.
    const Ref<GameHub> current = hub ? hub : GameHub::GetInstance();
    return current ? current->gameEvent : nullptr;
}

bool InMode(const Ref<PlaybackCenter>& center, Mode mode) {
    return center && center->mode == mode;
}

}

BallActionExecutor::BallActionWorker BallActionExecutor::WorkerOf(void (BallActionExecutor::*method)()) {
    // The executor stores this delegate in its own applyAction, so a strong reference would form a
    // cycle and keep it alive for good. Once the executor is gone the call does nothing.
    return [self = Weak<BallActionExecutor>(this), method] {
        if (const Ref<BallActionExecutor> executor = self.Lock())
            ((*executor).*method)();
    };
}

BallActionExecutor::PassFunc BallActionExecutor::PassOf(
    void (BallActionExecutor::*method)(Engine::Vector3, Engine::Vector3, Engine::Vector3, float, float)) {
    return [self = Weak<BallActionExecutor>(this), method](Engine::Vector3 o, Engine::Vector3 d, Engine::Vector3 axis,
                                                           float percent, float duration) {
        if (const Ref<BallActionExecutor> executor = self.Lock())
            ((*executor).*method)(o, d, axis, percent, duration);
    };
}

void BallActionExecutor::InitAction() {
    if (queue.empty())
        return;
    currentAct = queue.front();
    queue.pop_front();
    // Recorded before DoShoot corrects the shot's curl and track, so a replayed shot goes through
    // that correction itself.
    if (InMode(playbackCenter, Mode::Record))
        playbackCenter->RecordBallAction(currentAct);
    currentBallSeg = NewBallActionHandler::BallSegment(currentAct);
    // A null track has a meaning later: PlaceOnTrack goes straight, and EndShootAction uses the
    // last velocity. A track left from the previous action would send the ball along the wrong
    // path.
    ballTrack = nullptr;
    switch (currentAct.ballActionType) {
    case ActType::Shoot:
        InitBallAction();
        applyAction = WorkerOf(&BallActionExecutor::DoShoot);
        break;
    case ActType::Pass:
    case ActType::Prepass:
        InitBallAction();
        applyAction = WorkerOf(&BallActionExecutor::DoPass);
        switch (currentAct.pass.passType) {
        case PassType::PassSimulatedDribble:
            applyPass = PassOf(&BallActionExecutor::Pass_Simulated_Dribble);
            break;
        case PassType::UnloadBall:
            applyPass = PassOf(&BallActionExecutor::Pass_AirBall_Drop_Bounce_Once_Small);
            break;
        case PassType::Lob:
            applyPass = PassOf(&BallActionExecutor::Pass_Lob);
            break;
        case PassType::DoubleHandsThrow:
            applyPass = PassOf(&BallActionExecutor::Pass_Double_Hands_Throw);
            break;
        // Nothing throws a keeper's pass yet: it flies as a normal pass.
        case PassType::NormalPass:
        case PassType::GoalKeeperThrow:
        default:
            // Replaces the DoPass worker set above. applyPass may still hold an earlier pass's
            // function, but DoNewPass does not read it.
            applyAction = WorkerOf(&BallActionExecutor::DoNewPass);
            break;
        }
        break;
    case ActType::Dribble: {
        const Ref<GameHub> owner = hub ? hub : GameHub::GetInstance();
        const Ref<PlayerActionExecutor> dribbler =
            owner ? owner->GetPlayerActionExecutor(currentAct.dribble.dribbler) : nullptr;
        dribbler_bone_ball = dribbler ? dribbler->bone_ball : nullptr;
        applyAction = WorkerOf(&BallActionExecutor::DoDribble);
        break;
    }
    default:
        // A replayed list may hold anything: an action of no known kind is dropped.
        return;
    }
    // Reached only for a known kind. The start is not announced yet, because its time may still
    // lie ahead.
    isExecuting = true;
    hasActionStarted = false;
}

float BallActionExecutor::UpdatePercent(float startTime, float endTime, float currentTime, bool passCauseShoot) {
    if (currentTime < startTime)
        return -1;
    const float duration = endTime - startTime;
    // An action without length returns here, before any division by its duration.
    if (currentTime > endTime || duration <= 0)
        return 1;
    const float lead = GameEvent::SHOOT_ACTION_START_EVENT_TRIGGER_LEAD;
    // Replays keep the even pace. A pass no longer than the lead does too, since the slower pace
    // would divide by zero or a negative time.
    if (InMode(playbackCenter, Mode::Playback) || !passCauseShoot || duration <= lead)
        return (currentTime - startTime) / duration;
    // Supposing a lead of 0.4, a pass from 10 to 12 is at 0.8 / 1.6 * 0.98 = 0.49 at 10.8 and
    // reaches 0.98 at 11.6. The last line then gives 0.99 at 11.8 and 1 at 12, so the two parts
    // meet without a jump.
    if (currentTime < endTime - lead)
        return (currentTime - startTime) / (endTime - lead - startTime) * 0.98f;
    return (currentTime - endTime + lead) / lead * 0.02f + 0.98f;
}

void BallActionExecutor::DoDribble() {
    const BallAction::BallDribble& dribble = currentAct.dribble;
    const float now = TimeLine::GetInstance()->TLTime();
    if (now < dribble.startTime)
        return;
    if (!hasActionStarted) {
        OnBallActionStart();
        hasActionStarted = true;
    }
    if (dribbler_bone_ball) {
        const Vector3 point = dribbler_bone_ball->position();
        // Keeps the ball at least 0.1 above the pitch when the ball point dips: a height of 0.03
        // becomes 0.1, while 0.25 stays.
        transform()->position({point.x, std::max(0.1f, point.y), point.z});
        transform()->rotation(dribbler_bone_ball->rotation());
    }
    AfterStep(now >= dribble.endTime);
}

void BallActionExecutor::AfterStep(bool isDone) {
    // The end has to come last: it clears isExecuting, which lets UpdateFunction start the next
    // action in the same frame, and it may release the ball.
    if (const Ref<GameEvent> events = Events(hub))
        events->CheckBroadcastSpotSwitch(currentBallSeg);
    if (isDone)
        OnBallActionEnd();
}

void BallActionExecutor::DoPass() {
    const BallAction::BallPass& pass = currentAct.pass;
    const float p = UpdatePercent(pass.startTime, pass.endTime, TimeLine::GetInstance()->TLTime(), pass.causeShoot);
    if (p < 0)
        return;
    if (!hasActionStarted) {
        OnBallActionStart();
        hasActionStarted = true;
    }
    // The eased functions are given the duration, so a pass without length skips them and lands on
    // its end point.
    if (pass.GetDuration() > 0 && applyPass)
        applyPass(pass.startPosition, pass.endPosition, rotateAxis, p, pass.GetDuration());
    else
        transform()->position(pass.endPosition);
    AfterStep(p >= 1);
}

void BallActionExecutor::DoNewPass() {
    const BallAction::BallPass& pass = currentAct.pass;
    const float p = UpdatePercent(pass.startTime, pass.endTime, TimeLine::GetInstance()->TLTime(), pass.causeShoot);
    if (p < 0)
        return;
    if (!hasActionStarted) {
        OnBallActionStart();
        // Made at the first step and not in InitAction, because the trajectory begins with the
        // rotation the ball has at that moment.
        if (pass.GetDuration() > 0)
            ballTrack = TryBallTrack(pass.ballTrackType, pass.curveType, pass.startPosition, pass.endPosition,
                                     pass.startTime, pass.endTime);
        hasActionStarted = true;
    }
    PlaceOnTrack(p, pass.GetDuration(), pass.startPosition, pass.endPosition);
    AfterStep(p >= 1);
}

void BallActionExecutor::DoShoot() {
    // A reference, so that what CorrectShot changes stays in currentAct for later steps and for
    // the end event.
    BallShoot& shoot = currentAct.shoot;
    const float p = UpdatePercent(shoot.startTime, shoot.endTime, TimeLine::GetInstance()->TLTime(), false);
    if (p < 0)
        return;
    const float duration = shoot.endTime - shoot.startTime;
    const bool bounces = shoot.ballTrackType == Entity::BallTrackType::HeadShootBounce;
    if (!hasActionStarted) {
        // Comes before CorrectShot, so listeners to the start get the shot as it was queued.
        OnBallActionStart();
        if (!bounces) {
            CorrectShot(shoot);
            if (duration > 0)
                ballTrack = TryBallTrack(shoot.ballTrackType, shoot.curveType, shoot.startPoint, shoot.endPoint,
                                         shoot.startTime, shoot.endTime);
        }
        hasActionStarted = true;
    }
    if (bounces && duration > 0)
        Shoot_Bounce_Once(transform(), shoot, p, duration);
    else if (bounces)
        transform()->position(shoot.endPoint);
    else
        PlaceOnTrack(p, duration, shoot.startPoint, shoot.endPoint);
    AfterStep(p >= 1);
}

Ref<FootballTrack> BallActionExecutor::TryBallTrack(Entity::BallTrackType type, Entity::BallCurveType curve,
                                                    Vector3 from, Vector3 to, float startTime, float endTime) {
    // An exception that escaped here would leave hasActionStarted false in the worker, and the
    // start would be announced again on the next frame.
    try {
        return GetBallTrack(transform(), type, curve, from, to, startTime, endTime);
    } catch (const std::exception& error) {
        // The ball then goes straight from one end to the other.
        Log::Exception(error);
        return nullptr;
    }
}

void BallActionExecutor::PlaceOnTrack(float percent, float duration, Vector3 from, Vector3 to) {
    if (!ballTrack) {
        transform()->position(Vector3::Lerp(from, to, percent));
        return;
    }
    // The track takes seconds from its start, not a share. For a pass slowed for a shot these
    // differ from clock time: progress 0.98 of a 2 second pass asks for 1.96, even if only 1.6
    // seconds have passed.
    const FootballTransform placed = ballTrack->GetTransform(percent * duration);
    transform()->position(placed.position);
    transform()->rotation(placed.rotation);
}

void BallActionExecutor::OnBallActionStart() {
    const Ref<GameEvent> events = Events(hub);
    if (!events)
        return;
    // The general start goes out first, then the one for the kind. A dribble, or a pass that is
    // not an actual one, gives only the general start.
    events->OnBallActionStart(currentBallSeg);
    if (currentAct.ballActionType == ActType::Shoot)
        events->OnShootBallStart(currentAct.shoot);
    else if (currentAct.ballActionType == ActType::Pass && currentAct.pass.IsActualPass())
        events->OnPassStart(currentAct.pass);
}

void BallActionExecutor::OnBallActionEnd() {
    // Cleared before any event goes out, so a listener that comes back through HandleMatchEvent
    // cannot end the same action twice.
    isExecuting = false;
    if (EndShootAction())
        return;
    if (isFreeFlyDue) {
        InvokeFreeFly(LastStepVelocity(), false);
        isFreeFlyDue = false;
    }
}

bool BallActionExecutor::EndShootAction() {
    if (currentAct.ballActionType != ActType::Shoot)
        return false;
    const BallShoot& shoot = currentAct.shoot;
    if (const Ref<GameEvent> events = Events(hub))
        events->OnShootBallEnds(shoot);
    // Read after the end event and through a reference, so a result that a listener sets with
    // UpdateShootResult still counts. With a result other than goal or miss, the ball is not
    // released here.
    const bool isGoal = shoot.shootResult == Entity::ShootResult::Goal;
    if (isGoal || shoot.shootResult == Entity::ShootResult::Miss) {
        // A header that bounced, or a shot that ended as it began, ran on no track: it flies on as it last moved.
        if (ballTrack)
            OnShootBallEndFreeFly(shoot, ballTrack);
        else
            InvokeFreeFly(LastStepVelocity(), isGoal);
    }
    HideTrail();
    return true;
}

Vector3 BallActionExecutor::LastStepVelocity() {
    const float step = TimeLine::GetInstance()->TLDeltaTime();
    // A move of 0.5 in a step of 0.02 seconds gives a speed of 25. A stopped clock would divide by
    // zero, hence the zero vector.
    return step > 0 ? (GetBallPosition() - lastPosition) / step : Vector3::zero();
}

void BallActionExecutor::Spin(float factor) {
    // Scaling by clock time keeps the spin independent of the frame rate: 6 degrees per frame is
    // 360 per clock second, so a step of 1/30 second turns the ball by 12.
    const float angle = rotateAnglePerFrame * TimeLine::GetInstance()->TLDeltaTime() * IDEAL_FPS * factor;
    transform()->rotation(Quaternion::AngleAxis(angle, rotateAxis) * transform()->rotation());
}

}
