#include "platform/engine/render/device/covered_pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace qx::Engine {

namespace {

/// How far inside a surface a pixel's centre must lie to count as covered. The rasterizer rounds corners to a
/// 256th of a pixel or finer, and works out the place of a corner in its own order of operations.
constexpr float Margin = 0.125f;
/// How much nearer than the far plane a surface must lie, in the depth of clip space, for its depth to stay below that
/// of the far plane once the depth buffer has rounded it.
constexpr float FarMargin = 1.0f / 1024;
/// The nearest that a corner may come to the eye, in clip space's w.
constexpr float NearestW = 1e-5f;
/// A cut polygon keeps at most this many corners: each of the three planes adds at most one.
constexpr size_t MostCorners = 16;

using Corners = std::array<Vector4, MostCorners>;

/// Keeps the part of the polygon where `distance` is not negative.
size_t CutBy(const Corners& from, size_t count, Corners& into, float (*distance)(Vector4)) {
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vector4 a = from[i];
        const Vector4 b = from[(i + 1) % count];
        const float da = distance(a);
        const float db = distance(b);
        if (da >= 0 && kept < MostCorners)
            into[kept++] = a;
        if ((da >= 0) != (db >= 0) && kept < MostCorners)
            into[kept++] = a + (b - a) * (da / (da - db));
    }
    return kept;
}

}

void CoveredPixels::Reset(PixelArea area) {
    viewport = area;
    wordsPerRow = (static_cast<size_t>(std::max(area.width, 0)) + 63) / 64;
    bits.assign(wordsPerRow * static_cast<size_t>(std::max(area.height, 0)), 0);
}

void CoveredPixels::Cover(std::span<const Vector4> corners, PixelArea scissor, int culledWinding) {
    if (corners.size() < 3 || corners.size() > 4)
        return;
    Corners polygon{};
    Corners cut{};
    std::ranges::copy(corners, polygon.begin());
    size_t count = corners.size();
    count = CutBy(polygon, count, cut, [](Vector4 p) { return p.w - NearestW; });
    count = CutBy(cut, count, polygon, [](Vector4 p) { return p.z + p.w; });
    count = CutBy(polygon, count, cut, [](Vector4 p) { return p.w * (1 - FarMargin) - p.z; });
    if (count < 3)
        return;
    std::array<Vector4, MostCorners> window{};
    for (size_t i = 0; i < count; ++i) {
        window[i] = OnScreen(cut[i]);
        if (!std::isfinite(window[i].x) || !std::isfinite(window[i].y))
            return;
    }
    // Twice the area, positive where the corners turn counter-clockwise with y up, as the device reckons its faces.
    float area = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vector4 a = window[i];
        const Vector4 b = window[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1 || (culledWinding > 0 && area > 0) || (culledWinding < 0 && area < 0))
        return;
    if (area < 0)
        std::reverse(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(count));
    const int left = std::max(viewport.x, scissor.x);
    const int bottom = std::max(viewport.y, scissor.y);
    const int right = std::min(viewport.x + viewport.width, scissor.x + scissor.width);
    const int top = std::min(viewport.y + viewport.height, scissor.y + scissor.height);
    if (left < right && bottom < top)
        CoverRows(std::span(window).first(count), {left, bottom, right - left, top - bottom});
}

Vector4 CoveredPixels::OnScreen(Vector4 point) const {
    // In the target's pixels, the bottom row at y = 0.
    return {static_cast<float>(viewport.x) + (point.x / point.w + 1) * 0.5f * static_cast<float>(viewport.width),
            static_cast<float>(viewport.y) + (point.y / point.w + 1) * 0.5f * static_cast<float>(viewport.height), 0,
            0};
}

void CoveredPixels::CoverRows(std::span<const Vector4> window, PixelArea within) {
    float lowest = window[0].y;
    float highest = window[0].y;
    for (const Vector4 p : window) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    const int firstRow = std::max(within.y, static_cast<int>(std::ceil(lowest - 0.5f)));
    const int lastRow = std::min(within.y + within.height - 1, static_cast<int>(std::floor(highest - 0.5f)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        // Inside lies to the left of each edge, by the margin.
        float from = static_cast<float>(within.x) + 0.5f;
        float to = static_cast<float>(within.x + within.width) - 0.5f;
        for (size_t i = 0; i < window.size() && from <= to; ++i) {
            const Vector4 a = window[i];
            const Vector4 b = window[(i + 1) % window.size()];
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            const float reach = dx * (y - a.y) - Margin * std::sqrt(dx * dx + dy * dy);
            if (dy == 0) {
                if (reach < 0)
                    from = to + 1;
            } else if (dy > 0) {
                to = std::min(to, a.x + reach / dy);
            } else {
                from = std::max(from, a.x + reach / dy);
            }
        }
        const int firstColumn = static_cast<int>(std::ceil(from - 0.5f)) - viewport.x;
        const int lastColumn = static_cast<int>(std::floor(to - 0.5f)) - viewport.x;
        uint64_t* line = bits.data() + static_cast<size_t>(row - viewport.y) * wordsPerRow;
        for (int column = std::max(firstColumn, 0); column <= lastColumn;) {
            const int bit = column % 64;
            const int span = std::min(64 - bit, lastColumn - column + 1);
            const uint64_t mask = span == 64 ? ~uint64_t(0) : ((uint64_t(1) << span) - 1) << bit;
            line[column / 64] |= mask;
            column += span;
        }
    }
}

std::optional<PixelArea> CoveredPixels::Uncovered() const {
    int left = viewport.width;
    int right = -1;
    int bottom = viewport.height;
    int top = -1;
    const int tail = viewport.width % 64;
    for (int row = 0; row < viewport.height; ++row) {
        const uint64_t* line = bits.data() + static_cast<size_t>(row) * wordsPerRow;
        for (size_t word = 0; word < wordsPerRow; ++word) {
            const bool isLast = word + 1 == wordsPerRow && tail != 0;
            const uint64_t used = isLast ? (uint64_t(1) << tail) - 1 : ~uint64_t(0);
            const uint64_t open = ~line[word] & used;
            if (!open)
                continue;
            const int first = static_cast<int>(word * 64) + std::countr_zero(open);
            left = std::min(left, first);
            bottom = std::min(bottom, row);
            top = row;
            break;
        }
        if (top != row)
            continue;
        for (size_t word = wordsPerRow; word-- > 0;) {
            const bool isLast = word + 1 == wordsPerRow && tail != 0;
            const uint64_t used = isLast ? (uint64_t(1) << tail) - 1 : ~uint64_t(0);
            if (const uint64_t open = ~line[word] & used) {
                right = std::max(right, static_cast<int>(word * 64) + 63 - std::countl_zero(open));
                break;
            }
        }
    }
    if (top < 0)
        return std::nullopt;
    return PixelArea{viewport.x + left, viewport.y + bottom, right - left + 1, top - bottom + 1};
}

}
