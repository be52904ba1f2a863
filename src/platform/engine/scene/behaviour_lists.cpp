/*
 * Keeps the behaviours that await their start and those that get frame calls, and runs them. An
 * enabled behaviour first waits in awaitingStart; RunStarts moves it to the update lists and calls
 * Start, and Run then calls it each frame. Each behaviour stores its own index in each list, so
 * removal needs no search.
 */
#include "platform/engine/scene/behaviour_lists.h"

#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

namespace {

// What a start creates starts in the same frame, up to this many generations.
constexpr int maxStartRounds = 100;

/// Plain pointers will do: a behaviour leaves the lists before it is destroyed, and outlives that by a frame.
struct CallList {
    std::vector<Behaviour*> entries;
    bool hasGaps = false;
};

std::array<CallList, 2> lists;
std::vector<Ref<Behaviour>> awaitingStart;

}

void BehaviourLists::Add(Behaviour& behaviour) {
    // A behaviour switched off and on before its start is queued twice; hasStarted makes RunStarts
    // pass over the second entry.
    if (behaviour.hasStarted)
        AddToUpdates(behaviour);
    else
        awaitingStart.emplace_back(&behaviour);
}

void BehaviourLists::AddToUpdates(Behaviour& behaviour) {
    for (const Kind kind : {Updates, LateUpdates}) {
        if (behaviour.wantsCalls[kind] && behaviour.listPlaces[kind] < 0) {
            behaviour.listPlaces[kind] = static_cast<int>(lists[kind].entries.size());
            lists[kind].entries.push_back(&behaviour);
        }
    }
}

void BehaviourLists::Remove(Behaviour& behaviour) {
    RemoveFrom(Updates, behaviour);
    RemoveFrom(LateUpdates, behaviour);
}

void BehaviourLists::RemoveFrom(Kind kind, Behaviour& behaviour) {
    if (const int place = std::exchange(behaviour.listPlaces[kind], -1); place >= 0) {
        // Leaves a gap instead of erasing, because Run may be walking this list and the other
        // behaviours' stored places must stay right.
        lists[kind].entries[place] = nullptr;
        lists[kind].hasGaps = true;
    }
}

void BehaviourLists::RunStarts() {
    for (int round = 0; round < maxStartRounds && !awaitingStart.empty(); ++round) {
        for (const Ref<Behaviour>& behaviour : std::exchange(awaitingStart, {})) {
            // One that was disabled meanwhile drops out unstarted, and Add queues it again when it
            // is enabled.
            if (behaviour->isRunning && !std::exchange(behaviour->hasStarted, true)) {
                // Listed before Start runs, so a Start that disables the behaviour finds its
                // places and removes them.
                AddToUpdates(*behaviour);
                behaviour->Call(&Behaviour::Start);
            }
        }
    }
}

void BehaviourLists::Run(Kind kind) {
    CallList& list = lists[kind];
    // The count is fixed up front, so behaviours added during the run wait for the next one.
    // Indexing survives a push that reallocates the entries.
    for (size_t i = 0, count = list.entries.size(); i < count; ++i) {
        Behaviour* behaviour = list.entries[i];
        if (!behaviour)
            continue;
        try {
            kind == Updates ? behaviour->Update() : behaviour->LateUpdate();
        } catch (const std::exception& error) {
            behaviour->Report(error);
        }
    }
    if (std::exchange(list.hasGaps, false)) {
        // Closes the gaps once the walk is over and renumbers: in A, gap, C the last moves from
        // place 2 to 1.
        std::erase(list.entries, nullptr);
        for (int place = 0; Behaviour * behaviour : list.entries)
            behaviour->listPlaces[kind] = place++;
    }
}

}
