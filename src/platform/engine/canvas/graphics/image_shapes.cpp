/*
 * Builds the quads and triangles of an image from its shape. Bordered pictures are cut into
 * columns and rows by StripsOf and drawn where these cross; straight fills are one cut quad, and
 * radial fills a fan of triangles around a hub. Places and UVs are always cut by the same shares,
 * so a partial fill uncovers the picture and does not squeeze it.
 */
#include "platform/engine/canvas/graphics/image_shapes.h"

#include "platform/engine/canvas/axes.h"

namespace qx::Engine::UI {

namespace {

// Limits the mesh: at most 128 by 128 middle tiles, however small the sprite is.
constexpr float maxTilesAlongAxis = 128;

struct Interval {
    float from;
    float to;

    float Length() const { return to - from; }
};

/// A column or a row of a bordered picture.
struct Strip {
    Interval place;
    Interval uv;
    // Where a middle column crosses a middle row lies the centre, which AddBordered may leave out.
    bool isMiddle;
};

Interval Across(Rect rect, int axis) {
    return {Along(rect.min(), axis), Along(rect.max(), axis)};
}

Rect RectOf(Interval x, Interval y) {
    return {x.from, y.from, x.Length(), y.Length()};
}

// Returns the strips along one axis from low to high: low border, middle tiles, high border.
std::vector<Strip> StripsOf(const ImageShape& shape, int axis, bool isTiled) {
    const Interval area = Across(shape.area, axis);
    const Interval outer = Across(shape.outerUV, axis);
    const Interval inner = Across(shape.innerUV, axis);
    const float low = axis == 0 ? shape.border.x : shape.border.y;
    const float high = axis == 0 ? shape.border.z : shape.border.w;
    // Borders too large for the area shrink in proportion. Borders of 20 and 40 in a length of 30
    // become 10 and 20, and leave no middle.
    const float shrink = low + high > area.Length() ? area.Length() / (low + high) : 1;
    const Interval middle{area.from + low * shrink, area.to - high * shrink};

    const float naturalTile = Along(shape.naturalSize, axis) - low - high;
    // Tiles grow when more than the maximum would be needed: a middle of 1000 with tiles of 5 uses
    // 7.8125. When not tiled, or when the borders take up the whole sprite, one tile stretches
    // over the middle.
    const float tile =
        isTiled && naturalTile > 0 ? Mathf::Max(naturalTile, middle.Length() / maxTilesAlongAxis) : middle.Length();
    std::vector<Strip> strips{{{area.from, middle.from}, {outer.from, inner.from}, false}};
    // An empty middle gives no tile, so the division by the tile below is not reached with zero.
    // The second condition holds the limit even if rounding leaves a sliver.
    for (int place = 0; place * tile < middle.Length() && place < maxTilesAlongAxis; ++place) {
        const float from = middle.from + place * tile;
        // The last tile may be cut. A middle of 100 with tiles of 40 gives shares of 1, 1 and 0.5,
        // and the last takes half of the UVs too.
        const float share = Share((middle.to - from) / tile);
        strips.push_back({{from, from + tile * share}, {inner.from, inner.from + inner.Length() * share}, true});
    }
    strips.push_back({{middle.to, area.to}, {inner.to, outer.to}, false});
    // Drops strips without length, such as those of a missing border. The negated test also drops
    // lengths that are not numbers.
    std::erase_if(strips, [](const Strip& strip) { return !(strip.place.Length() > 0); });
    return strips;
}

/// A radial fill's centre as a share of the area, and the angle at which it starts when it runs clockwise.
struct Hub {
    Vector2 center;
    float startAngle;
};

struct Dial {
    // The degrees that a fill amount of 1 covers.
    float fullSweep;
    /// By fill origin.
    std::array<Hub, 4> hubs;
};

// Angles run counterclockwise from the right. Origin 0 has its hub at the bottom left and starts
// at 90, straight up; clockwise it ends at 0, along the bottom.
constexpr Dial quarterDial{90, {{{{0, 0}, 90}, {{0, 1}, 0}, {{1, 1}, 270}, {{1, 0}, 180}}}};
// The hubs are the middles of the sides; from the bottom one the hand starts at 180, pointing
// left, and passes over the top to the right.
constexpr Dial halfDial{180, {{{{0.5f, 0}, 180}, {{0, 0.5f}, 90}, {{0.5f, 1}, 0}, {{1, 0.5f}, 270}}}};
// The hub stays in the centre, and the origin chooses only the start: down, right, up or left.
constexpr Dial fullDial{360, {{{{0.5f, 0.5f}, 270}, {{0.5f, 0.5f}, 0}, {{0.5f, 0.5f}, 90}, {{0.5f, 0.5f}, 180}}}};

/// Where a hand from the centre meets the edge of the unit square.
Vector2 EdgePoint(Vector2 center, float degrees) {
    const Vector2 hand(Mathf::Cos(degrees * Mathf::Deg2Rad), Mathf::Sin(degrees * Mathf::Deg2Rad));
    const Vector2 reach(Mathf::Max(center.x, 1 - center.x), Mathf::Max(center.y, 1 - center.y));
    // Dividing by the longer part puts the hand on the edge of a square, and reach stretches that
    // to the farther sides. From (0.5, 0) at 45 degrees the hand becomes (1, 1), the reach is
    // (0.5, 1), and the point is the corner (1, 1).
    return center + Vector2::Scale(hand / Mathf::Max(Mathf::Abs(hand.x), Mathf::Abs(hand.y)), reach);
}

}

void ImageShape::AddFilled(VertexHelper& mesh, const ImageFill& fill) const {
    if (fill.amount <= 0)
        return;
    // A full radial fill covers the whole rectangle, so it takes the single quad below.
    if (fill.amount < 1 && fill.method != FillMethod::Horizontal && fill.method != FillMethod::Vertical)
        return AddRadial(mesh, fill);
    const int axis = fill.method == FillMethod::Vertical;
    // Origin 1 fills from the far end: an amount of 0.25 starts at 0.75 and runs to 1.
    const Vector2 corner = With({0, 0}, axis, fill.origin == 1 ? 1 - fill.amount : 0);
    const Vector2 size = With({1, 1}, axis, fill.amount);
    const auto partOf = [&](Rect whole) { return Rect(PointIn(whole, corner), Vector2::Scale(whole.size(), size)); };
    mesh.AddRect(partOf(area), color, partOf(outerUV));
}

void ImageShape::AddBordered(VertexHelper& mesh, bool fillCenter, bool isTiled) const {
    // Without borders the middle is the whole picture, so it is drawn whatever fillCenter says.
    const bool hasCenter = fillCenter || border == Vector4::zero();
    const std::vector<Strip> rows = StripsOf(*this, 1, isTiled);
    for (const Strip& column : StripsOf(*this, 0, isTiled))
        for (const Strip& row : rows)
            if (hasCenter || !column.isMiddle || !row.isMiddle)
                mesh.AddRect(RectOf(column.place, row.place), color, RectOf(column.uv, row.uv));
}

void ImageShape::AddRadial(VertexHelper& mesh, const ImageFill& fill) const {
    const Dial& dial = fill.method == FillMethod::Radial90    ? quarterDial
                       : fill.method == FillMethod::Radial180 ? halfDial
                                                              : fullDial;
    // The mask keeps the index from 0 to 3: 5 becomes 1, and -1 becomes 3.
    const Hub& hub = dial.hubs[fill.origin & 3];
    const float sweep = dial.fullSweep * fill.amount;
    const auto add = [&](Vector2 share) {
        mesh.AddVert(Vector3::FromXY(PointIn(area, share)), color, PointIn(outerUV, share));
    };
    const auto addOnEdge = [&](float turn) {
        // A counterclockwise fill begins where the clockwise one would end, and turns back towards
        // the start angle.
        add(EdgePoint(hub.center, hub.startAngle - (fill.isClockwise ? turn : dial.fullSweep - turn)));
    };

    // The mesh may already hold vertices, so the hub's index is taken from the current count.
    const int center = mesh.currentVertCount();
    add(hub.center);
    addOnEdge(0);
    // The edge is straight between multiples of 45 degrees.
    for (float turn = 0; turn < sweep; turn += 45) {
        // Stops at each multiple of 45, where the corners lie, and at the end of the sweep. A
        // quarter dial filled to 0.75 sweeps 67.5 degrees: edge points at 0, 45 and 67.5 make two
        // triangles.
        addOnEdge(Mathf::Min(turn + 45, sweep));
        mesh.AddTriangle(center, mesh.currentVertCount() - 2, mesh.currentVertCount() - 1);
    }
}

}
