/*
 * Compares recording ten seconds of play in PlaybackCenter with pushing the same records into
 * plain queues. Play makes all the records beforehand, so building them is not timed. Feed then
 * hands them to either side in one order, through a callback for the actions of a second and
 * another for single frames.
 */
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/records/wire.h"
#include "support/allocations.h"
#include "support/timing.h"

namespace qx {
namespace {

namespace Wire = ::CoreGame::Entity;
namespace Entity = qx::CoreGame::Entity;

constexpr int athletes = PlaybackClip::AthleteCount;
constexpr int seconds = 10;
constexpr int framesPerSecond = 10;

Entity::Frame MakeFrame(float time) {
    flatbuffers::FlatBufferBuilder b(64);
    const Wire::Vector2 position(1, 2), facing(0, 1);
    return Entity::FinishRecord<Entity::Frame>(b, Wire::CreateFrame(b, time, &position, &facing));
}

Entity::Action MakeAction(float time) {
    // FlatBuffers wants nested tables finished before their parent is begun, so the frame and the
    // athlete action are built ahead of CreateAction. The two vectors are structs copied into the
    // frame, so locals will do.
    flatbuffers::FlatBufferBuilder b(128);
    const Wire::Vector2 position(1, 2), facing(0, 1);
    const auto start = Wire::CreateFrame(b, time, &position, &facing);
    const auto athlete = Wire::CreateAthleteAction(b, Wire::ActionType::Move);
    return Entity::FinishRecord<Entity::Action>(b, Wire::CreateAction(b, 0, 0, start, athlete));
}

/// Ten seconds of play: a movement frame of every athlete each tenth of a second, an action of each every second, and
/// a ball action every second, in the order the executors take them.
struct Play {
    Play() {
        for (int tick = 0; tick < seconds * framesPerSecond; ++tick)
            frames.push_back(MakeFrame(tick / float(framesPerSecond)));
        for (int second = 0; second < seconds; ++second) {
            actions.push_back(MakeAction(float(second)));
            BallAction ball;
            ball.dribble = {float(second), second + 1.0f, {}, {}, 3};
            balls.push_back(ball);
        }
    }
    std::vector<Entity::Frame> frames;
    std::vector<Entity::Action> actions;
    std::vector<BallAction> balls;
};

// Both sides go through this one loop, so they differ only in what the callbacks do. Each second
// gives its actions first and then its ten ticks, every tick for all athletes: second 3, tick 4
// takes frames[34], whose time is 3.4.
template <class Record, class Queue>
void Feed(const Play& play, const Record& record, Queue&& queue) {
    for (int second = 0; second < seconds; ++second) {
        record(second);
        for (int tick = 0; tick < framesPerSecond; ++tick)
            for (int athlete = 0; athlete < athletes; ++athlete)
                queue(athlete, play.frames[second * framesPerSecond + tick]);
    }
}

void RecordingAgainstPreallocatedQueues(benchmark::State& state) {
    const Play play;
    const Ref<PlaybackCenter> center = PlaybackCenter::GetInstance();
    const Array<int> ids(athletes);
    const auto recording = [&] {
        center->StartRecording(0, 5, Entity::MatchEventType::ThrowIn, ids);
        Feed(
            play,
            [&](int second) {
                for (int athlete = 0; athlete < athletes; ++athlete)
                    center->RecordAction(athlete, play.actions[second]);
                center->RecordBallAction(play.balls[second]);
            },
            [&](int athlete, const Entity::Frame& frame) { center->RecordFrame(athlete, frame); });
    };
    // The same handles into queues made beforehand with room for the whole run.
    std::vector<RecordQueue<Entity::Action>> actionQueues(athletes, RecordQueue<Entity::Action>(seconds));
    std::vector<RecordQueue<Entity::Frame>> frameQueues(athletes,
                                                        RecordQueue<Entity::Frame>(seconds * framesPerSecond));
    RecordQueue<BallAction> ballQueue(seconds);
    // Clearing first keeps each queue within the count it was made for: 10 actions and 100 frames
    // for an athlete, and 10 ball actions.
    const auto pushing = [&] {
        for (auto& queue : actionQueues)
            queue.clear();
        for (auto& queue : frameQueues)
            queue.clear();
        ballQueue.clear();
        Feed(
            play,
            [&](int second) {
                for (int athlete = 0; athlete < athletes; ++athlete)
                    actionQueues[athlete].push_back(play.actions[second]);
                ballQueue.push_back(play.balls[second]);
            },
            [&](int athlete, const Entity::Frame& frame) { frameQueues[athlete].push_back(frame); });
    };
    // This first run lets the center get the memory it needs, so the count below covers only a
    // repeated recording.
    recording();
    const size_t before = Bench::AllocationCount();
    recording();
    const size_t allocations = Bench::AllocationCount() - before;
    // An athlete has 10 actions and 100 frames, which is 10 * (10 + 1) = 110 records, and the ball
    // adds 10 in all. With 22 athletes, for example, that would make 2,430.
    const double records = athletes * seconds * (framesPerSecond + 1) + seconds;
    Bench::ReportRatio(state,
                       {.what = "recording the records of play for a replay",
                        .against = "pushing the same handles into preallocated queues",
                        .limit = 1.5},
                       records, recording, pushing);
    Bench::ReportCount(state, "allocations while recording ten seconds of play, once warm", double(allocations), 0);
    // The center is a shared instance, so it is dropped once the last recording has run.
    PlaybackCenter::Destroy();
}
QX_BENCHMARK(RecordingAgainstPreallocatedQueues);

}
}
