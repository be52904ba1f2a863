/*
 * Steps started routines once after the updates and once at the end of the frame. Start registers
 * a routine and steps it at once; from then on ResumeAll offers it each pass, ResumeIfDue decides
 * whether it is due, Advance steps the innermost nested routine, and Await notes what the next
 * step depends on.
 */
#include "platform/engine/scene/running_routine.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

namespace {

constexpr size_t maxNesting = 1000;
// A routine that does nothing but run routines which never wait gets a frame's pause after this many steps.
constexpr int maxStepsAtOnce = 10'000;

/// In the order they started.
std::vector<Ref<RunningRoutine>> started;

}

RunningRoutine::RunningRoutine(Ref<Behaviour> owner, Routine routine)
    : owner(std::move(owner)), stack{std::move(routine)} {}

void RunningRoutine::ResumeAfterUpdates() {
    ResumeAll(false);
}

void RunningRoutine::ResumeAtEndOfFrame() {
    ResumeAll(true);
}

void RunningRoutine::ResumeAll(bool isEndOfFrame) {
    // The count is fixed beforehand, since Start has already stepped whatever is started during
    // the pass. The list may grow and reallocate meanwhile, hence the index and the extra Ref.
    // Ended routines stay in the list until the pass is over, so that the indexes hold.
    for (size_t i = 0, count = started.size(); i < count; ++i)
        Ref(started[i])->ResumeIfDue(isEndOfFrame);
    std::erase_if(started, [](const Ref<RunningRoutine>& routine) { return routine->hasEnded; });
}

void RunningRoutine::Start() {
    started.emplace_back(this);
    owner->routines.emplace_back(this);
    // With the default of 0, a routine started in frame 0 would count as having yielded in it and
    // would not step at once.
    yieldFrame = -1;
    ResumeIfDue(false);
}

void RunningRoutine::Stop() {
    if (std::exchange(hasEnded, true))
        return;
    std::erase(std::exchange(owner, nullptr)->routines, this);
    awaited = nullptr;
    // The swap empties the member before the routines are destroyed, so code that their
    // destruction runs finds a consistent stack.
    std::vector<Routine>().swap(stack);
}

void RunningRoutine::ResumeIfDue(bool isEndOfFrame) {
    // A routine that yields in frame 7 is next due in frame 8. The end-of-frame pass skips that
    // test, because WaitForEndOfFrame resumes in the frame that yielded it.
    if (hasEnded || awaitsEndOfFrame != isEndOfFrame || (!isEndOfFrame && yieldFrame == Time::frameCount()))
        return;
    // Stop clears the owner, which is still needed to report the error.
    const Ref<Behaviour> behaviour = owner;
    try {
        if (const Ref<Wait> wait = awaited; !wait || !wait->keepWaiting())
            Advance();
    } catch (const std::exception& error) {
        Stop();
        behaviour->Report(error);
    }
}

void RunningRoutine::Advance() {
    for (int step = 0; step < maxStepsAtOnce && !hasEnded; ++step) {
        // Held here, because the step may stop this very routine.
        const Routine innermost = stack.back();
        const bool goesOn = innermost->MoveNext();
        const Value yielded = goesOn ? innermost->Current() : nullptr;
        // The step may have stopped this routine and emptied the stack, so nothing below may touch
        // it.
        if (hasEnded)
            return;
        if (!goesOn) {
            stack.pop_back();
            if (stack.empty())
                Stop();
        } else if (const Ref<IEnumerator> nested = TryCast<IEnumerator>(yielded)) {
            if (stack.size() >= maxNesting)
                throw InvalidOperationException("Routines are nested too deeply.");
            stack.emplace_back(nested);
        } else {
            Await(yielded);
            return;
        }
    }
    Await(nullptr);
}

void RunningRoutine::Await(const Value& yielded) {
    yieldFrame = Time::frameCount();
    awaitsEndOfFrame = yielded.Is<WaitForEndOfFrame>();
    // Anything that is not a Wait, null included, leaves this empty, and the routine simply goes
    // on in a later frame.
    awaited = TryCast<Wait>(yielded);
    if (awaited)
        awaited->BeginWait();
}

}
