#include "match/host/bridge/data_provider.h"

#include "foundation/logging/log.h"
#include "match/host/bridge/core_game_controller.h"

namespace qx {

namespace {

template <class Record>
Array<ConcurrentQueue<Record>> QueueForEachSlot() {
    return Array<ConcurrentQueue<Record>>(std::vector<ConcurrentQueue<Record>>(DataProvider::SlotCount));
}

void Empty(const auto&... queues) {
    (queues.TakeAll(), ...);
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
    playerMovementQueue[slot].Enqueue(std::move(frame));
}

void DataProvider::ClearFrameQueue(int slot) {
    Empty(playerMovementQueue[slot]);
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
