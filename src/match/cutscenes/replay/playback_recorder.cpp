#include "match/cutscenes/replay/playback_center.h"

#include "match/animation/players/action_reads.h"
#include "match/host/records/record_conversions.h"

namespace qx {

using Recorder = PlaybackCenter::PlaybackRecorder;
using Entity::ActionExtension;
using Entity::ActionType;

namespace {

bool IsSlot(int playerId) {
    return playerId >= 0 && playerId < Recorder::AthleteCount;
}

bool IsManualOperate(const Entity::Action& action) {
    return ActionExtension::GetAthleteActionType(action) == ActionType::ManualOperate;
}

}

Recorder::PlaybackRecorder() : ballActionQueue(BallActionRoom) {
    for (auto& queue : actionQueues)
        queue = RecordQueue<Entity::Action>(ActionRoom);
    for (auto& queue : frameQueues)
        queue = RecordQueue<Entity::Frame>(FrameRoom);
    playbackStartAction.fill(ActionExtension::GetDefaultAction());
    toAthleteIdArray.reserve(AthleteCount);
}

void Recorder::StartRecording(float recordStartTime, float bufferLength, Entity::MatchEventType startEvent,
                              const Array<int>& toAthleteIdArray) {
    this->bufferLength = bufferLength;
    this->recordStartTime = recordStartTime;
    this->startEvent = startEvent;
    this->toAthleteIdArray.clear();
    if (toAthleteIdArray)
        for (const int id : toAthleteIdArray)
            this->toAthleteIdArray.push_back(id);
    for (auto& queue : actionQueues)
        queue.clear();
    for (auto& queue : frameQueues)
        queue.clear();
    ballActionQueue.clear();
    isStartActionReady.fill(false);
    // An athlete that records nothing replays the default action from its start.
    playbackStartAction.fill(ActionExtension::GetDefaultAction());
}

// Manual operations are left out of the replay. Reading an action's type costs several times its insertion, so they
// are sorted out only where an action leaves the queue: at a trim and when the clip is built.
void Recorder::RecordAction(int playerId, const Entity::Action& action) {
    if (!IsSlot(playerId))
        return;
    if (!isStartActionReady[playerId]) {
        playbackStartAction[playerId] = action;
        isStartActionReady[playerId] = true;
        return;
    }
    actionQueues[playerId].push_back(action);
}

void Recorder::RecordBallAction(const BallAction& action) {
    ballActionQueue.push_back(action);
    const float start = action.GetStartTime();
    if (recordStartTime < start - bufferLength) {
        recordStartTime = TrimBallActionQueue(start);
        // A trim gives the same result whenever it is made, since the window's start only moves on; queues that are
        // still well within their room are left for the next trim or for the clip.
        TrimActonQueue(recordStartTime, ActionRoom / 2);
        TrimFrameQueue(recordStartTime, FrameRoom / 2);
    }
}

float Recorder::TrimBallActionQueue(float anchorTime) {
    while (!ballActionQueue.empty()) {
        const BallAction& oldest = ballActionQueue.front();
        if (oldest.GetEndTime() > anchorTime - bufferLength)
            return oldest.GetStartTime();
        ballActionQueue.pop_front();
    }
    return anchorTime - bufferLength;
}

void Recorder::TrimActonQueue(float startTime, size_t fromSize) {
    for (int athlete = 0; athlete < AthleteCount; ++athlete) {
        RecordQueue<Entity::Action>& queue = actionQueues[athlete];
        if (queue.size() < fromSize)
            continue;
        while (!queue.empty() && ActionReads::StartTime(queue.front()) < startTime) {
            if (!IsManualOperate(queue.front()))
                playbackStartAction[athlete] = queue.front();
            queue.pop_front();
        }
    }
}

void Recorder::TrimFrameQueue(float startTime, size_t fromSize) {
    // Movement frames come in time order, so the ones to drop are a prefix.
    for (RecordQueue<Entity::Frame>& queue : frameQueues)
        if (queue.size() >= fromSize)
            queue.drop_front(
                queue.CountLeading([startTime](const Entity::Frame& frame) { return frame.Time() < startTime; }));
}

BallAction* Recorder::LatestShot() {
    for (size_t index = ballActionQueue.size(); index-- > 0;)
        if (ballActionQueue[index].ballActionType == BallAction::BallActionType::Shoot)
            return &ballActionQueue[index];
    return nullptr;
}

PlaybackClip Recorder::GetNewPlaybackClip() {
    TrimActonQueue(recordStartTime);
    TrimFrameQueue(recordStartTime);
    PlaybackClip clip;
    clip.StartTime = recordStartTime;
    clip.StartEvent = Entity::MatchEventType::Invalid;
    clip.toAthleteIdArray = toAthleteIdArray;
    for (int athlete = 0; athlete < AthleteCount; ++athlete) {
        std::vector<Entity::Action>& later = clip.actions[athlete];
        for (size_t index = 0; index < actionQueues[athlete].size(); ++index)
            if (!IsManualOperate(actionQueues[athlete][index]))
                later.push_back(actionQueues[athlete][index]);
        // A manual operation recorded first stands for nothing: the first other action starts the athlete's replay.
        Entity::Action start = playbackStartAction[athlete];
        if (IsManualOperate(start)) {
            start = later.empty() ? ActionExtension::GetDefaultAction() : later.front();
            if (!later.empty())
                later.erase(later.begin());
        }
        clip.startActions[athlete] = start;
        clip.startNormalizedTime[athlete] = PlaybackClip::NormalizedTimeAt(start, clip.StartTime);
        if (start.IsWithBallAction() && start.IsStartOnNormalPlayOn())
            clip.StartEvent = startEvent;
        frameQueues[athlete].CopyTo(clip.frames[athlete]);
    }
    while (!ballActionQueue.empty()) {
        clip.ballActions.push_back(ballActionQueue.front());
        ballActionQueue.pop_front();
    }
    clip.IndexBallActions();
    clip.DecideClipType();
    return clip;
}

void Recorder::Destroy() {
    PlaybackCenter::Destroy();
}

}
