#pragma once

#include "match/animation/ball/ball_action.h"

#include <deque>

namespace qx {

/// Records the last seconds of play and replays goals from them, for the whole process. Main thread only.
class REFLECT PlaybackCenter final : public Object {
public:
    enum class WorkMode { Idle, Record, Playback };

    WorkMode mode = WorkMode::Idle;

    /// Made on first use.
    static Ref<PlaybackCenter> GetInstance();
    /// The next GetInstance makes a fresh one.
    static void Destroy();

    /// A replay is playing.
    bool InPlaybackMode();
    /// The executors' records are being kept.
    bool InRecordMode();
    /// Keeps the records of play from that clock time on, over a rolling window of `bufferLength` seconds.
    void StartRecording(float recordStartTime, float bufferLength, Entity::MatchEventType startEvent,
                        const Array<int>& toAthleteIdArray);
    void StopRecording(const Entity::MatchKeyFrame& endMatchFrame);
    /// Replays what was recorded last; false when there is nothing to replay.
    bool StartPlayback();
    /// The current hub's playbackEnabled; false without a hub.
    bool IsPlaybackEnabled();
    /// Ends the current pass of the replay, which may loop the clip or stop after a short delay.
    void StopPlayback();
    /// Stops the running replay after half a second, unless skipping is disabled; then disables further skips.
    void SkipPlayback();
    /// Resets the highlights, disables skipping and goes back to idle.
    void ResetOnGameRetry();

    /// Keeps a copy of a ball action that has begun, with those that began up to five seconds before it.
    void RecordBallAction(const BallAction& action);
    /// The result of a shot that the user may save is known only once it flies: it is written into the kept copy of
    /// the latest shot, so that a replay ends as the shot did.
    void UpdateRecordedShootResult(Entity::ShootResult shootResult);
    /// The kept ball actions, oldest first.
    HIDDEN const std::deque<BallAction>& RecordedBallActions() const { return recordedBallActions; }

private:
    std::deque<BallAction> recordedBallActions;
};

}
