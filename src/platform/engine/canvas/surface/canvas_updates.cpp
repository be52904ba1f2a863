/*
 * Collects elements that ask for a rebuild and works them off once per frame, before drawing.
 * Schedule puts an element in the list of its step and makes sure that Run is called by the frame
 * loop. Run then repeats layouts, post-layout elements and pre-render elements in that order,
 * until a round finds both lists empty or the rounds run out.
 */
#include "platform/engine/canvas/surface/canvas_updates.h"

#include "platform/engine/canvas/layout/layout.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/kept.h"

namespace qx::Engine::UI {

namespace {

// What is still dirty after that many rounds waits for the next frame.
constexpr int maxRounds = 8;

struct Pending {
    std::vector<Ref<ICanvasElement>> afterLayout;
    std::vector<Ref<ICanvasElement>> beforeDrawing;
    uint64_t rebuildCount = 0;
    bool isRunning = false;

    auto& For(CanvasUpdate step) { return step == CanvasUpdate::PostLayout ? afterLayout : beforeDrawing; }
};

// The list is taken out before the loop, because a Rebuild may schedule more elements. These land
// in the fresh list and wait for the next call.
bool RebuildScheduled(CanvasUpdate step) {
    const std::vector<Ref<ICanvasElement>> elements = std::exchange(Kept<Pending>().For(step), {});
    for (const Ref<ICanvasElement>& element : elements)
        if (element)
            Guarded("rebuilding the canvas", [&] { element->Rebuild(step); });
    Kept<Pending>().rebuildCount += elements.size();
    return !elements.empty();
}

void RunRounds() {
    Canvas::FitAllToScreen();
    for (int round = 0; round < maxRounds; ++round) {
        // Layouts that depend on each other settle before any mesh is built for them.
        for (int pass = 0; pass < maxRounds && LayoutRebuilder::RebuildMarked();)
            ++pass;
        const bool hadElements = RebuildScheduled(CanvasUpdate::PostLayout);
        // The call stands first so that it runs even when hadElements is already true.
        if (!RebuildScheduled(CanvasUpdate::PreRender) && !hadElements)
            return;
    }
}

}

void CanvasUpdates::Schedule(const Ref<ICanvasElement>& element, CanvasUpdate step) {
    Kept<Pending>().For(step).push_back(element);
    JoinFrames();
}

void CanvasUpdates::JoinFrames() {
    // The static's initialiser runs once, so Schedule can call this each time without adding Run
    // twice.
    [[maybe_unused]] static const bool hasJoined = (FrameLoop::Add(FrameLoop::Phase::Canvas, "the canvas", Run), true);
}

void CanvasUpdates::Run() {
    // A nested call finds the flag set and leaves it for the outer one to clear.
    if (std::exchange(Kept<Pending>().isRunning, true))
        return;
    Guarded("rebuilding the canvas", RunRounds);
    Kept<Pending>().isRunning = false;
}

uint64_t CanvasUpdates::RebuildCount() {
    return Kept<Pending>().rebuildCount;
}

}
