#pragma once

#include "platform/engine/maths/vector2.h"

namespace qx::Engine {

enum class REFLECT FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class REFLECT HorizontalWrapMode { Wrap, Overflow };
/// Truncate leaves out the lines that do not fit, but never the first.
enum class REFLECT VerticalWrapMode { Truncate, Overflow };

enum class REFLECT TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The share of the spare room that lies to the left of, and above, what is aligned.
constexpr Vector2 AlignmentOf(TextAnchor anchor) {
    const unsigned place = static_cast<unsigned>(anchor) % 9;
    const unsigned row = place / 3;
    return {static_cast<float>(place % 3) / 2, static_cast<float>(row) / 2};
}

}
