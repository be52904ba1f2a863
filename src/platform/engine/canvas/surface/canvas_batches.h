#pragma once

#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas_group.h"
#include "platform/engine/canvas/surface/canvas_renderer.h"
#include "platform/engine/render/draw_source.h"

namespace qx::Engine {

/// The renderers that one canvas draws, merged into few draw calls. While nothing changes the calls are kept.
class CanvasBatches {
public:
    /// Call when a setting changes which canvas draws a renderer, inside which masks, or how faded.
    static void NoteStructureChange();

    /// Draws what lies on and below `top`. Batches are in the space of `root`.
    void Draw(const DrawPass& pass, const Ref<Transform>& top, const Transform& root);

private:
    /// What a scene object takes from those above it.
    struct Scope {
        CanvasGroup::Effect group;
        int maskDepth = 0;
        /// A place in `clips`, or -1.
        int clip = -1;
    };
    struct Step {
        Ref<CanvasRenderer> renderer;
        Ref<Transform> transform;
        StencilState stencil;
        float alpha;
        int clip;
    };
    struct Clip {
        Ref<RectTransform> transform;
        int outer;
        Rect bounds;
    };
    struct State {
        CanvasRenderer::Surface surface;
        StencilState stencil;
        std::optional<Rect> clip;

        bool operator==(const State&) const = default;
    };
    struct Batch {
        State state;
        Rect bounds;
        /// The bounds of each renderer in it: what lies between them may join a later batch below it.
        std::vector<Rect> pieces;
        std::vector<DrawVertex> vertices;
        std::vector<uint32_t> indices;
    };

    void Collect(const Ref<Transform>& transform, Scope scope, bool isTop);
    /// Grows whenever something collected moves or is given other content.
    uint64_t ContentVersion() const;
    void Merge(const Matrix4x4& worldToRoot);
    void Append(const Step& step, const Matrix4x4& worldToRoot);
    Batch& BatchFor(const State& state, Rect bounds);

    std::vector<Step> steps;
    std::vector<Clip> clips;
    /// Those beyond `batchCount` are kept for their memory.
    std::vector<Batch> batches;
    size_t batchCount = 0;
    std::vector<DrawVertex> placed;
    std::optional<uint64_t> collectedVersion;
    std::optional<uint64_t> mergedVersion;
};

}
