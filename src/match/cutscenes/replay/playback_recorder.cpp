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

void Recorder::RecordAction(int playerId, const Entity::Action& action) {
    if (!IsSlot(playerId) || ActionExtension::GetAthleteActionType(action) == ActionType::ManualOperate)
        return;
    if (!isStartActionReady[playerId]) {
        playbackStartAction[playerId] = action;
        isStartActionReady[playerId] = true;
        return;
    }
    actionQueues[playerId].push_back(action);
}

void Recorder::RecordFrame(int playerId, const Entity::Frame& frame) {
    if (IsSlot(playerId))
        frameQueues[playerId].push_back(frame);
}

void Recorder::RecordBallAction(const BallAction& action) {
    ballActionQueue.push_back(action);
    const float start = action.GetStartTime();
    if (recordStartTime < start - bufferLength) {
        recordStartTime = TrimBallActionQueue(start);
        TrimActonQueue(recordStartTime);
        TrimFrameQueue(recordStartTime);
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

void Recorder::TrimActonQueue(float startTime) {
    for (int athlete = 0; athlete < AthleteCount; ++athlete) {
        RecordQueue<Entity::Action>& queue = actionQueues[athlete];
        while (!queue.empty() && ActionReads::StartTime(queue.front()) < startTime) {
            playbackStartAction[athlete] = queue.front();
            queue.pop_front();
        }
    }
}

void Recorder::TrimFrameQueue(float startTime) {
    for (RecordQueue<Entity::Frame>& queue : frameQueues)
        while (!queue.empty() && queue.front().Time() < startTime)
            queue.pop_front();
}

BallAction* Recorder::LatestShot() {
    for (size_t index = ballActionQueue.size(); index-- > 0;)
        if (ballActionQueue[index].ballActionType == BallAction::BallActionType::Shoot)
            return &ballActionQueue[index];
    return nullptr;
}

PlaybackClip Recorder::GetNewPlaybackClip() {
    PlaybackClip clip;
    clip.StartTime = recordStartTime;
    clip.StartEvent = Entity::MatchEventType::Invalid;
    clip.toAthleteIdArray = toAthleteIdArray;
    for (int athlete = 0; athlete < AthleteCount; ++athlete) {
        const Entity::Action& start = playbackStartAction[athlete];
        clip.startActions[athlete] = start;
        clip.startNormalizedTime[athlete] = PlaybackClip::NormalizedTimeAt(start, clip.StartTime);
        if (start.IsWithBallAction() && start.IsStartOnNormalPlayOn())
            clip.StartEvent = startEvent;
        actionQueues[athlete].CopyTo(clip.actions[athlete]);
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
