/*
 * Carries a behaviour through waking, enabling, disabling and destruction, and starts and stops
 * its routines. Changes of activity or of the enabled flag meet in FollowActivation, which
 * compares the wanted state with the current one, updates the frame lists and calls the matching
 * hook. Awake comes first and once, and OnEnable and OnDisable then alternate.
 */
#include "platform/engine/scene/behaviour.h"

#include "platform/engine/scene/behaviour_lists.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

namespace qx::Engine {

void Behaviour::enabled(bool value) {
    MainThread::Require("A behaviour");
    // Before waking, only the flag is stored; FollowActivation reads it when the object first
    // becomes active.
    if (std::exchange(isEnabled, value) != value && hasWoken)
        FollowActivation();
}

Ref<RunningRoutine> Behaviour::StartRoutine(const Routine& routine) {
    MainThread::Require("StartRoutine");
    if (!routine)
        throw ArgumentNullException("routine");
    if (!IsOnActiveObject()) {
        Console::Error(fmt::format("A routine cannot start on \"{}\", which is not active.", name()));
        return nullptr;
    }
    const Ref<RunningRoutine> running = New<RunningRoutine>(this, routine);
    running->Start();
    return running;
}

void Behaviour::StopRoutine(const Ref<RunningRoutine>& running) {
    MainThread::Require("StopRoutine");
    if (running)
        Ref(running)->Stop();
}

void Behaviour::StopRoutine(const Routine& routine) {
    MainThread::Require("StopRoutine");
    // Walks a copy, so the member may change while routines stop.
    for (const Ref<RunningRoutine>& running : std::vector(routines))
        if (running->Runs(routine))
            running->Stop();
}

void Behaviour::StopAllRoutines() {
    MainThread::Require("StopAllRoutines");
    for (const Ref<RunningRoutine>& running : std::exchange(routines, {}))
        running->Stop();
}

void Behaviour::TearDown() {
    // Comes first so that an OnDisable that is due precedes OnDestroy.
    FollowActivation();
    if (hasWoken)
        Call(&Behaviour::OnDestroy);
    CancelInvoke();
    Component::TearDown();
}

// Reached only when a class does not override it. The cleared flag keeps a later enabling from
// listing the behaviour again.
void Behaviour::Update() {
    wantsCalls[BehaviourLists::Updates] = false;
    BehaviourLists::RemoveFrom(BehaviourLists::Updates, *this);
}

void Behaviour::LateUpdate() {
    wantsCalls[BehaviourLists::LateUpdates] = false;
    BehaviourLists::RemoveFrom(BehaviourLists::LateUpdates, *this);
}

bool Behaviour::IsOnActiveObject() const {
    return IsInPlay() && !IsBeingDestroyed();
}

void Behaviour::FollowActivation() {
    // Marked as woken before the call, so an activation change inside Awake cannot run Awake
    // twice.
    if (IsOnActiveObject() && !std::exchange(hasWoken, true)) {
        isWaking = true;
        Call(&Behaviour::Awake);
        isWaking = false;
    }
    if (!IsOnActiveObject())
        StopAllRoutines();

    // While Awake runs, isWaking holds OnEnable back. The flag is read afresh afterwards, so a
    // behaviour that disables itself in Awake gets no OnEnable.
    const bool shouldRun = IsOnActiveObject() && isEnabled && !isWaking;
    if (std::exchange(isRunning, shouldRun) == shouldRun)
        return;
    if (shouldRun)
        BehaviourLists::Add(*this);
    else
        BehaviourLists::Remove(*this);
    Call(shouldRun ? &Behaviour::OnEnable : &Behaviour::OnDisable);
}

void Behaviour::Call(void (Behaviour::*hook)()) {
    Notify(static_cast<void (Component::*)()>(hook));
}

}
