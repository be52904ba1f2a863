#pragma once

#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/waits.h"

namespace qx::Engine {

class Behaviour;

/// A routine that has been started: the handle to stop it by, or to wait for.
class REFLECT WRAPPED RunningRoutine final : public Wait {
public:
    HIDDEN RunningRoutine(Ref<Behaviour> owner, Routine routine);

    /// True once it has ended, failed or been stopped.
    PROPERTY bool isDone() const { return hasEnded; }
    HIDDEN bool keepWaiting() override { return !hasEnded; }

    /// Step the routines that are due, in the order they started. The frame loop calls these.
    HIDDEN static void ResumeAfterUpdates();
    HIDDEN static void ResumeAtEndOfFrame();

private:
    friend class Behaviour;

    void Start();
    void Stop();
    bool Runs(const Routine& routine) const { return !stack.empty() && stack.front() == routine; }
    void ResumeIfDue(bool isEndOfFrame);
    void Advance();
    void Await(const Value& yielded);
    static void ResumeAll(bool isEndOfFrame);

    Ref<Behaviour> owner;
    /// The routine, and those nested in it.
    std::vector<Routine> stack;
    Ref<Wait> awaited;
    int64_t yieldFrame = 0;
    bool awaitsEndOfFrame = false;
    bool hasEnded = false;
};

}
