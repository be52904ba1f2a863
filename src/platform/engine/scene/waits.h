#pragma once

#include "platform/runtime/runtime.h"

// What a routine may yield: one of the classes here; another Routine, which then runs in its place until it ends; the
// RunningRoutine of one that was started; or anything else, such as nullptr, to wait for the next frame.
//     co_yield New<WaitForSeconds>(0.5f);
namespace qx::Engine {

/// Something that a routine waits for. It is asked once a frame, from the frame after the yield on.
class REFLECT WRAPPED Wait : public Object {
public:
    /// Called when a running routine yields this.
    HIDDEN virtual void BeginWait() {}
    PROPERTY virtual bool keepWaiting() = 0;
};

/// Scaled game time: it never ends at time scale 0.
class REFLECT WRAPPED WaitForSeconds final : public Wait {
public:
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    HIDDEN void BeginWait() override;
    HIDDEN bool keepWaiting() override;

private:
    float seconds;
    double end = 0;
};

class REFLECT WRAPPED WaitForSecondsRealtime final : public Wait {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    HIDDEN void BeginWait() override;
    HIDDEN bool keepWaiting() override;

private:
    float seconds;
    double end = 0;
};

/// Until the frame has been drawn: this frame, unless it has been already.
class REFLECT WRAPPED WaitForEndOfFrame final : public Object {};

class REFLECT WRAPPED WaitUntil final : public Wait {
public:
    explicit WaitUntil(Delegate<bool()> condition) : condition(std::move(condition)) {}
    HIDDEN bool keepWaiting() override { return !condition(); }

private:
    Delegate<bool()> condition;
};

/// The base of loads and requests that finish by themselves.
class REFLECT WRAPPED AsyncOperation : public Wait {
public:
    PROPERTY virtual bool isDone() = 0;
    /// From 0 to 1.
    PROPERTY virtual float progress() { return isDone() ? 1.0f : 0.0f; }
    HIDDEN bool keepWaiting() override { return !isDone(); }
};

}
