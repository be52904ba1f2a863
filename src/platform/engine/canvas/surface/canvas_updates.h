#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine::UI {

enum class REFLECT CanvasUpdate { PostLayout, PreRender };

/// A component with work that waits for the frame's rebuild.
class REFLECT ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate step) = 0;
};

/// The rebuild that comes before drawing: layouts, then the elements that wait for them, then graphics. What these
/// make dirty is rebuilt in the same frame, for a few rounds. Main thread only.
class CanvasUpdates {
public:
    /// Has the element rebuilt once for each call, unless it is destroyed by then.
    static void Schedule(const Ref<ICanvasElement>& element, CanvasUpdate step);
    /// Has Run called in every frame from now on.
    static void JoinFrames();
    /// Does nothing when called from inside itself.
    static void Run();

    /// How many element rebuilds there have been.
    static uint64_t RebuildCount();
};

}
