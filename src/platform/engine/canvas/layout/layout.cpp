/*
 * Gathers layouts that need rebuilding and settles them before drawing. A mark climbs to the
 * outermost group in an unbroken chain and is kept there once; RebuildMarked then takes the marks
 * and runs each root, widths first and heights second. Measure joins the offers of a scene
 * object's elements into one set of sizes, which the controllers use on the way down.
 */
#include "platform/engine/canvas/layout/layout.h"

#include "platform/engine/canvas/surface/canvas_updates.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/kept.h"

#include <unordered_set>

namespace qx::Engine::UI {

namespace {

// The set keeps a root from being listed twice, and the list keeps the order of marking.
struct MarkedLayouts {
    std::vector<Ref<RectTransform>> roots;
    std::unordered_set<const Object*> known;
};

/// One of the three sizes, while the elements are asked for it.
struct Bid {
    float size = 0;
    int priority = std::numeric_limits<int>::min();

    void Consider(float offered, int offeredPriority) {
        // Priority is compared before size: after 80 at priority 0, an offer of 30 at priority 1
        // wins. Negative offers are passed over, and with none accepted the size stays 0.
        if (offered >= 0 && std::pair(offeredPriority, offered) > std::pair(priority, size))
            *this = {offered, offeredPriority};
    }
};

template <class T>
bool Has(const Ref<Transform>& transform) {
    return transform && !ComponentsInEffect<T>(*transform->sceneObject()).empty();
}

int DepthOf(const Transform& transform) {
    return transform.parent() ? DepthOf(*transform.parent()) + 1 : 0;
}

void Control(const Ref<Transform>& transform, void (ILayoutController::*setLayout)()) {
    if (!transform)
        return;
    auto controllers = ComponentsInEffect<ILayoutController>(*transform->sceneObject());
    // A group needs its own size before it can place its children.
    const auto groups =
        std::ranges::stable_partition(controllers, [](const auto& each) { return !TryCast<ILayoutGroup>(each); });
    for (const Ref<ILayoutController>& controller : controllers)
        ((*controller).*setLayout)();
    if (!groups.empty())
        for (const Ref<Transform>& child : std::vector(transform->Children()))
            Control(child, setLayout);
}

}

LayoutSizes LayoutUtility::Measure(const Ref<RectTransform>& rect, int axis) {
    Bid min, preferred, flexible;
    for (const Ref<ILayoutElement>& element : ComponentsInEffect<ILayoutElement>(*rect->sceneObject())) {
        const LayoutSizes sizes = element->MeasureLayout(axis);
        min.Consider(sizes.min, element->layoutPriority());
        preferred.Consider(sizes.preferred, element->layoutPriority());
        flexible.Consider(sizes.flexible, element->layoutPriority());
    }
    return {min.size, Mathf::Max(min.size, preferred.size), flexible.size};
}

void LayoutRebuilder::MarkLayoutForRebuild(const Ref<RectTransform>& rect) {
    if (!rect)
        return;
    Ref<Transform> root = rect;
    // A parent without a group ends the climb, even if a group lies further up.
    while (Has<ILayoutGroup>(root->parent()))
        root = root->parent();
    auto& marked = Kept<MarkedLayouts>();
    if (Has<ILayoutController>(root) && marked.known.insert(root.AsObject()).second) {
        marked.roots.push_back(Cast<RectTransform>(root));
        CanvasUpdates::JoinFrames();
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(const Ref<RectTransform>& rect) {
    const RecursionGuard guard;
    // The whole tree gets its widths before any height, as heights may depend on them.
    Control(rect, &ILayoutController::SetLayoutHorizontal);
    Control(rect, &ILayoutController::SetLayoutVertical);
}

bool LayoutRebuilder::RebuildMarked() {
    if (Kept<MarkedLayouts>().roots.empty())
        return false;
    // The marks are emptied before the work, so those made during it are kept for the next call.
    std::vector<Ref<RectTransform>> roots = std::exchange(Kept<MarkedLayouts>(), {}).roots;
    // Outer layouts come first because they set the sizes that inner ones work with.
    std::ranges::stable_sort(roots, {}, [](const Ref<RectTransform>& root) { return DepthOf(*root); });
    for (const Ref<RectTransform>& root : roots)
        Guarded("a layout", [&] { ForceRebuildLayoutImmediate(root); });
    return true;
}

void LayoutBehaviour::SetDirty() const {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}
