/*
 * Lines children up along the main axis and fits each one separately across it. MeasureMembers
 * collects every child's sizes, Total joins them for the group's own request, and Arrange uses the
 * same figures to share out the room. PlaceInSlot finally sets the child within its share.
 */
#include "platform/engine/canvas/layout/linear_layout_groups.h"

#include "platform/engine/canvas/axes.h"

namespace qx::Engine::UI {

LayoutSizes HorizontalOrVerticalLayoutGroup::MeasureLayout(int axis) {
    // The axis indexes the per-axis settings, so it is brought to 0 or 1.
    axis = axis != 0;
    const LayoutSizes total = Total(MeasureMembers(axis), axis);
    // The flexible part is a weight and not a length, so it takes no padding.
    return {total.min + Padding(axis), total.preferred + Padding(axis), total.flexible};
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis) {
    const std::vector<Member> members = MeasureMembers(axis);
    const float room = InnerSize(axis);
    if (axis != mainAxis) {
        for (const Member& member : members) {
            const LayoutSizes& sizes = member.sizes;
            // With room for 200, a child preferring 300 gets 200, but never less than its minimum.
            // A flexible one fills the room.
            const float size = Mathf::Max(sizes.flexible > 0 ? room : Mathf::Min(room, sizes.preferred), sizes.min);
            PlaceInSlot(member, axis, StartFor(axis, size), size);
        }
        return;
    }

    const LayoutSizes total = Total(members, axis);
    // How far all members grow from minimum to preferred: totals of 100 and 200 in a room of 150
    // give 0.5.
    const float growth = Mathf::InverseLerp(total.min, total.preferred, room);
    const float spare = Mathf::Max(room - total.preferred, 0);
    // A spare 100 over weights 1 and 3 adds 25 and 75.
    const float sparePerWeight = total.flexible > 0 ? spare / total.flexible : 0;
    // Flexible members use up the room; otherwise the content is aligned without the spare part.
    float start = StartFor(axis, total.flexible > 0 ? room : room - spare);
    for (const Member& member : members) {
        const LayoutSizes& sizes = member.sizes;
        const float size = Mathf::Lerp(sizes.min, sizes.preferred, growth) + sizes.flexible * sparePerWeight;
        PlaceInSlot(member, axis, start, size);
        start += size + gap;
    }
}

auto HorizontalOrVerticalLayoutGroup::MeasureMembers(int axis) const -> std::vector<Member> {
    std::vector<Member> members;
    for (const Ref<RectTransform>& rect : Members()) {
        const float ownSize = Along(rect->rect().size(), axis);
        // A child whose size is not controlled asks for exactly what it has.
        LayoutSizes sizes = controls[axis] ? LayoutUtility::Measure(rect, axis) : LayoutSizes{ownSize, ownSize, 0};
        // Expanding gives even an inflexible child a share of the spare room.
        if (expands[axis])
            sizes.flexible = Mathf::Max(sizes.flexible, 1);
        members.push_back({rect, sizes});
    }
    return members;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Total(const std::vector<Member>& members, int axis) const {
    const bool isMain = axis == mainAxis;
    // Three members have two gaps. The check for none keeps the unsigned size from wrapping below
    // 0.
    const float gaps = isMain && !members.empty() ? gap * static_cast<float>(members.size() - 1) : 0;
    const auto combine = [&](float total, float size) { return isMain ? total + size : Mathf::Max(total, size); };
    LayoutSizes total{gaps, gaps, 0};
    for (const auto& [rect, sizes] : members)
        total = {combine(total.min, sizes.min), combine(total.preferred, sizes.preferred),
                 combine(total.flexible, sizes.flexible)};
    return total;
}

void HorizontalOrVerticalLayoutGroup::PlaceInSlot(const Member& member, int axis, float start, float room) const {
    // An uncontrolled child keeps its size and is aligned in its slot: 60 in 100 at 0.5 is moved
    // by 20.
    const float size = controls[axis] ? room : member.sizes.preferred;
    Place(*member.rect, axis, start + (room - size) * Alignment(axis), size);
}

}
