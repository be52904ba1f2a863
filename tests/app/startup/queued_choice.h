#pragma once

#include "match/host/bridge/data_provider.h"
#include "match/host/records/record_conversions.h"

#include <functional>

namespace qx::Testing {

/// While the simulation waits at a key moment, puts the record that `make` builds from the simulation's own choice
/// record of `type` in its place in the athlete's stream, so that the athlete's trigger opens that choice when the
/// match clock comes to it. The slot whose stream held it, or -1 when no queued record of that type was found.
/// Only while the simulation waits: it adds nothing to the queues then, and the main thread is their only reader.
inline int ReplaceQueuedChoice(CoreGame::Entity::ActionType type,
                               const std::function<CoreGame::Entity::Action(const CoreGame::Entity::Action&)>& make) {
    using CoreGame::Entity::ActionExtension;
    for (int slot = 0; slot < DataProvider::playerActionQueue.Count(); ++slot) {
        const ConcurrentQueue<CoreGame::Entity::Action>& queue = DataProvider::playerActionQueue[slot];
        std::deque<CoreGame::Entity::Action> actions = queue.TakeAll();
        int found = -1;
        for (auto action = actions.rbegin(); action != actions.rend() && found < 0; ++action)
            if (ActionExtension::GetAthleteActionType(*action) == type) {
                *action = make(*action);
                found = slot;
            }
        for (CoreGame::Entity::Action& action : actions)
            queue.Enqueue(std::move(action));
        if (found >= 0)
            return found;
    }
    return -1;
}

}
