#include "ui/toolkit/lists/flowing/flow_lines.h"

#include "ui/toolkit/lists/list_support.h"

namespace qx::Lists {

using Vesper::UI::ScrollGroup;

namespace {

// A loop ends here, so that an absurd position cannot use up the memory.
constexpr int farthestPlace = 2 * maxItemCount;

}

bool FlowLines::AddAfter(const Measure& measure) {
    if (settings.itemCount == 0 || EndPlace() >= (IsLoop() ? farthestPlace : settings.itemCount))
        return false;
    const Line line = Fill(EndPlace(), 1, measure);
    line->start = End();
    line->groupIndex = lines.empty() ? 0 : lines.back()->groupIndex + 1;
    lines.push_back(line);
    return true;
}

bool FlowLines::AddBefore(const Measure& measure) {
    if (settings.itemCount == 0 || !IsLoop() || FirstPlace() <= -farthestPlace)
        return false;
    const Line line = Fill(FirstPlace() - 1, -1, measure);
    line->start = Start() - line->groupHeight;
    line->groupIndex = lines.empty() ? -1 : lines.front()->groupIndex - 1;
    lines.push_front(line);
    return true;
}

void FlowLines::DropFrom(const ScrollGroup& line) {
    const int dropped = line.groupIndex;
    while (!lines.empty() && dropped >= 0 && lines.back()->groupIndex >= dropped)
        lines.pop_back();
    while (!lines.empty() && dropped < 0 && lines.front()->groupIndex <= dropped)
        lines.pop_front();
}

FlowLines::Line FlowLines::At(float depth) const {
    const auto found = std::ranges::upper_bound(lines, depth, {}, &ScrollGroup::End);
    return found != lines.end() ? *found : lines.empty() ? nullptr : lines.back();
}

FlowLines::Line FlowLines::Holding(int place) const {
    if (place < FirstPlace() || place >= EndPlace())
        return nullptr;
    return *std::ranges::lower_bound(lines, place, {}, &ScrollGroup::endIndex);
}

std::vector<FlowLines::Line> FlowLines::Between(float from, float to) const {
    const auto first = std::ranges::lower_bound(lines, from, {}, &ScrollGroup::End);
    return {first, std::ranges::lower_bound(first, lines.end(), to, {}, &ScrollGroup::start)};
}

FlowLines::Line FlowLines::Fill(int first, int step, const Measure& measure) {
    const int most = IsLoop() ? settings.itemCount : settings.itemCount - first;
    const Line line = New<ScrollGroup>();
    int taken = 0;
    for (float used = 0; taken < most; ++taken) {
        const Vector2 room = measure(first + taken * step) + settings.spacing;
        used += Axis().Breadth(room);
        if (taken > 0 && used > settings.breadth)
            break;
        line->groupHeight = std::max(line->groupHeight, Axis().Length(room));
    }
    const int last = first + (taken - 1) * step;
    line->startIndex = std::min(first, last);
    line->endIndex = std::max(first, last);
    largestExtent = std::max(largestExtent, line->groupHeight);
    return line;
}

}
