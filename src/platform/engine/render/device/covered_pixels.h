#pragma once

#include "platform/engine/maths/vector4.h"
#include "platform/engine/render/device/pixel_area.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qx::Engine {

/// The pixels of a viewport that opaque surfaces have certainly covered, so that what is drawn behind everything, as
/// the sky, can leave them out. A pixel counts only where its centre lies inside a surface by a margin that the
/// rasterizer's rounding of corners cannot cross, so that what counts as covered is covered on any device.
class CoveredPixels {
public:
    /// Nothing covered.
    void Reset(PixelArea area);
    /// A convex polygon, its corners in clip space in order around it, laid down within `scissor`; cut at the near and
    /// far planes as the device cuts it. `culledWinding` is the turn of the polygon's corners on the screen that the
    /// device leaves out: positive for counter-clockwise, negative for clockwise, 0 for none.
    void Cover(std::span<const Vector4> corners, PixelArea scissor, int culledWinding);
    /// The rectangle around every pixel that is not covered; none where all are.
    std::optional<PixelArea> Uncovered() const;

private:
    /// Of a point in clip space before the eye.
    Vector4 OnScreen(Vector4 point) const;
    void CoverRows(std::span<const Vector4> window, PixelArea within);

    PixelArea viewport;
    size_t wordsPerRow = 0;
    /// A bit for each pixel, row by row from the bottom.
    std::vector<uint64_t> bits;
};

}
