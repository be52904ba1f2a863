/*
 * Presents a coroutine as an IEnumerator. Calling a Routine function creates its promise, whose
 * get_return_object wraps the handle in a CoroutineSteps; each MoveNext then resumes the body up
 * to its next co_yield.
 */
#include "platform/engine/scene/routine.h"

namespace qx::Engine {

namespace {

class CoroutineSteps final : public Object, public IEnumerator {
public:
    explicit CoroutineSteps(std::coroutine_handle<Routine::promise_type> coroutine) : coroutine(coroutine) {}
    ~CoroutineSteps() override {
        if (coroutine)
            coroutine.destroy();
    }

    bool MoveNext() override {
        const RecursionGuard guard;
        // The step may drop the last outside reference to this object, which is still needed
        // afterwards.
        const Ref<Object> self = this;
        // Resuming a coroutine that is not suspended is undefined, so a second step from inside
        // the body or from another thread is refused.
        if (isRunning.exchange(true))
            throw InvalidOperationException("A routine cannot be stepped while it runs.");
        const std::exception_ptr error = coroutine ? Resume() : nullptr;
        const bool goesOn = static_cast<bool>(coroutine);
        isRunning = false;
        // Thrown only now, so that isRunning is already cleared.
        if (error)
            std::rethrow_exception(error);
        return goesOn;
    }

    Value Current() const override { return coroutine ? coroutine.promise().yielded : nullptr; }
    void Reset() override { throw NotSupportedException("A routine cannot start again."); }

private:
    std::exception_ptr Resume() {
        coroutine.resume();
        // Copied out first, because the promise is destroyed along with the coroutine.
        const std::exception_ptr error = coroutine.promise().error;
        // An ended routine lets go of its parameters and its receiver at once.
        if (coroutine.done())
            std::exchange(coroutine, nullptr).destroy();
        return error;
    }

    std::coroutine_handle<Routine::promise_type> coroutine;
    std::atomic<bool> isRunning = false;
};

}

Routine Routine::promise_type::get_return_object() {
    return New<CoroutineSteps>(std::coroutine_handle<promise_type>::from_promise(*this));
}

}
