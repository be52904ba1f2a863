#pragma once

#include "match_records.h"
#include "platform/runtime/collections/concurrent_queue.h"

namespace qx {

namespace Entity = CoreGame::Entity;

/// One athlete's actions still to play: a local buffer in front of the slot's queue of the bridge. Main thread only.
class REFLECT ActionBuffer final : public Object {
public:
    explicit ActionBuffer(ConcurrentQueue<Entity::Action> queue) : queue(std::move(queue)) {}

    /// Takes the next action out. Unless forced it refuses one that starts at normal play on, and from the shared
    /// queue a post-shot action; a refused record stays where it is. False leaves an empty record.
    bool TryGetNextAction(OUT Entity::Action& action, bool forceFetch);
    /// The same tests without taking; the record is the head even when the answer is false.
    bool TryPeekNextAction(OUT Entity::Action& action);

private:
    ConcurrentQueue<Entity::Action> queue;
};

}
