/*
 * Builds lines of items on demand at either end of a deque, with places, depths and group indexes
 * running on without gaps. AddAfter and AddBefore have Fill choose the items and then attach the
 * line to its neighbour. A looping list first breaks one round into lines, keeps those breaks, and
 * maps each place onto them. The searches are binary and depend on the lines staying in order.
 */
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
    // Has to be read before the line is added, since End() looks at the last line.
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
    // Lines before the start count down from -1 and the others up from 0. DropFrom tells the two
    // sides apart by this sign.
    line->groupIndex = lines.empty() ? -1 : lines.front()->groupIndex - 1;
    lines.push_front(line);
    return true;
}

void FlowLines::DropFrom(const ScrollGroup& line) {
    // A size has changed, so the round is measured again.
    roundBreaks.clear();
    roundMeasured = 0;
    roundUsed = 0;
    const int dropped = line.groupIndex;
    while (!lines.empty() && dropped >= 0 && lines.back()->groupIndex >= dropped)
        lines.pop_back();
    while (!lines.empty() && dropped < 0 && lines.front()->groupIndex <= dropped)
        lines.pop_front();
}

FlowLines::Line FlowLines::At(float depth) const {
    // At the exact seam between two lines, the later one is found.
    const auto found = std::ranges::upper_bound(lines, depth, {}, &ScrollGroup::End);
    return found != lines.end() ? *found : lines.empty() ? nullptr : lines.back();
}

FlowLines::Line FlowLines::Holding(int place) const {
    if (place < FirstPlace() || place >= EndPlace())
        return nullptr;
    // The range check above guarantees a hit, as the lines cover their places without gaps.
    return *std::ranges::lower_bound(lines, place, {}, &ScrollGroup::endIndex);
}

std::vector<FlowLines::Line> FlowLines::Between(float from, float to) const {
    const auto first = std::ranges::lower_bound(lines, from, {}, &ScrollGroup::End);
    return {first, std::ranges::lower_bound(first, lines.end(), to, {}, &ScrollGroup::start)};
}

FlowLines::Line FlowLines::Fill(int first, int step, const Measure& measure) {
    if (IsLoop())
        return LoopLine(first, step, measure);
    const int most = settings.itemCount - first;
    int taken = 0;
    for (float used = 0; taken < most; ++taken) {
        used += Axis().Breadth(measure(first + taken) + settings.spacing);
        // The first item is taken even when it is too broad, or the line would be empty and no
        // progress made. Each item brings its spacing along, so three items of 100 with spacing 10
        // need a breadth of 330.
        if (taken > 0 && used > settings.breadth)
            break;
    }
    return MakeLine(first, first + taken - 1, measure);
}

// Measuring resumes where the last call stopped. With five items taking 40 each and a breadth of
// 100, offset 1 measures up to item 2, which begins a new line, and gives {0, 2}. Item 2 is not
// yet counted in roundUsed, so a later call measures it again.
std::pair<int, int> FlowLines::RoundLineAt(int offset, const Measure& measure) {
    const int count = settings.itemCount;
    if (roundBreaks.empty())
        roundBreaks.push_back(0);
    // Measures on until the line that holds the offset has ended, or the round has.
    while (roundMeasured < count && roundBreaks.back() <= offset) {
        const float room = Axis().Breadth(measure(roundMeasured) + settings.spacing);
        if (roundMeasured > roundBreaks.back() && roundUsed + room > settings.breadth) {
            roundBreaks.push_back(roundMeasured);
            roundUsed = 0;
            if (roundBreaks.back() > offset)
                break;
        }
        roundUsed += room;
        ++roundMeasured;
    }
    const auto after = std::ranges::upper_bound(roundBreaks, offset);
    const int end = after == roundBreaks.end() ? count : *after;
    return {*std::prev(after), end};
}

float FlowLines::BreadthOf(int first, int end, const Measure& measure) const {
    float used = 0;
    for (int place = first; place < end; ++place)
        used += Axis().Breadth(measure(place) + settings.spacing);
    return used;
}

FlowLines::Line FlowLines::LoopLine(int first, int step, const Measure& measure) {
    const int count = settings.itemCount;
    // With 5 items, place -1 has offset 4 in the round that starts at -5.
    const int offset = Wrap(first, count);
    const int roundStart = first - offset;
    const auto [lineStart, lineEnd] = RoundLineAt(offset, measure);
    const int firstEnd = RoundLineAt(0, measure).second;
    // Asking for the last offset measures the whole round, so even the first line of a loop needs
    // the size of every item.
    const std::pair<int, int> lastLine = RoundLineAt(count - 1, measure);
    // In a round of one line, the first and the last line are the same, so there is nothing to
    // join.
    const bool hasSeveralLines = firstEnd < count;
    const auto fitTogether = [&] {
        return BreadthOf(roundStart + lastLine.first, roundStart + count, measure) +
                   BreadthOf(roundStart, roundStart + firstEnd, measure) <=
               settings.breadth;
    };
    if (step > 0) {
        // A round's last line takes in the next round's first one when it fits.
        const int last = roundStart + lineEnd - 1;
        // With items taking 30, 80 and 60 and a breadth of 100, each has its own line, but 60 + 30
        // fits. Going on from place 2 therefore gives places 2 to 3, and the next line starts at
        // 4.
        if (lineEnd == count && hasSeveralLines && fitTogether())
            return MakeLine(first, last + firstEnd, measure);
        return MakeLine(first, last, measure);
    }
    // Going back, a round's first line joins the last line of the round before. Line 0 stands alone, so the line
    // before it is a round's last line, which joins nothing.
    const int start = roundStart + lineStart;
    // The same join seen from behind: with those sizes, going back from place -3 gives -4 to -3.
    if (lineStart == 0 && hasSeveralLines && fitTogether())
        return MakeLine(start - (count - lastLine.first), first, measure);
    return MakeLine(start, first, measure);
}

FlowLines::Line FlowLines::MakeLine(int from, int to, const Measure& measure) {
    const Line line = New<ScrollGroup>();
    for (int place = from; place <= to; ++place)
        line->groupHeight = std::max(line->groupHeight, Axis().Length(measure(place) + settings.spacing));
    line->startIndex = from;
    line->endIndex = to;
    // Only grows; dropping lines does not lower it.
    largestExtent = std::max(largestExtent, line->groupHeight);
    return line;
}

}
