#include "match/host/bridge/data_provider.h"

#include "foundation/logging/log.h"
#include "match/host/bridge/core_game_controller.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <limits>
#include <optional>

namespace qx {

namespace {

template <class Record>
Array<ConcurrentQueue<Record>> QueueForEachSlot() {
    return Array<ConcurrentQueue<Record>>(std::vector<ConcurrentQueue<Record>>(DataProvider::SlotCount));
}

void Empty(const auto&... queues) {
    (queues.TakeAll(), ...);
}

constexpr float noTimeYet = -std::numeric_limits<float>::infinity();

/// The time of the last movement frame queued for each slot, and of the last ball frame, since their queues were
/// emptied. The simulation's worker queues them; tests and a retry's reset may touch them from the main thread.
struct SentTimes {
    SentTimes() {
        for (std::atomic<float>& time : movement)
            time = noTimeYet;
    }
    std::array<std::atomic<float>, DataProvider::SlotCount> movement;
    std::atomic<float> ball = noTimeYet;
} sentTimes;

/// Says once, for all records of the kind, that a record was sent earlier than the one sent before it. It is queued
/// all the same: the presentation takes it when it is due, which such a record is at once. The text is made only
/// then, as the simulation queues a record for each athlete every step.
void CheckOrder(std::atomic<float>& last, float time, std::string_view kind, std::optional<int> slot,
                std::string_view outcome) {
    const float before = last.exchange(time);
    if (time < before) [[unlikely]]
        Console::WriteOnce(LogType::Warning, fmt::format("{} sent backwards", kind),
                           fmt::format("The {}{} at {} s comes before the one sent before it, at {} s: {}", kind,
                                       slot ? fmt::format(" of slot {}", *slot) : "", time, before, outcome));
}

}

const Ref<ReleaseEvent> DataProvider::running = New<ReleaseEvent>();
const Ref<FlatBuffers::FlatBufferBuilder> DataProvider::builder = New<FlatBuffers::FlatBufferBuilder>(1024);
const Array<ConcurrentQueue<Entity::Action>> DataProvider::playerActionQueue = QueueForEachSlot<Entity::Action>();
const Array<ConcurrentQueue<Entity::Frame>> DataProvider::playerMovementQueue = QueueForEachSlot<Entity::Frame>();
const ConcurrentQueue<Entity::BallFrame> DataProvider::ballFrameQueue;
const ConcurrentQueue<Entity::MatchKeyFrame> DataProvider::matchKeyFrameQueue;
const ConcurrentQueue<ActionLayer::QuestConditionsFrame> DataProvider::questConditionsFrameQueue;
const ConcurrentQueue<Entity::CoachSkillFrame> DataProvider::playerCoachSkillFrameQueue;
const ConcurrentQueue<Entity::CoachSkillFrame> DataProvider::opponentCoachSkillFrameQueue;
const ConcurrentQueue<Entity::TeamFrame> DataProvider::playerTeamFrameQueue;
const ConcurrentQueue<Entity::TeamFrame> DataProvider::opponentTeamFrameQueue;
const ConcurrentQueue<Entity::AthleteEffect> DataProvider::athleteEffectQueue;
const ConcurrentQueue<Entity::AthleteBuff> DataProvider::athleteBuffQueue;
const ConcurrentQueue<Entity::AthleteSkill> DataProvider::athleteSkillQueue;
const ConcurrentQueue<Entity::DeployedEvent> DataProvider::deployedEventQueue;
const ConcurrentQueue<Entity::MatchNotice> DataProvider::matchNoticeQueue;
const ConcurrentQueue<Entity::DebugInfo> DataProvider::debugInfoQueue = nullptr;
const Array<int> DataProvider::playerPenaltyShootOutIds{std::vector<int>(PlayerCount)};
const Array<int> DataProvider::opponentPenaltyShootOutIds{std::vector<int>(PlayerCount)};

void DataProvider::PlayerEnqueue(int slot, Entity::Action action) {
    playerActionQueue[slot].Enqueue(std::move(action));
}

void DataProvider::ClearActionQueue(int slot) {
    Empty(playerActionQueue[slot]);
}

void DataProvider::PlayerMovementEnqueue(int slot, Entity::Frame frame) {
    if (slot >= 0 && slot < SlotCount)
        CheckOrder(sentTimes.movement[slot], frame.Time(), "movement frame", slot,
                   "the athlete is put at its point at once.");
    playerMovementQueue[slot].Enqueue(std::move(frame));
}

void DataProvider::ClearFrameQueue(int slot) {
    Empty(playerMovementQueue[slot]);
    if (slot >= 0 && slot < SlotCount)
        sentTimes.movement[slot] = noTimeYet;
}

void DataProvider::BallFrameEnqueue(const Entity::BallFrame& frame) {
    CheckOrder(sentTimes.ball, frame.Time(), "ball frame", std::nullopt,
               "the ball's action from the one before ends as it starts.");
    ballFrameQueue.Enqueue(frame);
}

void DataProvider::Wait() {
    Log::Info("DataProvider wait");
    struct Waiting {
        Waiting() { isRunning = false; }
        ~Waiting() { isRunning = true; }
    } const waiting;
    running->Wait(CoreGame::CoreGameController::StopToken());
}

void DataProvider::Continue() {
    Log::Info("DataProvider continue");
    // A released wait counts as over at once, not once its thread wakes: a thread that the machine is slow to run
    // would otherwise seem to wait still, be answered again, and have the spare signal pass its next wait unanswered.
    // Before the signal, so that this cannot land on the next wait of a thread that has already woken.
    isRunning = true;
    running->Set();
}

void DataProvider::Stop() {
    Log::Info("DataProvider stop");
    running->Set();
    Reset();
}

void DataProvider::Reset() {
    Empty(matchKeyFrameQueue, questConditionsFrameQueue, ballFrameQueue, playerCoachSkillFrameQueue,
          opponentCoachSkillFrameQueue, playerTeamFrameQueue, opponentTeamFrameQueue, athleteEffectQueue,
          athleteBuffQueue, athleteSkillQueue, deployedEventQueue, matchNoticeQueue);
    sentTimes.ball = noTimeYet;
    for (int slot = 0; slot < SlotCount; ++slot)
        ClearActionQueue(slot);
    for (int slot = 0; slot < SlotCount; ++slot)
        ClearFrameQueue(slot);
    running->Reset();
    isRunning = true;
    latestTime = 0;
    operationJson = "";
}

}
