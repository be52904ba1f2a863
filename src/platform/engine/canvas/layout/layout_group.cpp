/*
 * Gives layout groups their list of members, the padding and alignment sums, and the call that
 * places a child. It also watches the children's sizes in LateUpdate and marks the layout when
 * they change.
 */
#include "platform/engine/canvas/layout/layout_group.h"

#include "platform/engine/canvas/axes.h"
#include "platform/engine/canvas/layout/layout_element.h"

#include <bit>

namespace qx::Engine::UI {

std::vector<Ref<RectTransform>> LayoutGroup::Members() const {
    std::vector<Ref<RectTransform>> members;
    for (const Ref<Transform>& child : transform()->Children()) {
        const Ref<RectTransform> rect = TryCast<RectTransform>(child);
        // An ignoring element counts only while it is in effect itself.
        if (rect && rect->sceneObject()->activeInHierarchy() &&
            std::ranges::none_of(ComponentsInEffect<LayoutElement>(*rect->sceneObject()),
                                 [](const Ref<LayoutElement>& element) { return element->ignoreLayout(); }))
            members.push_back(rect);
    }
    return members;
}

float LayoutGroup::Padding(int axis) const {
    return Along(Vector2(margins.left, margins.top) + Vector2(margins.right, margins.bottom), axis);
}

float LayoutGroup::InnerSize(int axis) const {
    return Along(rectTransform()->rect().size(), axis) - Padding(axis);
}

float LayoutGroup::Alignment(int axis) const {
    return Along(AlignmentOf(alignment), axis);
}

float LayoutGroup::StartFor(int axis, float size) const {
    // With a left margin of 10, an inner width of 200, content of 120 and an alignment of 0.5,
    // this is 10 + 80 * 0.5 = 50. Larger content makes the difference negative and can begin
    // outside the padding.
    return Along(Vector2(margins.left, margins.top), axis) + (InnerSize(axis) - size) * Alignment(axis);
}

void LayoutGroup::Place(RectTransform& child, int axis, float start, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, start, size);
}

void LayoutGroup::LateUpdate() {
    uint64_t fingerprint = 0;
    for (const Ref<Transform>& child : transform()->Children()) {
        const Ref<RectTransform> rect = TryCast<RectTransform>(child);
        const bool counts = rect && rect->sceneObject()->activeInHierarchy();
        // No shown child should measure -1, so hiding one changes the fingerprint.
        const Vector2 size = counts ? rect->rect().size() : Vector2(-1, -1);
        for (const float side : {size.x, size.y})
            fingerprint = fingerprint * 1'000'003 + std::bit_cast<uint32_t>(side);
    }
    SetLayoutSetting(childFingerprint, fingerprint);
}

}
