#include "ui/toolkit/effects/flap.h"

namespace qx {

using Engine::Vector2;

std::array<Flap::Corner, 4> Flap::Corners(Vector2 cardSize) const {
    /// In shares of the card.
    struct Edge {
        float height;
        float overhang;
        float inPicture;
    };
    const float left = 1 - progress;
    const Edge fixed{hinge, 0, hinge};
    const Edge top = IsFirstHalf(progress) ? Edge{1 - 2 * progress * (1 - hinge), widening * progress, 1} : fixed;
    const Edge bottom = IsFirstHalf(progress) ? fixed : Edge{2 * hinge * left, widening * left, 0};

    const auto end = [&](const Edge& edge, float side) {
        return Corner{Vector2::Scale({side * (0.5f + edge.overhang), edge.height - 0.5f}, cardSize),
                      {(side + 1) / 2, edge.inPicture}};
    };
    return {end(top, -1), end(top, 1), end(bottom, 1), end(bottom, -1)};
}

}
