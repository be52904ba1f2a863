/*
 * Keeps the outline of a partly filled lane as strips, each with the depth from which it is free.
 * Place tries them from the shallowest on, joins neighbours where one is too narrow, cuts off what
 * the box does not need and moves the rest of the outline down. The strips are in a list because
 * m_SmallRectList holds iterators to them, which must stay valid while others come and go.
 */
#include "ui/toolkit/lists/recycling/skyline.h"

#include <algorithm>

namespace qx::Lists {

Skyline::Skyline(float breadth) : laneBreadth(breadth) {
    StartLine(0);
}

Skyline::Spot Skyline::Place(float length, float breadth) {
    for (size_t rank = 0; rank < m_SmallRectList.size(); ++rank) {
        const Strip strip = m_SmallRectList[rank];
        if (breadth <= strip->breadth || Widen(strip, breadth)) {
            // Taken before Deepen moves the strip's depth past the box.
            const Spot spot{strip->depth, strip->side};
            SplitSmallRectNode(strip, breadth);
            Deepen(strip, length);
            return spot;
        }
    }
    const float depth = UsedLength();
    StartLine(depth + length);
    return {depth, 0};
}

float Skyline::UsedBreadth() const {
    // At depth 0 nothing lies in the last strip: one box of breadth 4 in a lane of 10 gives 4.
    const ScrollContentSmallRect& far = strips.back();
    return far.side + (far.depth == 0 ? 0 : far.breadth);
}

void Skyline::StartLine(float depth) {
    strips = {{depth, 0, laneBreadth}};
    m_SmallRectList = {strips.begin()};
}

bool Skyline::Widen(Strip strip, float breadth) {
    float total = strip->breadth;
    int before = 0;
    int after = 0;
    for (Strip edge = strip; edge != strips.begin() && std::prev(edge)->depth <= edge->depth; ++before)
        total += (--edge)->breadth;
    // Only counts at first, so that a failure changes nothing. The negated comparison also makes a
    // breadth that is not a number fail.
    for (Strip edge = strip; !(total >= breadth); ++after) {
        if (std::next(edge) == strips.end() || std::next(edge)->depth > edge->depth)
            return false;
        total += (++edge)->breadth;
    }
    while (before-- > 0)
        Absorb(strip, std::prev(strip));
    while (after-- > 0)
        Absorb(strip, std::next(strip));
    return true;
}

void Skyline::SplitSmallRectNode(Strip strip, float breadth) {
    if (breadth >= strip->breadth)
        return;
    const Strip rest = strips.insert(std::next(strip), {strip->depth, strip->side + breadth, strip->breadth - breadth});
    // Both parts have the same depth, so the ranking stays sorted.
    m_SmallRectList.insert(std::ranges::find(m_SmallRectList, strip), rest);
    strip->breadth = breadth;
}

void Skyline::Deepen(Strip strip, float length) {
    // The strip leaves the ranking before its depth changes, as the search below needs the others
    // in order.
    std::erase(m_SmallRectList, strip);
    strip->depth += length;
    if (strip != strips.begin() && std::prev(strip)->depth == strip->depth)
        Absorb(strip, std::prev(strip));
    if (std::next(strip) != strips.end() && std::next(strip)->depth == strip->depth)
        Absorb(strip, std::next(strip));
    m_SmallRectList.insert(std::ranges::lower_bound(m_SmallRectList, strip->depth, {}, &ScrollContentSmallRect::depth),
                           strip);
}

void Skyline::Absorb(Strip strip, Strip neighbour) {
    strip->side = std::min(strip->side, neighbour->side);
    strip->breadth += neighbour->breadth;
    // The ranking must drop the iterator before the list erases its strip.
    std::erase(m_SmallRectList, neighbour);
    strips.erase(neighbour);
}

}
