#pragma once

#include "match_records.h"
#include "platform/runtime/collections/concurrent_queue.h"

#include <deque>

namespace qx {

namespace Entity = CoreGame::Entity;

/// One athlete's actions still to play: a local buffer in front of the slot's queue of the bridge. The local buffer
/// always goes first; the shared queue is read only while it is empty. Every operation that answers false leaves an
/// empty record, except TryPeekNextAction. Main thread only.
class REFLECT ActionBuffer final : public Object {
public:
    explicit ActionBuffer(ConcurrentQueue<Entity::Action> queue) : queue(std::move(queue)) {}

    /// Takes the next action out. Unless forced it refuses one that starts at normal play on, and from the shared
    /// queue a post-shot action; a refused record stays where it is.
    bool TryGetNextAction(OUT Entity::Action& action, bool forceFetch);
    /// The same tests without taking; the record is the head even when the answer is false.
    bool TryPeekNextAction(OUT Entity::Action& action);
    /// The head, with no test.
    bool ForcePeek(OUT Entity::Action& action);
    /// The first record marked to start at a normal play on, past the heads that a dead-ball scene left unplayed; the
    /// head when none is marked. Nothing is taken out.
    bool PeekNormalPlayOnAction(OUT Entity::Action& action);
    /// Drops every head that starts more than 0.01 s before `startTime`; true, leaving it queued, for one that starts
    /// within 0.01 s of it.
    bool TryPeekActionByStartTime(float startTime, OUT Entity::Action& action);
    /// Moves the shared queue's heads without the ball behind the local buffer, up to the first with the ball, which
    /// stays where it is.
    bool TryPeekNextCatchBallAction(OUT Entity::Action& action);
    /// Takes the shared queue's head only when it is a post-shot action.
    bool TryGetPostShootFromQueueByForce(OUT Entity::Action& action);
    /// 0 within 0.01 of zero, else the sign.
    static int CompareFloat(float d);
    /// A replay's actions take the local buffer's place.
    void StartPlayback(const List<Entity::Action>& actions);
    void StopPlayback();

private:
    /// The head of the local buffer, else of the shared queue.
    std::optional<Entity::Action> Head() const;
    bool MayTake(const Entity::Action& head, bool fromQueue) const;

    HIDDEN std::deque<Entity::Action> buffer;
    ConcurrentQueue<Entity::Action> queue;
};

}
