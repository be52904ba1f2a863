#pragma once

#include "platform/engine/canvas/graphics/vertex_helper.h"
#include "platform/engine/maths/vector4.h"

namespace qx::Engine::UI {

/// The fill origins count from 0. Horizontal: left, right. Vertical: bottom, top. Radial90: the corners clockwise from
/// the bottom left. Radial180: bottom, left, top, right. Radial360: bottom, right, top, left.
enum class REFLECT FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct ImageFill {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    float amount = 1;
    bool isClockwise = true;
};

/// A picture laid over an area, and the meshes that show it.
struct ImageShape {
    Rect area;
    Color32 color;
    Rect outerUV{0, 0, 1, 1};
    /// What lies inside the border.
    Rect innerUV{0, 0, 1, 1};
    /// Left, bottom, right and top, in the area's units.
    Vector4 border;
    /// The whole picture's size in those units.
    Vector2 naturalSize;

    /// Keeps the corners at their size, and stretches the edges and the centre.
    void AddSliced(VertexHelper& mesh, bool fillCenter) const { AddBordered(mesh, fillCenter, false); }
    /// The same, but repeats them from the bottom left. Tiles grow where there would be too many.
    void AddTiled(VertexHelper& mesh, bool fillCenter) const { AddBordered(mesh, fillCenter, true); }
    void AddFilled(VertexHelper& mesh, const ImageFill& fill) const;

private:
    void AddBordered(VertexHelper& mesh, bool fillCenter, bool isTiled) const;
    void AddRadial(VertexHelper& mesh, const ImageFill& fill) const;
};

}
