/*
 * Ties the simulation's worker to the life of a scene object, starting it with the object and
 * asking it to stop on destruction, and can log what is queued.
 */
#include "match/host/bridge/core_game_entry.h"

#include "foundation/logging/log.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "platform/runtime/strings.h"

namespace qx {

using CoreGame::CoreGameController;

void CoreGameEntry::Start() {
    CoreGameController::Start();
}

void CoreGameEntry::OnDestroy() {
    // Only asks: the worker may still be running when this returns.
    CoreGameController::StopWorkerThread();
}

void CoreGameEntry::DebugInfo(int64_t elapsedMilliseconds) const {
    Log::Info("Core game thread ended. Total elapsed time = {}ms.", elapsedMilliseconds);
    for (int slot = 0; slot < DataProvider::SlotCount; ++slot)
        Log::Info("Player {} key frame list count = {}", slot, DataProvider::playerActionQueue[slot].Count());
    // The count and the lines below come from one copy, so they agree even if the worker queues
    // more meanwhile.
    const auto keyFrames = DataProvider::matchKeyFrameQueue.Snapshot();
    Log::Info("Match event key frame list count = {}", keyFrames.size());
    for (const Entity::MatchKeyFrame& frame : keyFrames)
        Log::Info("Time: {}, Event: {}", Strings::FromFloat(frame.Time()), Value(frame.MatchEvent()).ToString());
}

}
