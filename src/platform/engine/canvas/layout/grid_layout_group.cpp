/*
 * Measures and places equal cells in rows or columns. Capacity settles how many fit or are
 * prescribed, Extent turns a number of cells into a length, and both measuring and placing build
 * on them.
 */
#include "platform/engine/canvas/layout/grid_layout_group.h"

#include "platform/engine/canvas/axes.h"

namespace qx::Engine::UI {

namespace {

int LinesFor(int count, int perLine) {
    // Rounds up: 7 members at 3 to a line need 6 / 3 + 1 = 3 lines.
    return count == 0 ? 0 : (count - 1) / perLine + 1;
}

}

LayoutSizes GridLayoutGroup::MeasureLayout(int axis) {
    const int count = static_cast<int>(Members().size());
    const auto sizeOf = [&](int cells) { return Extent(axis, cells) + Padding(axis); };
    if (rule != Constraint::Flexible)
        return {sizeOf(Capacity(axis, count)), sizeOf(Capacity(axis, count))};
    if (axis == 0)
        return {sizeOf(1), sizeOf(Mathf::CeilToInt(Mathf::Sqrt(count)))};
    // The columns come from the current width, so the width must be set first.
    const float height = sizeOf(LinesFor(count, Capacity(0, count)));
    return {height, height};
}

void GridLayoutGroup::Arrange(int axis) {
    const std::vector<Ref<RectTransform>> members = Members();
    const int count = static_cast<int>(members.size());
    const int lineAxis = fillAxis == Axis::Vertical;
    const int perLine = std::max(Capacity(lineAxis, count), 1);
    // Along the line only the cells in use count, so a short single line is still aligned as a
    // whole.
    const int cells = axis == lineAxis ? std::min(perLine, count) : LinesFor(count, perLine);
    // Bit 0 of the corner means right and bit 1 means lower.
    const bool isFlipped = static_cast<int>(corner) >> axis & 1;
    const float start = StartFor(axis, Extent(axis, cells));
    for (int index = 0; index < count; ++index) {
        const int place = axis == lineAxis ? index % perLine : index / perLine;
        const float offset = Along(cell + gap, axis) * (isFlipped ? cells - 1 - place : place);
        Place(*members[index], axis, start + offset, Along(cell, axis));
    }
}

int GridLayoutGroup::Capacity(int axis, int memberCount) const {
    // The last cell needs no gap, so one is added to the room: 320 with cells of 100 and gaps of
    // 10 gives 330 / 110 = 3. The small extra guards against rounding down.
    if (rule == Constraint::Flexible)
        return std::max(Truncate((InnerSize(axis) + Along(gap, axis) + 0.001f) / Along(cell + gap, axis)), 1);
    const int fixedAxis = rule == Constraint::FixedRowCount;
    return axis == fixedAxis ? fixedCount : LinesFor(memberCount, fixedCount);
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    return cells > 0 ? Along(cell + gap, axis) * cells - Along(gap, axis) : 0;
}

}
