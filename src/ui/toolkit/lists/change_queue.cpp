/*
 * The outermost Run drains the queue, while calls made during that only append to it.
 */
#include "ui/toolkit/lists/change_queue.h"

#include "foundation/logging/log.h"

namespace qx::Lists {

namespace {

constexpr int maxRequests = 1000;

}

void ChangeQueue::Run(Work change) {
    // The count stops one past the limit, so the error is logged once for each outermost call.
    if (requests > maxRequests)
        return;
    if (++requests > maxRequests)
        return Log::Error("A list's callbacks keep changing it: further changes are dropped.");
    waiting.push_back(std::move(change));
    if (requests == 1)
        Drain();
}

void ChangeQueue::Drain() {
    // A destructor does the reset, so an exception cannot leave the queue blocked.
    struct Finish {
        ChangeQueue& queue;
        ~Finish() {
            queue.waiting.clear();
            queue.requests = 0;
        }
    } const finish{*this};

    while (!waiting.empty()) {
        const Work change = std::move(waiting.front());
        waiting.pop_front();
        change();
        // Callbacks of the view may add changes, which the loop then picks up.
        if (waiting.empty())
            updateView();
    }
}

}
