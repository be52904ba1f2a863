/*
 * Feeds an athlete's transform from movement frames, taken from the live queue or, in playback
 * mode, from a local replay queue. Each update first consumes the frames that are due, then adds
 * the height change of a save, then blends the horizontal position and the rotation between the
 * last two poses. Height is kept apart from the blend, so the lift and the movement can run
 * together. Key frames open the gate for the frames of the next phase and switch the blending on
 * or off, while a reset sets both ends of the blend to one pose.
 */
#include "match/animation/players/player_transform_handler.h"

#include "match/animation/players/action_reads.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/records/record_conversions.h"

namespace qx {

using Entity::ActionExtension;
using Entity::EntityExtensions;

namespace {

/// Due once the match time is at most 0.1 s before the frame, in double precision.
bool IsDue(const Entity::Frame& frame) {
    return static_cast<double>(TimeLine::GetInstance()->TLMatchTime()) + 0.1 >= static_cast<double>(frame.Time());
}

}

// The live queue is picked by slot: the handler with id 3 reads playerMovementQueue[3].
PlayerTransformHandler::PlayerTransformHandler(int id, Ref<Engine::Transform> transform)
    : id(id), playbackCenter(PlaybackCenter::GetInstance()), transform(std::move(transform)),
      movementBuffer(DataProvider::playerMovementQueue[id]) {}

void PlayerTransformHandler::UpdateFunction() {
    // Takes as many frames as are due, so a slow update catches up. With two due at once, the
    // first becomes the start of the blend and the second its target.
    while (TryStartNewMovement()) {
    }
    if (applyYOffset)
        ApplyYOffset();
    if (!doFrameLerp || !transform)
        return;
    const float now = TimeLine::GetInstance()->TLTime();
    // With toTime 12.1, t is 0 at 12.0, 0.5 at 12.05 and 1 from 12.1 on. The min holds t at 1
    // after arrival, and the clamp holds it at 0 when the frame was taken early.
    const float t = Engine::Mathf::Clamp01(1 - 10 * (toTime - std::min(now, toTime)));
    const Engine::Vector3 at = Engine::Vector3::Lerp(fromPosition, toPosition, t);
    // The current height is written back unchanged, because it belongs to SetHeight. Taking y from
    // the blend would wipe out the lift applied just before.
    transform->position({at.x, transform->position().y, at.z});
    if (doFrameRotationLerp)
        transform->rotation(Engine::Quaternion::Slerp(fromRotation, toRotation, t));
}

bool PlayerTransformHandler::TryStartNewMovement() {
    const bool replay = playbackCenter->InPlaybackMode();
    std::optional<Entity::Frame> head;
    // The head is copied, so it outlives its removal from the queue below. In playback mode the
    // live queue is not read, and replay frames wait until the timeline is running.
    if (!replay)
        head = movementBuffer.TryPeek();
    else if (TimeLine::GetInstance()->IsDuring() && !playbackQueue.empty())
        head = playbackQueue.front();
    if (!head || !IsDue(*head))
        return false;
    // Holds back a frame that opens normal play until OnMatchEvent has stored a time that reaches
    // it, with 0.001 s of tolerance. It stays at the head, so the frames behind it wait too.
    if (head->IsNormalPlayOnStart() && head->Time() > _lastMatchEventTime + 0.001f)
        return false;
    if (replay)
        playbackQueue.pop_front();
    else
        movementBuffer.TryDequeue();
    // The frame has already left its queue, so one that OnNewMovement rejects is skipped and the
    // loop in UpdateFunction still moves on.
    OnNewMovement(*head);
    return true;
}

void PlayerTransformHandler::OnNewMovement(const Entity::Frame& movementFrame) {
    // A frame that cannot be placed leaves the athlete where he was on his way.
    if (!Entity::CheckPlaceable(EntityExtensions::GetPosition(movementFrame), "movement frame", movementFrame.Time()))
        return;
    // The blend starts from the previous target, not from where the transform stands now, so
    // consecutive frames join end to end.
    fromPosition = toPosition;
    fromRotation = toRotation;
    toPosition = EntityExtensions::GetPosition(movementFrame);
    toRotation = EntityExtensions::GetRotation(movementFrame);
    toTime = movementFrame.Time();
    // Reached by placeable frames alone, since the check above returns first for the others.
    if (const Ref<PlaybackCenter> replays = playbackCenter; replays->InRecordMode())
        replays->RecordFrame(id, movementFrame);
}

void PlayerTransformHandler::SetHeight(float height) {
    if (!transform)
        return;
    const Engine::Vector3 at = transform->position();
    transform->position({at.x, height, at.z});
}

// Clears any earlier lift before the checks, so a save that needs none cannot inherit the old
// times.
void PlayerTransformHandler::InitYOffsetOnSave(const Entity::Action& action) {
    applyYOffset = false;
    yOffset = yOffsetStartTime = yOffsetMidTime = yOffsetEndTime = lastApplyYOffsetTime = 0;
    if (!action.IsWithBallAction())
        return;
    const Entity::SaveAction save = ActionReads::Athlete(action).SaveAction().value_or(Entity::SaveAction());
    if (save.IkGoal() == Entity::SaveIKGoal::None)
        return;
    const Entity::BallOffset first = ActionReads::FirstOffset(action);
    // The lift is the gap between the save height and the height of the first ball offset: 2.1
    // against 1.5 gives 0.6. Gaps below 0.1, negative ones included, are dropped.
    yOffset = save.SavePositionHeight() - first.Offset().value_or(Entity::Vector3()).Y();
    if (std::abs(yOffset) < 0.1f || yOffset < 0)
        return;
    applyYOffset = true;
    // Nothing applied yet, even when the lift starts at the clock's zero.
    lastApplyYOffsetTime = -Engine::Mathf::Infinity;
    const float t0 = TimeLine::GetInstance()->TLTime();
    const float d = first.DeltaTime();
    // The peak falls on the touch. With t0 = 10 and d = 0.5 the rise runs from 10.3 to 10.5 and
    // the fall ends at 10.7; with d = 0.1 the rise is cut short and starts at 10.
    yOffsetMidTime = t0 + d;
    yOffsetStartTime = std::max(t0, t0 + d - Y_OFFSET_DURATION);
    yOffsetEndTime = yOffsetMidTime + Y_OFFSET_DURATION;
}

// Adds a share of yOffset per step instead of setting a height. The shares add up to 1 until the
// peak and to -1 after it, and lastApplyYOffsetTime marks how far they have been paid out.
void PlayerTransformHandler::ApplyYOffset() {
    const float now = TimeLine::GetInstance()->TLTime();
    const float start = yOffsetStartTime, mid = yOffsetMidTime, end = yOffsetEndTime;
    if (now < start)
        return;
    // A save touched at its start has no time to rise in: the rise completes at once. A first step that the clock
    // takes past the touch finds the keeper where the lift has him by then: on the way down, or back on the ground.
    const float rise = mid - start;
    float fraction = 0;
    float& last = lastApplyYOffsetTime;
    if (start > last) {
        if (rise > 0 && now <= mid) {
            fraction = (now - start) / rise;
            last = now;
        } else if (now <= mid) {
            fraction = 1;
            last = mid;
        } else {
            const float to = std::min(now, end);
            fraction = 1 - (to - mid) / (end - mid);
            last = to;
        }
    } else if (now <= mid) {
        fraction = rise > 0 ? (now - last) / rise : 0;
        last = now;
    } else if (last < mid) {
        // A step that crosses the peak only completes the rise, and the fall starts on the next
        // step. With the rise from 10.3 to 10.5, last at 10.45 and now at 10.52, it adds 0.25 and
        // sets last to 10.5.
        fraction = rise > 0 ? (mid - last) / rise : 0;
        last = mid;
    } else if (now <= end) {
        fraction = -(now - last) / (end - mid);
        last = now;
    } else {
        // Pays out what is left of the fall, then switches the lift off so that later updates skip
        // it.
        fraction = last < end ? -(end - last) / (end - mid) : 0;
        last = end;
        applyYOffset = false;
    }
    // The floor of 0 matters when a new action has flattened the athlete during the fall, as the
    // remaining negative shares would sink him below the ground.
    if (transform)
        SetHeight(std::max(transform->position().y + fraction * yOffset, 0.0f));
}

void PlayerTransformHandler::OnNewActionStart(const Entity::Action& currentAction, bool) {
    // Flattening comes before the lift is prepared, because the lift's shares are added to the
    // height found on the transform.
    SetHeight(0);
    if (ActionExtension::GetAthleteActionType(currentAction) == Entity::ActionType::Save)
        InitYOffsetOnSave(currentAction);
    // Has no visible effect while doFrameLerp is off, since UpdateFunction returns before it
    // reaches the rotation.
    doFrameRotationLerp = true;
}

void PlayerTransformHandler::OnMatchEvent(const Entity::MatchKeyFrame& matchFrame) {
    _lastMatchEventTime = matchFrame.Time();
    doFrameLerp = doFrameRotationLerp = matchFrame.MatchEvent() == Entity::MatchEventType::NormalPlayOn;
}

void PlayerTransformHandler::DoReset(const Entity::Frame& resetFrame) {
    const Engine::Vector3 at = EntityExtensions::GetPosition(resetFrame);
    if (!Entity::CheckPlaceable(at, "reset frame", resetFrame.Time()))
        return;
    const Engine::Quaternion facing = EntityExtensions::GetRotation(resetFrame);
    if (transform) {
        transform->position({at.x, 0, at.z});
        transform->rotation(facing);
    }
    // With both ends equal, the blend holds this pose for any t until the next movement, which
    // then starts from here.
    fromPosition = toPosition = at;
    fromRotation = toRotation = facing;
    doFrameRotationLerp = true;
}

void PlayerTransformHandler::StartPlayback(const List<Entity::Frame>& frames) {
    playbackQueue.clear();
    if (!frames || frames.IsEmpty())
        return;
    DoReset(frames[0]);
    doFrameLerp = doFrameRotationLerp = true;
    // Lets the first frame through at once even if it opens normal play, because its time is not
    // later than the stored one.
    _lastMatchEventTime = frames[0].Time();
    for (const Entity::Frame& frame : frames)
        playbackQueue.push_back(frame);
}

void PlayerTransformHandler::StopPlayback() {
    playbackQueue.clear();
}

void PlayerTransformHandler::Clear() {
    // Frames are still consumed after this, but the transform is no longer touched: its users here
    // check for null.
    transform = nullptr;
}

}
