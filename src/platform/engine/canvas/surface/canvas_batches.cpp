/*
 * Turns the renderers below a canvas into a short list of draw calls, in three stages. Collect
 * walks the tree and records steps in drawing order with their stencil, alpha and clip; Merge
 * moves their vertices into the root's space and joins them into batches; Draw passes the batches
 * on. Collecting is repeated only after a change of structure, and merging only after that or a
 * change of content, so an unchanged canvas reuses its batches.
 */
#include "platform/engine/canvas/surface/canvas_batches.h"

#include "platform/engine/canvas/graphics/masks.h"

#include <algorithm>

namespace qx::Engine {

namespace {

using Mode = StencilState::Mode;

// How many batches a renderer may pass under, to join an earlier one.
constexpr size_t maxLookBack = 16;
constexpr Rect everywhere(-1e30f, -1e30f, 2e30f, 2e30f);

constinit std::atomic<uint64_t> structureVersion = 0;

Rect Between(float left, float bottom, float right, float top) {
    // Negative sides become 0, so rectangles that lie apart intersect in an empty one.
    return {left, bottom, Mathf::Max(right - left, 0), Mathf::Max(top - bottom, 0)};
}

Rect Intersection(Rect a, Rect b) {
    return Between(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Min(a.xMax(), b.xMax()),
                   Mathf::Min(a.yMax(), b.yMax()));
}

Rect Union(Rect a, Rect b) {
    return Between(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.xMax(), b.xMax()),
                   Mathf::Max(a.yMax(), b.yMax()));
}

bool Overlap(Rect a, Rect b) {
    // Touching edges do not count: spans 0 to 10 and 10 to 20 do not overlap.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

/// What sticks out of the canvas's plane may cover anything.
Rect BoundsOf(const std::vector<DrawVertex>& vertices) {
    // Needs at least one vertex. Starting from the first keeps the origin out of the bounds.
    Rect bounds(vertices.front().position.xy(), {});
    for (const DrawVertex& vertex : vertices) {
        if (Mathf::Abs(vertex.position.z) > 0.5f)
            return everywhere;
        bounds = Union(bounds, {vertex.position.xy(), {}});
    }
    return bounds;
}

/// Whether a batch covers any of the rectangle: its bounds are a first look, its pieces the answer.
template <class Batch>
bool Covers(const Batch& batch, Rect bounds) {
    return Overlap(batch.bounds, bounds) &&
           std::ranges::any_of(batch.pieces, [&](const Rect& piece) { return Overlap(piece, bounds); });
}

bool ChangesStencil(StencilState stencil) {
    // These steps change the stencil that later steps test against, so they must keep their exact
    // place in the order.
    return stencil.mode == Mode::Push || stencil.mode == Mode::Pop;
}

template <class T>
Ref<T> FirstInEffect(const SceneObject& object) {
    const Ref<T> component = object.GetComponent<T>();
    return IsInEffect(component) ? component : nullptr;
}

}

void CanvasBatches::NoteStructureChange() {
    ++structureVersion;
}

void CanvasBatches::Draw(const DrawPass& pass, const Ref<Transform>& top, const Transform& root) {
    if (const uint64_t version = structureVersion + Transform::HierarchyVersion(); collectedVersion != version) {
        steps.clear();
        clips.clear();
        // The walk starts at `top`, so the effect of the groups above it has to be supplied here.
        Collect(top, {top->parent() ? CanvasGroup::EffectOn(*top->parent()) : CanvasGroup::Effect()}, true);
        collectedVersion = version;
        // Versions of the old and new steps could add up to the same sum, so merging is forced.
        mergedVersion.reset();
    }
    if (const uint64_t version = ContentVersion(); std::exchange(mergedVersion, version) != version)
        Merge(root.worldToLocalMatrix());

    // Batches past `batchCount` are spares from an earlier merge that had more.
    for (const Batch& batch : std::span(batches).first(batchCount)) {
        const auto& [surface, stencil, clip] = batch.state;
        pass.Draw({batch.vertices, batch.indices, root.localToWorldMatrix(), surface.material.Get(),
                   surface.texture.Get(), surface.alphaTexture.Get(), clip, stencil});
    }
}

// The scope is passed by value: what an object changes in it reaches its descendants but not its
// siblings.
void CanvasBatches::Collect(const Ref<Transform>& transform, Scope scope, bool isTop) {
    const SceneObject& object = *transform->sceneObject();
    if (!object.activeInHierarchy())
        return;
    const Ref<Canvas> nested = isTop ? nullptr : object.GetComponent<Canvas>();
    // A disabled nested canvas hides its whole subtree, and one that overrides sorting draws
    // itself. The top is exempt, or an overriding canvas would collect nothing.
    if (nested && (!nested->isActiveAndEnabled() || nested->overrideSorting()))
        return;
    scope.group = CanvasGroup::EffectOn(object, scope.group);

    std::optional<Step> pop;
    if (const Ref<CanvasRenderer> renderer = object.GetComponent<CanvasRenderer>()) {
        const Ref<UI::MaskableGraphic> graphic = object.GetComponent<UI::MaskableGraphic>();
        const bool isCut = !graphic || graphic->maskable();
        // A graphic that is not maskable gets depth 0 and, below, clip -1, so no mask above it has
        // an effect.
        const StencilState inside{isCut && scope.maskDepth > 0 ? Mode::Test : Mode::Off, isCut ? scope.maskDepth : 0};
        Step step{renderer, transform, inside, scope.group.alpha, isCut ? scope.clip : -1};
        if (const Ref<UI::Mask> mask = FirstInEffect<UI::Mask>(object); mask && mask->MaskEnabled()) {
            // The outermost mask pushes at depth 0, and the increment has its children test at
            // depth 1.
            step.stencil = {Mode::Push, scope.maskDepth++, mask->showMaskGraphic()};
            // The pop repeats the mask's own step at the same depth. It is added after the
            // children, once nothing more has to be tested against the mask.
            if (renderer->hasPopInstruction())
                pop.emplace(step).stencil.mode = Mode::Pop;
        }
        steps.push_back(step);
    }
    // Comes after the object's own step was recorded, so the mask cuts its descendants but not the
    // graphic beside it.
    if (const Ref<UI::RectMask2D> mask = FirstInEffect<UI::RectMask2D>(object)) {
        // The enclosing clip is already in the list, so an outer index is smaller than the clip's
        // own.
        clips.push_back({mask->rectTransform(), scope.clip});
        scope.clip = static_cast<int>(clips.size()) - 1;
    }

    for (const Ref<Transform>& child : transform->Children())
        Collect(child, scope, false);
    if (pop)
        steps.push_back(*pop);
}

uint64_t CanvasBatches::ContentVersion() const {
    // A transform's version follows its changes only once its matrix has been read.
    const auto versionOf = [](const Transform& transform) {
        transform.localToWorldMatrix();
        return transform.WorldVersion();
    };
    uint64_t sum = 0;
    for (const Step& step : steps)
        sum += step.renderer->Version() + versionOf(*step.transform);
    for (const Clip& clip : clips)
        sum += versionOf(*clip.transform);
    return sum;
}

void CanvasBatches::Merge(const Matrix4x4& worldToRoot) {
    for (Clip& clip : clips) {
        clip.bounds = clip.transform->BoundsIn(worldToRoot);
        // The outer bounds were finished earlier in this loop, so they already include the clips
        // around them.
        if (clip.outer >= 0)
            clip.bounds = Intersection(clip.bounds, clips[clip.outer].bounds);
    }
    // Goes over the spare batches too, so that they do not hold on to the materials and textures
    // of an earlier merge.
    for (Batch& batch : batches)
        batch.state = {};
    batchCount = 0;
    for (const Step& step : steps)
        Append(step, worldToRoot);
}

void CanvasBatches::Append(const Step& step, const Matrix4x4& worldToRoot) {
    const CanvasRenderer& renderer = *step.renderer;
    Color tint = renderer.GetColor();
    tint.a *= step.alpha;
    // Nothing visible to add. The negated comparison also catches an alpha of NaN.
    if (renderer.Indices().empty() || !(tint.a > 0))
        return;

    const Matrix4x4 toRoot = worldToRoot * step.transform->localToWorldMatrix();
    placed.assign(renderer.Vertices().begin(), renderer.Vertices().end());
    for (DrawVertex& vertex : placed) {
        vertex.position = toRoot.MultiplyPoint3x4(vertex.position);
        if (tint != Color::white())
            vertex.color = Color(vertex.color) * tint;
    }
    const Rect bounds = BoundsOf(placed);
    const std::optional<Rect> clip = step.clip >= 0 ? std::optional(clips[step.clip].bounds) : std::nullopt;
    // Lies wholly outside its clip, so it needs no batch.
    if (clip && !Overlap(bounds, *clip))
        return;

    Batch& batch = BatchFor({renderer.DrawnSurface(), step.stencil, clip}, bounds);
    // Indices count from the renderer's own first vertex. If the batch already holds 4 vertices,
    // 0, 1, 2 become 4, 5, 6.
    const auto first = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), placed.begin(), placed.end());
    for (const uint32_t index : renderer.Indices())
        batch.indices.push_back(first + index);
}

// Looks backwards for a batch of equal state. Joining one draws the renderer earlier than its
// turn, which is allowed only while no batch in between covers any of its area. If A and B differ
// in state and lie apart, a second A still joins the first unless it overlaps B.
CanvasBatches::Batch& CanvasBatches::BatchFor(const State& state, Rect bounds) {
    for (size_t back = 1; back <= std::min(batchCount, maxLookBack) && !ChangesStencil(state.stencil); ++back) {
        Batch& earlier = batches[batchCount - back];
        if (earlier.state == state) {
            earlier.bounds = Union(earlier.bounds, bounds);
            // The union may span wide gaps, so each rectangle is also kept by itself. Covers can
            // then let later renderers pass through the gaps.
            earlier.pieces.push_back(bounds);
            return earlier;
        }
        // The earlier batch has to stay underneath, so the search cannot go past it.
        if (Covers(earlier, bounds))
            break;
    }
    if (batchCount == batches.size())
        batches.emplace_back();
    // Takes over a spare batch where there is one. Clearing its vectors keeps their memory for the
    // new contents.
    Batch& batch = batches[batchCount++];
    batch.state = state;
    batch.bounds = bounds;
    batch.pieces.assign(1, bounds);
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

}
