/*
 * Runs a frame as a fixed sequence of direct calls into the engine, with registered work run by
 * phase between them. Add appends to one list, and each phase walks that list and picks out its
 * own entries, so work within a phase runs in the order it was added. Step wraps the sequence and
 * refuses to be nested.
 */
#include "platform/engine/frame/frame_loop.h"

#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/behaviour_lists.h"
#include "platform/engine/scene/destruction.h"
#include "platform/engine/scene/running_routine.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"

#include <list>

namespace qx::Engine {

namespace {

using Phase = FrameLoop::Phase;

struct PhaseWork {
    Phase phase;
    const char* name;
    std::function<void()> work;
};

/// A list, because work may add more while it runs.
std::list<PhaseWork>& AllWork() {
    MainThread::Require("The frame loop");
    static std::list<PhaseWork> work;
    return work;
}

void Run(Phase phase) {
    // Work added during this walk goes to the end of the list, so an entry for the same phase
    // still runs in this pass.
    for (const PhaseWork& entry : AllWork())
        if (entry.phase == phase)
            Guarded(entry.name, entry.work);
}

void RunFrame() {
    // The clock goes first because Time reads it: a manual step must be in place before the
    // frame's times are taken.
    Clock::BeginFrame();
    Time::BeginFrame();
    MainThread::RunPosted();
    SceneManager::RunPendingLoads();
    Run(Phase::Input);
    BehaviourLists::RunStarts();
    BehaviourLists::Run(BehaviourLists::Updates);
    DelayedCalls::RunDue();
    RunningRoutine::ResumeAfterUpdates();
    Run(Phase::Tweens);
    Run(Phase::Animators);
    BehaviourLists::Run(BehaviourLists::LateUpdates);
    Run(Phase::Physics);
    Run(Phase::Media);
    Run(Phase::Canvas);
    Run(Phase::Drawing);
    RunningRoutine::ResumeAtEndOfFrame();
    Run(Phase::Present);
    Destruction::EndFrame();
}

}

void FrameLoop::Add(Phase phase, const char* name, std::function<void()> work) {
    AllWork().push_back({phase, name, std::move(work)});
}

void FrameLoop::Step() {
    static bool isInFrame = false;
    // The exchange sets the flag and yields its old value, so a refused inner call leaves the
    // outer frame marked as running.
    if (std::exchange(isInFrame, true))
        throw InvalidOperationException("A frame cannot run inside a frame.");
    Guarded("the frame", RunFrame);
    isInFrame = false;
}

}
