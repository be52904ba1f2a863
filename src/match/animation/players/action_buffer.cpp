/*
 * Hands out an athlete's actions from two sources, the local buffer and then the shared queue.
 * Peeking leaves both as they are, apart from two searches: the one by start time discards stale
 * heads, and the one for a ball action moves heads from the queue to the buffer. Playback fills
 * the buffer and so hides the queue until the buffer runs out or is cleared.
 */
#include "match/animation/players/action_buffer.h"

#include "match/animation/players/action_reads.h"
#include "match/host/records/record_conversions.h"

namespace qx {

using Entity::ActionExtension;
using Entity::ActionType;

using ActionReads::StartTime;

std::optional<Entity::Action> ActionBuffer::Head() const {
    if (!buffer.empty())
        return buffer.front();
    return queue.TryPeek();
}

bool ActionBuffer::MayTake(const Entity::Action& head, bool fromQueue) const {
    if (head.IsStartOnNormalPlayOn())
        return false;
    // A post-shot action at the queue's head is left to a forced fetch or
    // TryGetPostShootFromQueueByForce; from the local buffer it is let through.
    return !fromQueue || ActionExtension::GetAthleteActionType(head) != ActionType::PostShoot;
}

bool ActionBuffer::TryGetNextAction(Entity::Action& action, bool forceFetch) {
    action = {};
    if (!buffer.empty()) {
        if (!forceFetch && !MayTake(buffer.front(), false))
            return false;
        action = buffer.front();
        buffer.pop_front();
        return true;
    }
    if (!forceFetch) {
        const std::optional<Entity::Action> head = queue.TryPeek();
        if (!head || !MayTake(*head, true))
            return false;
    }
    // This can still come back empty, as a forced call has not looked at the queue first.
    std::optional<Entity::Action> taken = queue.TryDequeue();
    if (!taken)
        return false;
    action = std::move(*taken);
    return true;
}

bool ActionBuffer::TryPeekNextAction(Entity::Action& action) {
    const bool fromQueue = buffer.empty();
    std::optional<Entity::Action> head = Head();
    action = head.value_or(Entity::Action());
    return head && MayTake(*head, fromQueue);
}

bool ActionBuffer::ForcePeek(Entity::Action& action) {
    std::optional<Entity::Action> head = Head();
    action = head.value_or(Entity::Action());
    return head.has_value();
}

bool ActionBuffer::PeekNormalPlayOnAction(Entity::Action& action) {
    for (const Entity::Action& held : buffer)
        if (held.IsStartOnNormalPlayOn()) {
            action = held;
            return true;
        }
    // The snapshot lets the search go past the queue's head without taking anything out.
    for (const Entity::Action& queued : queue.Snapshot())
        if (queued.IsStartOnNormalPlayOn()) {
            action = queued;
            return true;
        }
    return ForcePeek(action);
}

int ActionBuffer::CompareFloat(float d) {
    if (std::abs(d) < 0.01f)
        return 0;
    return d < 0 ? -1 : 1;
}

bool ActionBuffer::TryPeekActionByStartTime(float startTime, Entity::Action& action) {
    action = {};
    for (;;) {
        // Determined anew on each pass, because dropping heads can empty the buffer and move the
        // search on to the queue.
        const bool fromQueue = buffer.empty();
        const std::optional<Entity::Action> head = Head();
        if (!head)
            return false;
        // For a start time of 5, a head at 4.2 is dropped, one at 4.995 is the answer, and one at
        // 6 stays and ends the search.
        switch (CompareFloat(StartTime(*head) - startTime)) {
        case -1:
            if (fromQueue)
                queue.TryDequeue();
            else
                buffer.pop_front();
            continue;
        case 0:
            action = *head;
            return true;
        default:
            return false;
        }
    }
}

bool ActionBuffer::TryPeekNextCatchBallAction(Entity::Action& action) {
    action = {};
    while (const std::optional<Entity::Action> head = queue.TryPeek()) {
        if (head->IsWithBallAction()) {
            action = *head;
            return true;
        }
        // The moved records keep their order and still play before the one found, since the buffer
        // goes first. If none has the ball, the whole queue ends up in the buffer.
        if (std::optional<Entity::Action> next = queue.TryDequeue())
            buffer.push_back(std::move(*next));
    }
    return false;
}

bool ActionBuffer::TryGetPostShootFromQueueByForce(Entity::Action& action) {
    action = {};
    const std::optional<Entity::Action> head = queue.TryPeek();
    if (!head || ActionExtension::GetAthleteActionType(*head) != ActionType::PostShoot)
        return false;
    std::optional<Entity::Action> next = queue.TryDequeue();
    if (!next)
        return false;
    action = std::move(*next);
    return true;
}

void ActionBuffer::StartPlayback(const List<Entity::Action>& actions) {
    // Cleared before the test, so a null list also leaves the buffer empty.
    buffer.clear();
    if (!actions)
        return;
    for (const Entity::Action& action : actions)
        buffer.push_back(action);
}

void ActionBuffer::StopPlayback() {
    buffer.clear();
}

}
