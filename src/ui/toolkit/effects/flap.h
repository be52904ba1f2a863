#pragma once

#include "platform/engine/maths/vector2.h"

#include <array>

namespace qx {

/// The moving part of a card that folds over a horizontal hinge. In the first half of the progress the part above the
/// hinge folds down onto it; in the second the part below unfolds from it.
struct Flap {
    struct Corner {
        /// From the card's centre.
        Engine::Vector2 position;
        /// From 0 to 1 across the whole picture.
        Engine::Vector2 inPicture;
    };

    static constexpr bool IsFirstHalf(float progress) { return progress < 0.5f; }
    /// Top left, top right, bottom right, bottom left.
    std::array<Corner, 4> Corners(Engine::Vector2 cardSize) const;

    float progress;
    /// Halfway, the moving edge is wider than the card by this share of its width.
    float widening;
    /// A share of the height, from the bottom.
    float hinge;
};

}
