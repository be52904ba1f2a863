#include "platform/engine/render/box_maths.h"

#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <tuple>

namespace qx::Engine {

namespace {

float Side(Vector4 half, Vector3 point) {
    return half.x * point.x + half.y * point.y + half.z * point.z + half.w;
}

/// Corner `bits` lies on the greater side of axis a where bit a is set.
Vector3 Corner(const Bounds& box, int bits) {
    return {bits & 1 ? box.max().x : box.min().x, bits & 2 ? box.max().y : box.min().y,
            bits & 4 ? box.max().z : box.min().z};
}

/// Cuts the rectangle between the two points to the view; none when it lies outside.
std::optional<Rect> InView(Vector2 least, Vector2 greatest) {
    if (!(least.x <= greatest.x && least.y <= greatest.y) || greatest.x < -1 || greatest.y < -1 || least.x > 1 ||
        least.y > 1)
        return std::nullopt;
    least = {std::clamp(least.x, -1.0f, 1.0f), std::clamp(least.y, -1.0f, 1.0f)};
    greatest = {std::clamp(greatest.x, -1.0f, 1.0f), std::clamp(greatest.y, -1.0f, 1.0f)};
    return Rect(least, greatest - least);
}

/// Where the view shows the box, from its corners; none when one of them lies behind the camera.
std::optional<std::pair<Vector2, Vector2>> SeenCorners(const Bounds& box, const Matrix4x4& viewProjection) {
    Vector2 least(INFINITY, INFINITY);
    Vector2 greatest(-INFINITY, -INFINITY);
    for (int bits = 0; bits < 8; ++bits) {
        const Vector3 corner = Corner(box, bits);
        const Vector4 clip = viewProjection * Vector4(corner.x, corner.y, corner.z, 1);
        if (!(clip.w > 1e-3f))
            return std::nullopt;
        const Vector2 seen(clip.x / clip.w, clip.y / clip.w);
        least = {std::min(least.x, seen.x), std::min(least.y, seen.y)};
        greatest = {std::max(greatest.x, seen.x), std::max(greatest.y, seen.y)};
    }
    return std::pair(least, greatest);
}

/// The inner side of the plane through `point` whose outward normal is `outward`.
Vector4 Behind(Vector3 outward, Vector3 point) {
    return {-outward.x, -outward.y, -outward.z, Vector3::Dot(outward, point)};
}

/// Row `row` of the matrix, as a linear function of homogeneous points.
Vector4 Row(const Matrix4x4& matrix, int row) {
    const auto& e = matrix.elements;
    return {e[row], e[4 + row], e[8 + row], e[12 + row]};
}

Vector3 Axis(int axis) {
    return {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
}

float Along(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

float& Place(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

/// How far outside a half-space of unit normal a point may lie and still count as inside, so that rounding never
/// cuts away a face that lies on a plane of the other solid.
constexpr float Tolerance = 1e-4f;

/// Keeps the part of the convex polygon on the inner side of a half-space of unit normal. `sides` and `scratch` only
/// lend their memory.
void Clip(std::vector<Vector3>& polygon, Vector4 half, std::vector<float>& sides, std::vector<Vector3>& scratch) {
    sides.resize(polygon.size());
    size_t inside = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        sides[i] = Side(half, polygon[i]) + Tolerance;
        inside += sides[i] >= 0;
    }
    // Most half-spaces hold all of a face or none of it.
    if (inside == polygon.size())
        return;
    if (inside == 0) {
        polygon.clear();
        return;
    }
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const size_t next = i + 1 == polygon.size() ? 0 : i + 1;
        const Vector3 a = polygon[i];
        const Vector3 b = polygon[next];
        const float sideA = sides[i];
        const float sideB = sides[next];
        if (sideA >= 0)
            scratch.push_back(a);
        if ((sideA >= 0) != (sideB >= 0))
            scratch.push_back(a + (b - a) * (sideA / (sideA - sideB)));
    }
    polygon.swap(scratch);
}

/// The same half-space, with a normal of length 1; none for one without a normal.
std::optional<Vector4> Normalised(Vector4 half) {
    const float length = Vector3(half.x, half.y, half.z).magnitude();
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    return Vector4(half.x / length, half.y / length, half.z / length, half.w / length);
}

/// A square on the plane of `half`, of unit normal, about the point of the plane nearest to `centre`, `reach` from it
/// to each side; into `square`, whose memory is kept.
void SquareOn(Vector4 half, Vector3 centre, float reach, std::vector<Vector3>& square) {
    const Vector3 unit(half.x, half.y, half.z);
    const Vector3 on = centre - unit * Side(half, centre);
    const Vector3 across = Vector3::Cross(unit, std::abs(unit.x) < 0.9f ? Axis(0) : Axis(1)).normalized() * reach;
    const Vector3 up = Vector3::Cross(unit, across);
    square.assign({on - across - up, on + across - up, on + across + up, on - across + up});
}

/// The least and most of each coordinate of the points taken in.
struct Extent {
    Vector3 least = Vector3::one() * INFINITY;
    Vector3 most = Vector3::one() * -INFINITY;

    void Take(Vector3 point) {
        least = {std::min(least.x, point.x), std::min(least.y, point.y), std::min(least.z, point.z)};
        most = {std::max(most.x, point.x), std::max(most.y, point.y), std::max(most.z, point.z)};
    }
    void Take(const Extent& other) {
        Take(other.least);
        Take(other.most);
    }
    /// The space that the box holds; 0 for none.
    float Volume() const {
        if (!(least.x <= most.x))
            return 0;
        const Vector3 size = most - least;
        return size.x * size.y * size.z;
    }
    /// Half of the box's surface; 0 for none.
    float Surface() const {
        if (!(least.x <= most.x))
            return 0;
        const Vector3 size = most - least;
        return size.x * size.y + size.y * size.z + size.z * size.x;
    }
    /// What a box costs as a group's: the space that it holds, where a shadow is looked for in vain, and its surface
    /// to a small `depth`, which tells flat boxes apart.
    float Cost(float depth) const { return Volume() + Surface() * depth; }
};

/// Whether the box holds no point: where one of its least coordinates lies above its most.
bool IsEmpty(const Extent& box) {
    return box.least.x > box.most.x || box.least.y > box.most.y || box.least.z > box.most.z;
}

/// A box around every point of `box`, grown by `slack`, that lies within `slack` of the inner side of each of
/// `halves`, of unit normal: each half-space in turn narrows each coordinate to what it leaves of it, given the others'
/// range. Each cut of a plane by the half-spaces keeps its points within less than `slack` of all of them, so where the
/// box comes out empty no cut keeps a point. Narrowing along an axis that a plane barely leans on would only round.
Extent Narrowed(const Bounds& box, std::span<const Vector4> halves, float slack) {
    Extent narrowed;
    narrowed.Take(box.min() - Vector3::one() * slack);
    narrowed.Take(box.max() + Vector3::one() * slack);
    // A second round takes up what the first narrowed later.
    for (int round = 0; round < 2 && !IsEmpty(narrowed); ++round)
        for (const Vector4 half : halves) {
            const Vector3 normal(half.x, half.y, half.z);
            // The most that each term of the normal's product reaches over the box.
            const auto most = [&](int axis) {
                const float along = Along(normal, axis);
                return std::max(along * Along(narrowed.least, axis), along * Along(narrowed.most, axis));
            };
            const std::array<float, 3> reach{most(0), most(1), most(2)};
            for (int axis = 0; axis < 3; ++axis) {
                const float along = Along(normal, axis);
                if (!(std::abs(along) > 0.05f))
                    continue;
                const float others = reach[0] + reach[1] + reach[2] - reach[static_cast<size_t>(axis)];
                const float bound = -(half.w + slack + others) / along;
                if (along > 0)
                    Place(narrowed.least, axis) = std::max(Along(narrowed.least, axis), bound);
                else
                    Place(narrowed.most, axis) = std::min(Along(narrowed.most, axis), bound);
            }
        }
    // A margin for the rounding of the narrowing itself.
    narrowed.least = narrowed.least - Vector3::one() * slack;
    narrowed.most = narrowed.most + Vector3::one() * slack;
    return narrowed;
}

/// Where a group of pieces is best cut in two: along which axis, after how many of them in their order along it, and
/// the costs of the two boxes together; none of them for a group that cannot be cut.
struct Cut {
    int axis = 0;
    size_t at = 0;
    float costs = INFINITY;
};

/// A group of pieces: a run of the pieces' order, with its box and its best cut.
struct Group {
    size_t from = 0;
    size_t to = 0;
    Extent box;
    Cut cut;
};

class Grouping {
public:
    Grouping(std::span<const Extent> pieces, std::span<const Vector3> centres, float depth)
        : pieces(pieces), centres(centres), depth(depth), order(pieces.size()), after(pieces.size()) {
        std::iota(order.begin(), order.end(), uint32_t(0));
    }

    Group Whole() { return Made(0, order.size()); }

    /// Cuts it where its cut says, into the two groups that it gives.
    std::pair<Group, Group> Cutting(const Group& group) {
        SortAlong(group, group.cut.axis);
        return {Made(group.from, group.from + group.cut.at), Made(group.from + group.cut.at, group.to)};
    }

private:
    /// Along an axis by the pieces' centres; along ByLongestSide, by the axis along which each piece is longest.
    void SortAlong(const Group& group, int axis) {
        const auto along = [&](uint32_t piece) {
            const Vector3 centre = centres[piece];
            return axis == 0 ? centre.x : axis == 1 ? centre.y : centre.z;
        };
        const auto first = order.begin() + static_cast<std::ptrdiff_t>(group.from);
        const auto last = order.begin() + static_cast<std::ptrdiff_t>(group.to);
        if (axis == ByLongestSide) {
            std::sort(first, last, [&](uint32_t a, uint32_t b) {
                const int sideOfA = LongestSide(pieces[a]);
                const int sideOfB = LongestSide(pieces[b]);
                return sideOfA < sideOfB || (sideOfA == sideOfB && a < b);
            });
            return;
        }
        std::sort(first, last,
                  [&](uint32_t a, uint32_t b) { return along(a) < along(b) || (along(a) == along(b) && a < b); });
    }

    /// The cut of least cost along any axis, even where it spares nothing: a ring of pieces spares nothing when it is
    /// cut in two, and much when it is cut in four. Where no cut spares anything, the pieces that run along one axis
    /// are cut from those that run along another: the sides of a ring of long pieces, as the steps of stands that
    /// close into a bowl, each run the whole length of their side, so that every cut across an axis leaves a box as
    /// large as the ring's on both sides of it and only peels single pieces off, while the sides once apart are cut
    /// from each other at a gain.
    Group Made(size_t from, size_t to) {
        Group group{from, to, {}, {}};
        for (size_t i = from; i < to; ++i)
            group.box.Take(pieces[order[i]]);
        for (int axis = 0; axis < 3 && to - from >= 2; ++axis) {
            SortAlong(group, axis);
            Extent behind;
            for (size_t i = to; i-- > from;) {
                behind.Take(pieces[order[i]]);
                after[i] = behind;
            }
            Extent before;
            for (size_t i = from; i + 1 < to; ++i) {
                before.Take(pieces[order[i]]);
                const float costs = before.Cost(depth) + after[i + 1].Cost(depth);
                if (costs < group.cut.costs)
                    group.cut = {axis, i + 1 - from, costs};
            }
        }
        if (to - from >= 2 && !(group.cut.costs < group.box.Cost(depth))) {
            SortAlong(group, ByLongestSide);
            const int side = LongestSide(pieces[order[from]]);
            for (size_t i = from + 1; i < to; ++i)
                if (LongestSide(pieces[order[i]]) != side) {
                    Extent before;
                    Extent behind;
                    for (size_t j = from; j < to; ++j)
                        (j < i ? before : behind).Take(pieces[order[j]]);
                    group.cut = {ByLongestSide, i - from, before.Cost(depth) + behind.Cost(depth)};
                    break;
                }
        }
        return group;
    }

    /// The axis along which a box is longest, the first of equal ones.
    static int LongestSide(const Extent& box) {
        const Vector3 size = box.most - box.least;
        return size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    }

    /// What SortAlong takes for the axis along which each piece is longest.
    static constexpr int ByLongestSide = 3;

    std::span<const Extent> pieces;
    std::span<const Vector3> centres;
    float depth;
    std::vector<uint32_t> order;
    /// Scratch: the box of the pieces from each place of the order to the end of a group.
    std::vector<Extent> after;
};

/// How much more the box around both costs than the two.
float Growth(const Extent& a, const Extent& b, float depth) {
    Extent both = a;
    both.Take(b);
    return both.Cost(depth) - a.Cost(depth) - b.Cost(depth);
}

/// The sides of the box, longest first.
std::array<float, 3> Sides(const Extent& box) {
    const Vector3 size = box.most - box.least;
    std::array<float, 3> sides{size.x, size.y, size.z};
    std::ranges::sort(sides, std::greater());
    return sides;
}

/// How many groups of pieces are joined pair by pair, at most.
constexpr size_t MostJoined = 64;

/// More triangles than this in a mesh of few pieces, and its pieces are grouped whole.
constexpr size_t MostTrianglesGroupedOneByOne = 4096;

/// A box whose longest side is more than this many times its next is cut across that side: seen along it at a slant,
/// as a board along a touchline is, its halves cover far less of the picture.
constexpr float MostStretch = 4;

/// Boxes and what they hold and cover together.
struct Groups {
    std::vector<Extent> boxes;
    float volume = 0;
    float surface = 0;
};

/// At most `most` boxes around groups of the pieces, as BoxesOfGroups makes them.
Groups Grouped(std::span<const Extent> pieces, size_t most, float depth) {
    std::vector<Vector3> centres;
    centres.reserve(pieces.size());
    for (const Extent& piece : pieces)
        centres.push_back((piece.least + piece.most) / 2);
    // Many pieces are cut into groups, the costliest group first, before the nearest are joined.
    Grouping grouping(pieces, centres, depth);
    std::vector<Group> groups{grouping.Whole()};
    while (groups.size() < std::max(most, MostJoined)) {
        const auto largest = std::ranges::max_element(groups, {}, [&](const Group& group) {
            return std::isfinite(group.cut.costs) ? group.box.Cost(depth) : -1.0f;
        });
        if (!std::isfinite(largest->cut.costs))
            break;
        auto [first, second] = grouping.Cutting(*largest);
        *largest = first;
        groups.push_back(second);
    }
    std::vector<Extent> boxes;
    boxes.reserve(groups.size());
    for (const Group& group : groups)
        boxes.push_back(group.box);
    while (boxes.size() > 1) {
        std::pair<size_t, size_t> cheapest{0, 1};
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (Growth(boxes[i], boxes[j], depth) < Growth(boxes[cheapest.first], boxes[cheapest.second], depth))
                    cheapest = {i, j};
        const auto [i, j] = cheapest;
        const float allowed = (boxes[i].Cost(depth) + boxes[j].Cost(depth)) * 1e-3f;
        if (boxes.size() <= most && Growth(boxes[i], boxes[j], depth) > allowed)
            break;
        boxes[i].Take(boxes[j]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
    }
    // Long boxes are halved across their length while there is room.
    while (boxes.size() < most) {
        const auto stretch = [](const Extent& box) {
            const std::array<float, 3> sides = Sides(box);
            return sides[0] > MostStretch * sides[1] ? sides[0] / std::max(sides[1], sides[0] * 1e-3f) : 0.0f;
        };
        const auto longest = std::ranges::max_element(boxes, {}, stretch);
        if (stretch(*longest) == 0)
            break;
        const Vector3 size = longest->most - longest->least;
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        const float middle = Along((longest->least + longest->most) / 2, axis);
        Extent upper = *longest;
        Place(upper.least, axis) = middle;
        Place(longest->most, axis) = middle;
        boxes.push_back(upper);
    }
    Groups grouped{std::move(boxes)};
    for (const Extent& box : grouped.boxes) {
        grouped.volume += box.Volume();
        grouped.surface += box.Surface();
    }
    return grouped;
}

}

ConvexSolid ShadowVolume(const Bounds& casters, Vector3 direction) {
    ConvexSolid solid;
    const Vector3 least = casters.min();
    const Vector3 most = casters.max();
    // The faces that the light meets bound the volume; those that it leaves are drawn out along it.
    for (int axis = 0; axis < 3; ++axis) {
        const float toward = Along(direction, axis);
        if (toward >= 0)
            solid.push_back(Behind(-Axis(axis), least));
        if (toward <= 0)
            solid.push_back(Behind(Axis(axis), most));
    }
    // Each edge between a face that the light meets and one that it leaves draws out a side of the volume.
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        for (const float signA : {-1.0f, 1.0f})
            for (const float signB : {-1.0f, 1.0f}) {
                const float meetsA = signA * Along(direction, a);
                const float meetsB = signB * Along(direction, b);
                if (!((meetsA < 0 && meetsB > 0) || (meetsA > 0 && meetsB < 0)))
                    continue;
                Vector3 corner = casters.center + Axis(a) * (signA * Along(casters.extents, a)) +
                                 Axis(b) * (signB * Along(casters.extents, b));
                Vector3 outward = Vector3::Cross(Axis(axis), direction);
                if (Vector3::Dot(outward, corner - casters.center) < 0)
                    outward = -outward;
                solid.push_back(Behind(outward, corner));
            }
    }
    return solid;
}

std::vector<Bounds> BoxesOfGroups(std::span<const Vector3> points, std::span<const uint32_t> indices, size_t most) {
    if (indices.empty() || most == 0)
        return {};
    for (const uint32_t index : indices)
        if (index >= points.size() || !std::isfinite(points[index].x + points[index].y + points[index].z))
            return {};
    // Triangles that meet at a point, whichever vertices name it, belong to one piece.
    std::vector<uint32_t> byPlace(points.size());
    std::iota(byPlace.begin(), byPlace.end(), uint32_t(0));
    const auto key = [&](uint32_t index) { return std::tuple(points[index].x, points[index].y, points[index].z); };
    std::ranges::sort(byPlace, [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
    std::vector<uint32_t> place(points.size());
    for (size_t i = 0; i < byPlace.size(); ++i)
        place[byPlace[i]] = i > 0 && key(byPlace[i]) == key(byPlace[i - 1]) ? place[byPlace[i - 1]] : byPlace[i];
    std::vector<uint32_t> joined(points.size());
    std::iota(joined.begin(), joined.end(), uint32_t(0));
    const auto root = [&](uint32_t at) {
        while (joined[at] != at)
            at = joined[at] = joined[joined[at]];
        return at;
    };
    for (size_t first = 0; first + 3 <= indices.size(); first += 3)
        for (size_t corner = first + 1; corner < first + 3; ++corner)
            joined[root(place[indices[corner]])] = root(place[indices[first]]);
    std::vector<int> pieceOf(points.size(), -1);
    std::vector<Extent> pieces;
    for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
        int& piece = pieceOf[root(place[indices[first]])];
        if (piece < 0) {
            piece = static_cast<int>(pieces.size());
            pieces.emplace_back();
        }
        for (size_t corner = first; corner < first + 3; ++corner)
            pieces[piece].Take(points[indices[corner]]);
    }
    // Surfaces count for a hundredth of the mesh's size, so that of two flat boxes the smaller costs less.
    Extent whole;
    for (const Extent& piece : pieces)
        whole.Take(piece);
    const float depth = Sides(whole)[0] * 1e-2f;
    Groups grouped = Grouped(pieces, most, depth);
    // Fewer pieces than boxes, as stands of steps that all meet at their edges, leave room for boxes that follow the
    // surfaces closer than a piece's box can: the box of a flight of steps holds the air above all of them. Their
    // triangles are then grouped one by one as well, up to so many that grouping them stays quick, and those boxes
    // are kept where they hold a tenth less space and cover at most half as much surface again: flat faces of solids
    // far apart join into a flat box that holds nothing and yet lies over all between them.
    if (pieces.size() < most && indices.size() / 3 <= MostTrianglesGroupedOneByOne) {
        std::vector<Extent> triangles;
        for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
            Extent& triangle = triangles.emplace_back();
            for (size_t corner = first; corner < first + 3; ++corner)
                triangle.Take(points[indices[corner]]);
        }
        Groups byTriangles = Grouped(triangles, most, depth);
        if (byTriangles.volume < grouped.volume * 0.9f && byTriangles.surface <= grouped.surface * 1.5f)
            grouped = std::move(byTriangles);
    }
    std::vector<Bounds> result;
    result.reserve(grouped.boxes.size());
    for (const Extent& box : grouped.boxes)
        result.emplace_back((box.least + box.most) / 2, box.most - box.least);
    return result;
}

bool Holds(std::span<const Vector4> solid, const Bounds& box) {
    for (int bits = 0; bits < 8; ++bits)
        for (const Vector4 half : solid)
            if (Side(half, Corner(box, bits)) < 0)
                return false;
    return true;
}

bool Misses(std::span<const Vector4> solid, const Bounds& box) {
    return std::ranges::any_of(solid, [&](Vector4 half) {
        for (int bits = 0; bits < 8; ++bits)
            if (Side(half, Corner(box, bits)) >= 0)
                return false;
        return true;
    });
}

bool OutsideView(const Bounds& box, const Matrix4x4& viewProjection) {
    const Vector3 least = box.min();
    const Vector3 most = box.max();
    if (!std::isfinite(least.x + least.y + least.z + most.x + most.y + most.z))
        return false;
    // What the device keeps lies within -w to w on each of x, y and z of its clip space.
    const Vector4 w = Row(viewProjection, 3);
    std::array<Vector4, 6> view;
    for (int row = 0; row < 3; ++row) {
        const Vector4 along = Row(viewProjection, row);
        view[row * 2] = {w.x + along.x, w.y + along.y, w.z + along.z, w.w + along.w};
        view[row * 2 + 1] = {w.x - along.x, w.y - along.y, w.z - along.z, w.w - along.w};
    }
    return Misses(view, box);
}

std::optional<Rect> SeenExtent(const Bounds& box, std::span<const Vector4> solid, const Matrix4x4& viewProjection) {
    // A box wholly before the camera is seen within its corners.
    if (solid.empty())
        if (const auto corners = SeenCorners(box, viewProjection))
            return InView(corners->first, corners->second);
    // Each corner of the part that is seen lies on three of the planes that bound it, so the planes, each cut by all
    // the other half-spaces, hold all its corners. The box holds that part, so a square on a plane as wide as the box
    // holds the plane's share of it.
    // Asked for each draw and each caster whose shadow may fall on it: the lists keep their memory between calls.
    thread_local std::vector<Vector4> given;
    thread_local std::vector<Vector4> halves;
    thread_local std::vector<Vector3> face;
    thread_local std::vector<Vector3> scratch;
    thread_local std::vector<float> sides;
    given.assign(solid.begin(), solid.end());
    for (int axis = 0; axis < 3; ++axis) {
        given.push_back(Behind(-Axis(axis), box.min()));
        given.push_back(Behind(Axis(axis), box.max()));
    }
    const Vector4 w = Row(viewProjection, 3);
    // Before the camera, and inside the four sides of the view.
    given.push_back({w.x, w.y, w.z, w.w - 1e-3f});
    for (const int row : {0, 1}) {
        const Vector4 along = Row(viewProjection, row);
        given.push_back({w.x + along.x, w.y + along.y, w.z + along.z, w.w + along.w});
        given.push_back({w.x - along.x, w.y - along.y, w.z - along.z, w.w - along.w});
    }
    // A half-space that holds the whole box, with room to spare for rounding, cuts nothing from the part seen, and
    // its own plane meets none of it: leaving it out spares each other plane a clip, as most of the view's sides and
    // of a shadow's hold a box that its shadow reaches.
    const float room = 1e-3f + 1e-5f * (box.center.magnitude() + box.extents.magnitude());
    halves.clear();
    for (const Vector4 half : given)
        if (const std::optional<Vector4> unit = Normalised(half)) {
            const float nearest = Side(*unit, box.center) - std::abs(unit->x) * box.extents.x -
                                  std::abs(unit->y) * box.extents.y - std::abs(unit->z) * box.extents.z;
            if (!(nearest > room))
                halves.push_back(*unit);
        }
    // Most boxes that a shadow's volume reaches lie where the view shows none of that part: the box around it,
    // narrowed by each half-space, then holds nothing, and no plane need be cut.
    if (IsEmpty(Narrowed(box, halves, room)))
        return std::nullopt;
    const float reach = box.extents.magnitude() * 2 + 1;
    Vector2 least(INFINITY, INFINITY);
    Vector2 greatest(-INFINITY, -INFINITY);
    for (size_t plane = 0; plane < halves.size(); ++plane) {
        SquareOn(halves[plane], box.center, reach, face);
        // Its own plane, which rounding could cut it by, is skipped.
        for (size_t other = 0; other < halves.size() && !face.empty(); ++other)
            if (other != plane)
                Clip(face, halves[other], sides, scratch);
        for (const Vector3 point : face) {
            const Vector4 clip = viewProjection * Vector4(point.x, point.y, point.z, 1);
            const Vector2 seen(clip.x / clip.w, clip.y / clip.w);
            least = {std::min(least.x, seen.x), std::min(least.y, seen.y)};
            greatest = {std::max(greatest.x, seen.x), std::max(greatest.y, seen.y)};
        }
    }
    return InView(least, greatest);
}

}
