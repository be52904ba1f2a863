#pragma once

#include <deque>
#include <functional>

namespace qx::Lists {

/// Lets a list's script change the list from inside one of the list's own callbacks: such a change waits until the
/// callback has returned, and is made before the outermost call into the list ends.
class ChangeQueue {
public:
    using Work = std::function<void()>;

    /// `updateView` runs after the changes. It may stop half-way when interrupted, as it will then run again.
    explicit ChangeQueue(Work updateView) : updateView(std::move(updateView)) {}

    /// Makes the change and updates the view. An error drops the changes that wait. So that callbacks which always ask
    /// for more come to an end, changes beyond a thousand in one call are dropped with a logged error.
    void Run(Work change);
    /// Whether a change waits.
    bool IsInterrupted() const { return !waiting.empty(); }

private:
    void Drain();

    Work updateView;
    std::deque<Work> waiting;
    /// In the outermost call so far; 0 outside one.
    int requests = 0;
};

}
