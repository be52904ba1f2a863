/*
 * Drains the queue of ball frames and joins neighbours into actions: the frame taken gives the
 * start, and the one behind it, still queued, gives the end. UpdateFunction repeats
 * TryStartNewAction until a frame has to wait, and MakeAction picks the kind of action and passes
 * it to the executor. OnMatchEvent moves the time that releases frames which begin play.
 * BallSegment stands apart from this path: it reads a given action and the game hub, not the
 * queue.
 */
#include "match/animation/ball/new_ball_action_handler.h"

#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"

namespace qx {

using namespace Engine;
using FrameType = Entity::BallFrameType;
using ActType = BallAction::BallActionType;

namespace {

// A missing position and one that CheckPlaceable rejects both come back as nullopt, so MakeAction
// needs one test for either.
std::optional<Vector3> PositionOf(const Entity::BallFrame& frame) {
    const auto position = frame.Position();
    if (!position)
        return std::nullopt;
    const Vector3 point = Entity::EntityExtensions::ToVector3(*position);
    if (!Entity::CheckPlaceable(point, "ball frame", frame.Time()))
        return std::nullopt;
    return point;
}

BallAction Dribble(const Entity::BallFrame& current, const Entity::BallFrame& next, Vector3 from, Vector3 to) {
    BallAction action;
    action.ballActionType = ActType::Dribble;
    action.dribble = {current.Time(), next.Time(), from, to, current.Owner()};
    return action;
}

// The owner of the earlier frame passes and the owner of the later one catches. The pass type is
// left for the caller to set.
BallAction Pass(const Entity::BallFrame& current, const Entity::BallFrame& next, Vector3 from, Vector3 to) {
    BallAction action;
    action.ballActionType = ActType::Pass;
    BallAction::BallPass& pass = action.pass;
    pass.startTime = current.Time();
    pass.endTime = next.Time();
    pass.startPosition = from;
    pass.endPosition = to;
    pass.passerId = current.Owner();
    pass.catcherId = next.Owner();
    return action;
}

}

// With frames at 1.0, 1.2 and 1.4, none of them beginning play, the last event at 0 and the match
// clock at 1.3, two calls submit 1.0 to 1.2 and 1.2 to 1.4. The third call returns false, because
// 1.4 is still ahead of the clock.
bool NewBallActionHandler::TryStartNewAction() {
    const auto& queue = DataProvider::ballFrameQueue;
    const std::optional<Entity::BallFrame> head = queue.TryPeek();
    if (!head)
        return false;
    const Entity::BallFrame& current = *head;
    // The margin lets a frame stamped with the event's own time count as reached despite rounding
    // between float and double.
    const double lastEvent = static_cast<double>(_lastMatchEventTime) + 0.0001;
    const double time = current.Time();
    if (time > lastEvent && current.IsNormalPlayOnStart())
        return false;
    if (time > TimeLine::GetInstance()->TLMatchTime())
        return false;
    // A lone frame has no successor to end at, so it waits for one. If it is no later than the
    // last event, it is taken and dropped instead.
    if (queue.Count() == 1 && time > lastEvent)
        return false;
    // The optional holds the frame itself, so `current` stays usable after the frame leaves the
    // queue.
    queue.TryDequeue();
    const std::optional<Entity::BallFrame> next = queue.TryPeek();
    // No action may lead into a frame that begins play. The result is still true, since a frame
    // was taken and the loop should go on.
    if (!next || next->IsNormalPlayOnStart())
        return true;
    MakeAction(current, *next);
    return true;
}

void NewBallActionHandler::MakeAction(const Entity::BallFrame& current, const Entity::BallFrame& next) {
    const FrameType type = current.Type();
    // This comes before the position test, so a save ends the shot even if no action can be made
    // from its frames.
    if (type == FrameType::Save)
        EndShootAction();
    const std::optional<Vector3> from = PositionOf(current);
    const std::optional<Vector3> to = PositionOf(next);
    // Without both ends there is no way for the ball to take.
    if (!from || !to)
        return;
    switch (type) {
    case FrameType::Internal:
    case FrameType::Save:
        // Only a save forces its start; an internal frame is submitted without force.
        SubmitBallAction(Dribble(current, next, *from, *to), type == FrameType::Save);
        return;
    case FrameType::Dribble: {
        // A dribble frame becomes a pass action, with a type decided from its two ends.
        BallAction joint = Pass(current, next, *from, *to);
        joint.pass.passType = ActionLayerUtils::DecideInterDribblePassType(*from, *to);
        SubmitBallAction(joint, false);
        return;
    }
    case FrameType::PassGround:
    case FrameType::PassHigh:
    case FrameType::PassBounceOnce: {
        BallAction pass = Pass(current, next, *from, *to);
        pass.pass.passType = BallAction::BallPass::BallPassType::NormalPass;
        // The track type and the shot flag come from the frame where the pass ends, the curve from
        // the one where it starts.
        pass.pass.causeShoot = next.Type() == FrameType::ShootPause;
        pass.pass.ballTrackType = next.BallTrackType();
        pass.pass.curveType = current.CurveType();
        SubmitBallAction(pass, false);
        return;
    }
    default:
        return;
    }
}

void NewBallActionHandler::UpdateFunction() {
    // Each true result has removed a frame, so the loop ends once the queue is empty or its head
    // must wait.
    while (TryStartNewAction()) {
    }
}

void NewBallActionHandler::OnMatchEvent(const Entity::MatchKeyFrame& matchFrame) {
    _lastMatchEventTime = matchFrame.Time();
}

void NewBallActionHandler::SubmitBallAction(const BallAction& ballAction, bool forceStart) {
    if (const Ref<BallActionExecutor> executor = BallActionExecutor::GetInstance())
        executor->AddBallAction(ballAction, forceStart);
}

void NewBallActionHandler::EndShootAction() {
    if (const Ref<BallActionExecutor> executor = BallActionExecutor::GetInstance())
        executor->EndShootAction();
}

BallSegment NewBallActionHandler::BallSegment(const BallAction& action) {
    struct BallSegment segment;
    segment.start = action.GetStartPosition();
    segment.startTime = action.GetStartTime();
    segment.endTime = action.GetEndTime();
    const Ref<GameHub> hub = GameHub::GetInstance();
    const auto isPass = [&](Entity::ActionType type) { return hub && type == Entity::ActionType::Pass; };
    switch (action.ballActionType) {
    case ActType::Shoot:
        segment.ballActionType = ActType::Shoot;
        segment.end = action.shoot.endPoint;
        segment.ballOwner = action.shoot.shooterId;
        segment.nextBallOwner = -1;
        break;
    case ActType::Pass:
    case ActType::Prepass:
        segment.end = action.pass.endPosition;
        segment.ballOwner = action.pass.passerId;
        segment.nextBallOwner = action.pass.catcherId;
        // Pass and Prepass actions both keep their data in `action.pass`, so IsActualPass makes
        // the distinction here. Without a hub, anything short of an actual pass counts as a
        // dribble.
        if (action.pass.IsActualPass())
            segment.ballActionType = ActType::Pass;
        else
            segment.ballActionType =
                hub && isPass(hub->GetBallHandlerNextActionType()) ? ActType::Prepass : ActType::Dribble;
        break;
    case ActType::Dribble:
        segment.end = action.dribble.endPosition;
        segment.ballOwner = action.dribble.dribbler;
        segment.nextBallOwner = -1;
        segment.ballActionType =
            hub && isPass(hub->GetBallHandlerCurrentActionType()) ? ActType::Prepass : ActType::Dribble;
        break;
    }
    return segment;
}

}
