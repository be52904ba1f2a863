#pragma once

#include "match/cutscenes/replay/playback_clip.h"
#include "match/cutscenes/replay/record_queue.h"
#include "platform/engine/scene/routine.h"

namespace qx {

/// Records the last seconds of play and replays goals from them, for the whole process. While it records, the
/// athletes' and the ball's executors hand it every record they take; a replay gives the same records back to the
/// same executors while the clock runs in replay mode. Its delays run as routines of the match hub. Main thread only.
class REFLECT PlaybackCenter final : public Object {
public:
    enum class WorkMode { Idle, Record, Playback };

    /// The rolling window of records. Its queues are made once, with room for a few seconds of play, and only grow
    /// when a window holds more, so recording allocates nothing once warm.
    class REFLECT PlaybackRecorder final : public Object {
    public:
        static constexpr int AthleteCount = PlaybackClip::AthleteCount;
        static constexpr size_t ActionRoom = 40;
        static constexpr size_t FrameRoom = 100;
        static constexpr size_t BallActionRoom = 20;

        PlaybackRecorder();

        /// Clock seconds of play that the window keeps.
        float bufferLength = 5;
        /// Records from this clock time on are kept.
        float recordStartTime = 0;
        Entity::MatchEventType startEvent = Entity::MatchEventType::Invalid;
        std::vector<int> toAthleteIdArray;

        /// Forgets every record and starts a new window.
        void StartRecording(float recordStartTime, float bufferLength, Entity::MatchEventType startEvent,
                            const Array<int>& toAthleteIdArray);
        /// The first action of an athlete is its start action; later ones are queued. Slots outside 0 to 21 are
        /// ignored.
        void RecordAction(int playerId, const Entity::Action& action);
        void RecordFrame(int playerId, const Entity::Frame& frame) {
            if (playerId >= 0 && playerId < AthleteCount)
                frameQueues[playerId].push_back(frame);
        }
        /// Queues the ball action and moves the window on when it starts more than bufferLength after its start.
        void RecordBallAction(const BallAction& action);
        /// Drops the ball actions that end by `anchorTime` - bufferLength; the window's new start.
        float TrimBallActionQueue(float anchorTime);
        /// Each athlete's records from before `startTime` leave its queue, in queues of at least `fromSize`; the
        /// last action that started before it becomes the athlete's start action.
        void TrimActonQueue(float startTime, size_t fromSize = 0);
        void TrimFrameQueue(float startTime, size_t fromSize = 0);
        /// A clip of what the window holds; the ball actions leave the recorder.
        PlaybackClip GetNewPlaybackClip();
        /// Forgets the replay centre's singleton.
        void Destroy();

        /// The kept ball actions, oldest first.
        HIDDEN const RecordQueue<BallAction>& BallActions() const { return ballActionQueue; }
        HIDDEN const RecordQueue<Entity::Action>& Actions(int playerId) const { return actionQueues.at(playerId); }
        HIDDEN const RecordQueue<Entity::Frame>& Frames(int playerId) const { return frameQueues.at(playerId); }
        HIDDEN const Entity::Action& StartAction(int playerId) const { return playbackStartAction.at(playerId); }
        /// The latest shot, for a result that is known only once it flies.
        HIDDEN BallAction* LatestShot();

    private:
        std::array<RecordQueue<Entity::Action>, AthleteCount> actionQueues;
        std::array<Entity::Action, AthleteCount> playbackStartAction;
        std::array<bool, AthleteCount> isStartActionReady{};
        std::array<RecordQueue<Entity::Frame>, AthleteCount> frameQueues;
        RecordQueue<BallAction> ballActionQueue;
    };

    /// The window of records; it lives as long as this centre.
    PROPERTY Ref<PlaybackRecorder> recorder() const { return recorderHandle; }
    WorkMode mode = WorkMode::Idle;
    /// The prepared or playing clip.
    PlaybackClip clip;
    /// `clip` was built from the recorder since recording started.
    bool isClipReady = false;
    /// The event before the recorded normal play on, and that of the key frame that stopped the recording.
    Entity::MatchEventType startEvent = Entity::MatchEventType::Invalid;
    Entity::MatchEventType endEvent = Entity::MatchEventType::Invalid;
    /// Passes of the current replay, and passes started so far.
    int loopCount = 1;
    int playbackTimes = 0;
    bool inSlowMotion = false;
    /// Skipping is refused; so too from the moment a replay's ending is under way.
    bool disableSkipPlayback = true;

    PlaybackCenter();

    /// Made on first use.
    static Ref<PlaybackCenter> GetInstance();
    /// The next GetInstance makes a fresh one.
    static void Destroy();

    /// A replay is playing.
    bool InPlaybackMode();
    /// The executors' records are being kept.
    bool InRecordMode();
    /// The current hub's playbackEnabled; false without a hub.
    bool IsPlaybackEnabled();

    /// Starts a new window of records at normal play on.
    void StartRecording(float recordStartTime, float bufferLength, Entity::MatchEventType startEvent,
                        const Array<int>& toAthleteIdArray);
    /// Stops recording at a key frame. At the kick-off after a goal, outside a shoot-out and a training camp, the
    /// clip is built and kept for the highlights; it stays for the replay that follows.
    void StopRecording(const Entity::MatchKeyFrame& endMatchFrame);
    void RecordAction(int playerId, const Entity::Action& action);
    /// Called for every movement frame of every athlete, so it stays in line.
    void RecordFrame(int playerId, const Entity::Frame& frame) { recorderView->RecordFrame(playerId, frame); }
    void RecordBallAction(const BallAction& action);
    /// The result of a shot that the user may save is known only once it flies: it is written into the kept copy of
    /// the latest shot, so that a replay ends as the shot did.
    void UpdateRecordedShootResult(Entity::ShootResult shootResult);
    /// The kept ball actions, oldest first.
    HIDDEN const RecordQueue<BallAction>& RecordedBallActions() const { return recorderView->BallActions(); }

    /// Replays the prepared clip, or builds it from the recorder; false, with nothing changed, when it holds no shot.
    bool StartPlayback();
    /// Plays a kept clip once, for the highlights.
    void StartPlaybackMatchHighlightsClip(const PlaybackClip& highlightsClip);
    /// Ends the current pass of the replay, which may loop the clip or stop after a short delay. Outside a replay,
    /// and once the pass is ending, it does nothing.
    void StopPlayback();
    /// Stops the running replay after half a second, unless skipping is refused; then refuses further skips.
    void SkipPlayback();
    /// Resets the highlights, refuses skipping and goes back to idle.
    void ResetOnGameRetry();

    /// Builds the clip once after each StartRecording; whether it can be replayed.
    bool PrepareClip();
    /// The pause after the current pass: 0.5 s at normal speed, 0.3 s after the second pass, 0.2 s after later ones.
    float GetStopPlaybackDelay();

private:
    void StartPlaybackClip();
    void StartSlowMotion(int times);
    void StopSlowMotion();
    void EndPlayback();
    /// Waits, then starts the next pass or ends the replay, unless the replay it belongs to is over by then.
    static Engine::Routine LoopOnCurrentClip(Weak<PlaybackCenter> center, int serial, float delay);
    static Engine::Routine StopPlaybackCurrentClip(Weak<PlaybackCenter> center, int serial, float delay);
    void NextPass(int serial);
    void EndPass(int serial);
    /// False when there is no running hub to run it.
    bool RunOnHub(const Engine::Routine& routine);

    Ref<PlaybackRecorder> recorderHandle;
    /// The same, without the check of a handle on each frame.
    PlaybackRecorder* recorderView;
    /// Counts passes across replays: a delayed step of an earlier pass does nothing.
    int passSerial = 0;
    /// The current pass's end is under way.
    bool passEnding = false;
};

}
