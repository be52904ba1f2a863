#pragma once

#include <list>
#include <vector>

namespace qx::Lists {

/// Packs boxes into a lane of a fixed breadth, each at the shallowest place that is broad enough.
class Skyline {
public:
    struct Spot {
        float depth;
        float side;
    };

    explicit Skyline(float breadth);
    Skyline(const Skyline&) = delete;
    Skyline& operator=(const Skyline&) = delete;

    /// A box that is broader than the lane gets a line of its own behind all others.
    Spot Place(float length, float breadth);
    float UsedLength() const { return m_SmallRectList.back()->depth; }
    /// The lane without the part at its far side in which nothing lies.
    float UsedBreadth() const;

private:
    /// A part of the lane's breadth that is free from `depth` on.
    struct ScrollContentSmallRect {
        float depth;
        float side;
        float breadth;
    };
    using Strip = std::list<ScrollContentSmallRect>::iterator;

    void StartLine(float depth);
    /// Takes in neighbours that are no deeper; false, with nothing changed, when they are not enough.
    bool Widen(Strip strip, float breadth);
    void SplitSmallRectNode(Strip strip, float breadth);
    void Deepen(Strip strip, float length);
    void Absorb(Strip strip, Strip neighbour);

    float laneBreadth;
    /// Side by side; together they cover the lane.
    std::list<ScrollContentSmallRect> strips;
    /// The shallowest first.
    std::vector<Strip> m_SmallRectList;
};

}
