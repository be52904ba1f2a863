/*
 * Runs nested routines without the frame loop, by keeping them on a stack and stepping the
 * innermost.
 */
#include "platform/engine/scene/routine_steps.h"

namespace qx::Engine {

Routine Flattened(Routine routine) {
    // If A yields B, B is pushed and stepped until it ends; then it is popped and A goes on. An
    // empty routine is popped unstepped.
    for (std::vector<Routine> stack{routine}; !stack.empty();) {
        if (!stack.back() || !stack.back()->MoveNext())
            stack.pop_back();
        else if (const Routine nested = TryCast<IEnumerator>(stack.back()->Current()))
            stack.push_back(nested);
        else
            co_yield stack.back()->Current();
    }
}

Routine Catching(Routine routine, std::function<void(const std::exception&)> onError) {
    // Yielding in the loop header keeps everything but the step itself out of the try block.
    for (const Routine steps = Flattened(routine);; co_yield steps->Current()) {
        try {
            if (!steps->MoveNext())
                co_return;
        } catch (const std::exception& error) {
            onError(error);
            co_return;
        }
    }
}

void RunToEnd(const Routine& routine) {
    const Routine steps = Flattened(routine);
    while (steps->MoveNext())
        continue;
}

}
