#include "platform/engine/render/caster_shape.h"
#include "platform/engine/render/mesh.h"

#include "support/frames.h"
#include "support/testing.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace qx::Engine::Testing {
namespace {

/// A closed tube along y, each ring following the two bones nearest to it, with its ends capped.
struct Tube {
    std::vector<DrawVertex> vertices;
    std::vector<SkinVertex> skin;
    std::vector<uint32_t> indices;

    Tube(int rings, int sides, int bones, float radius, float height) {
        for (int ring = 0; ring < rings; ++ring) {
            const float along = static_cast<float>(ring) / static_cast<float>(rings - 1);
            const float bone = along * static_cast<float>(bones - 1);
            const int below = std::min(static_cast<int>(bone), bones - 2);
            for (int side = 0; side < sides; ++side) {
                const float angle =
                    static_cast<float>(side) * 2 * std::numbers::pi_v<float> / static_cast<float>(sides);
                vertices.push_back({.position = {radius * std::cos(angle), along * height, radius * std::sin(angle)}});
                const float upper = bone - static_cast<float>(below);
                skin.push_back({.bones = {static_cast<uint8_t>(below), static_cast<uint8_t>(below + 1), 0, 0},
                                .weights = {1 - upper, upper, 0, 0}});
            }
        }
        const auto size = static_cast<uint32_t>(sides);
        for (uint32_t ring = 0; ring + 1 < static_cast<uint32_t>(rings); ++ring)
            for (uint32_t side = 0; side < size; ++side) {
                const uint32_t a = ring * size + side;
                const uint32_t b = ring * size + (side + 1) % size;
                indices.insert(indices.end(), {a, a + size, b + size, a, b + size, b});
            }
        // Fans from the first side of each end.
        const uint32_t top = (static_cast<uint32_t>(rings) - 1) * size;
        for (uint32_t side = 1; side + 1 < size; ++side) {
            indices.insert(indices.end(), {0, side, side + 1});
            indices.insert(indices.end(), {top, top + side + 1, top + side});
        }
    }
};

/// The farthest that a point of `points` lies from the surface of a tube of that radius and height around y.
float FarthestFromTube(const std::vector<Vector3>& points, float radius, float height) {
    float farthest = 0;
    for (const Vector3 p : points) {
        const float fromSide = std::abs(std::hypot(p.x, p.z) - radius);
        const float fromEnds = std::min(std::abs(p.y), std::abs(p.y - height));
        farthest = std::max(farthest, std::min(fromSide, fromEnds));
    }
    return farthest;
}

std::vector<Vector3> TriangleMiddlesAndCorners(const CasterShape& shape) {
    std::vector<Vector3> points;
    for (size_t first = 0; first + 3 <= shape.indices.size(); first += 3) {
        const Vector3 a = shape.vertices[shape.indices[first]].position;
        const Vector3 b = shape.vertices[shape.indices[first + 1]].position;
        const Vector3 c = shape.vertices[shape.indices[first + 2]].position;
        points.insert(points.end(), {a, b, c, (a + b + c) / 3, (a + b) / 2, (b + c) / 2, (a + c) / 2});
    }
    return points;
}

/// A flat square of `cuts` by `cuts` cells from 0 to 1 on x and y, facing -z; rows at or above `bendRow` follow
/// bone 1, the others bone 0. Without bones when `bendRow` is 0.
struct Sheet {
    std::vector<DrawVertex> vertices;
    std::vector<SkinVertex> skin;
    std::vector<uint32_t> indices;

    Sheet(int cuts, int bendRow) {
        const auto n = static_cast<uint32_t>(cuts) + 1;
        for (uint32_t row = 0; row < n; ++row)
            for (uint32_t column = 0; column < n; ++column) {
                vertices.push_back({.position = {static_cast<float>(column) / static_cast<float>(cuts),
                                                 static_cast<float>(row) / static_cast<float>(cuts), 0}});
                if (bendRow > 0)
                    skin.push_back({.bones = {static_cast<uint8_t>(row >= static_cast<uint32_t>(bendRow)), 0, 0, 0},
                                    .weights = {1, 0, 0, 0}});
            }
        for (uint32_t row = 0; row + 1 < n; ++row)
            for (uint32_t column = 0; column + 1 < n; ++column) {
                const uint32_t a = row * n + column;
                indices.insert(indices.end(), {a, a + n, a + n + 1, a, a + n + 1, a + 1});
            }
    }

    /// The corners' places, as a mesh takes them.
    Array<Vector3> Positions() const {
        std::vector<Vector3> positions;
        positions.reserve(vertices.size());
        for (const DrawVertex& vertex : vertices)
            positions.push_back(vertex.position);
        return Array<Vector3>(positions);
    }
};

Vector3 Corner(const CasterShape& shape, size_t index) {
    return shape.vertices[shape.indices[index]].position;
}

Vector3 NormalOf(const CasterShape& shape, size_t first) {
    return Vector3::Cross(Corner(shape, first + 1) - Corner(shape, first),
                          Corner(shape, first + 2) - Corner(shape, first));
}

TEST(CasterShape, ATubeKeepsItsShapeAndFacingWithinTheToleranceWithFewerTriangles) {
    const Tube tube(41, 24, 16, 0.25f, 1.8f);
    // Its own flat sides lie inside the round tube by that much.
    const float ownError = FarthestFromTube(
        TriangleMiddlesAndCorners({.vertices = tube.vertices, .skin = tube.skin, .indices = tube.indices}), 0.25f,
        1.8f);
    for (const float tolerance : {0.018f, 0.036f}) {
        SCOPED_TRACE(tolerance);
        const CasterShape shape = SimplifiedCaster(tube.vertices, tube.skin, tube.indices, tolerance);
        EXPECT_LT(shape.indices.size() * 2, tube.indices.size());
        EXPECT_GT(shape.indices.size() * 8, tube.indices.size()) << "the bones keep rings along the tube";
        EXPECT_EQ(shape.skin.size(), shape.vertices.size());
        EXPECT_LE(FarthestFromTube(TriangleMiddlesAndCorners(shape), 0.25f, 1.8f), tolerance + ownError);
        // Each triangle of the side still faces outward, and each of the caps along the tube.
        for (size_t first = 0; first < shape.indices.size(); first += 3) {
            const Vector3 middle = (Corner(shape, first) + Corner(shape, first + 1) + Corner(shape, first + 2)) / 3;
            const Vector3 normal = NormalOf(shape, first);
            const bool isCap = std::abs(normal.y) > 0.9f * normal.magnitude();
            const float outward = isCap ? normal.y * (middle.y - 0.9f) : normal.x * middle.x + normal.z * middle.z;
            EXPECT_GT(outward, 0) << "triangle " << first / 3;
        }
    }
    const CasterShape exact = SimplifiedCaster(tube.vertices, tube.skin, tube.indices, 1e-6f);
    EXPECT_LT(exact.indices.size(), tube.indices.size()) << "the straight runs between rings go";
    EXPECT_LE(FarthestFromTube(TriangleMiddlesAndCorners(exact), 0.25f, 1.8f), ownError + 1e-5f)
        << "and nothing else moves";
}

TEST(CasterShape, AFlatSheetKeepsItsOutlineAndItsSeamBetweenBones) {
    const Sheet plain(8, 0);
    const CasterShape flat = SimplifiedCaster(plain.vertices, plain.skin, plain.indices, 0.001f);
    EXPECT_LT(flat.indices.size() * 3, plain.indices.size());
    float area = 0;
    for (size_t first = 0; first < flat.indices.size(); first += 3) {
        const Vector3 normal = NormalOf(flat, first);
        EXPECT_LT(normal.z, 0) << "faces -z as before";
        area += normal.magnitude() / 2;
    }
    EXPECT_NEAR(area, 1, 1e-4f) << "its edge stays where it was";

    // Its lower half follows one bone and its upper half another: no triangle may join the two but across the seam,
    // which would stretch it when the bones bend.
    const Sheet bent(8, 4);
    const CasterShape seamed = SimplifiedCaster(bent.vertices, bent.skin, bent.indices, 0.001f);
    EXPECT_LT(seamed.indices.size(), bent.indices.size());
    for (size_t first = 0; first < seamed.indices.size(); first += 3)
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t a = seamed.indices[first + k];
            const uint32_t b = seamed.indices[first + (k + 1) % 3];
            if (seamed.skin[a].bones[0] != seamed.skin[b].bones[0])
                EXPECT_NEAR(std::abs(seamed.vertices[a].position.y - seamed.vertices[b].position.y), 0.125f, 1e-4f);
        }
}

TEST(CasterShape, OddInputIsLeftOutOrKept) {
    Sheet sheet(2, 0);
    // A triangle that names a missing vertex, and one whose corners meet.
    sheet.indices.insert(sheet.indices.end(), {0, 1, 99, 0, 0, 1});
    const CasterShape shape = SimplifiedCaster(sheet.vertices, sheet.skin, sheet.indices, 0.001f);
    EXPECT_GE(shape.indices.size(), 6u);
    EXPECT_TRUE(std::ranges::all_of(shape.indices, [&](uint32_t index) { return index < shape.vertices.size(); }));
    EXPECT_TRUE(SimplifiedCaster({}, {}, {}, 1).indices.empty());
    // Bones for some of the vertices only are none at all.
    const std::vector<SkinVertex> few(2);
    EXPECT_TRUE(SimplifiedCaster(sheet.vertices, few, sheet.indices, 0.001f).skin.empty());
}

TEST(CasterShape, AMeshKeepsItsShapesUntilItChangesAndMakesNoneWhileItKeepsChanging) {
    const Sheet sheet(8, 0);
    const auto mesh = New<Mesh>();
    mesh->vertices(sheet.Positions());
    mesh->triangles(Array<int>(std::vector<int>(sheet.indices.begin(), sheet.indices.end())));

    EXPECT_EQ(mesh->SimplifiedCaster(0.01f, 1), nullptr) << "the pass that first sees it";
    EXPECT_EQ(mesh->SimplifiedCaster(0.01f, 1), nullptr);
    const CasterShape* made = mesh->SimplifiedCaster(0.01f, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_LT(made->indices.size() * 3, mesh->DrawIndices().size());
    EXPECT_EQ(mesh->SimplifiedCaster(0.0105f, 3), made) << "a tolerance of the same step";
    EXPECT_NE(mesh->SimplifiedCaster(0.02f, 3), made) << "and of another";
    for (const float none : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(mesh->SimplifiedCaster(none, 3), nullptr) << none;

    mesh->vertices(sheet.Positions());
    EXPECT_EQ(mesh->SimplifiedCaster(0.01f, 4), nullptr) << "changed since the pass before";
    EXPECT_NE(mesh->SimplifiedCaster(0.01f, 5), nullptr);

    // Two triangles spare nothing.
    mesh->vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->triangles({0, 1, 2, 0, 2, 3});
    EXPECT_EQ(mesh->SimplifiedCaster(0.01f, 6), nullptr);
    EXPECT_EQ(mesh->SimplifiedCaster(0.01f, 7), nullptr);
    EngineObject::DestroyImmediate(mesh);
}

// Merged points gather the planes and the vertices of all that was merged into them, so the work grows faster than the
// mesh: one of 80,000 triangles took 73 s at its first shadow, and one of the largest that a model may have would not
// have ended. The shape stands as it is once a fixed amount of work is spent, and is still a sound shape.
TEST(CasterShape, ALargeMeshIsSimplifiedInBoundedTime) {
    const Tube tube(300, 100, 2, 1.0f, 10.0f);
    const auto start = std::chrono::steady_clock::now();
    const CasterShape shape = SimplifiedCaster(tube.vertices, {}, tube.indices, 1e30f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A sanitizer's build runs it about seven times slower, more on a loaded machine: the bound still catches the
    // way it took before, which would take four minutes there.
    EXPECT_LT(seconds, qx::Testing::slowFrames ? 120 : 20) << "about 3 s here, and 35 s before";
    EXPECT_LT(shape.indices.size(), tube.indices.size());
    EXPECT_TRUE(std::ranges::all_of(shape.indices, [&](uint32_t index) { return index < shape.vertices.size(); }));
}

TEST(CasterShape, ASurfaceKeepsItsVerticesWholeAndItsSeamsInPlace) {
    // A flat sheet whose coordinates follow its place, and jump by one across the seam at x = 0.5, where the right
    // half has vertices of its own; the left half is red and the right one blue.
    Sheet sheet(8, 0);
    const auto size = static_cast<uint32_t>(sheet.vertices.size());
    for (DrawVertex& vertex : sheet.vertices) {
        vertex.uv0 = {vertex.position.x, vertex.position.y};
        vertex.normal = {0, 0, -1};
        vertex.color = {255, 0, 0, 255};
    }
    for (uint32_t i = 0; i < size; ++i) {
        DrawVertex right = sheet.vertices[i];
        right.uv0.x += 1;
        right.color = {0, 0, 255, 255};
        sheet.vertices.push_back(right);
    }
    for (size_t first = 0; first < sheet.indices.size(); first += 3) {
        const uint32_t* corners = &sheet.indices[first];
        const bool isRight = std::ranges::all_of(
            std::span(corners, 3), [&](uint32_t index) { return sheet.vertices[index].position.x >= 0.5f; });
        for (size_t k = 0; k < 3 && isRight; ++k)
            sheet.indices[first + k] += size;
    }
    const CasterShape shape = SimplifiedSurface(sheet.vertices, sheet.skin, sheet.indices, 0.001f);
    EXPECT_LT(shape.indices.size() * 2, sheet.indices.size());
    for (const DrawVertex& vertex : shape.vertices) {
        const bool isRight = vertex.color.b == 255;
        EXPECT_EQ(vertex.uv0.x, vertex.position.x + (isRight ? 1.0f : 0.0f)) << "a vertex keeps its own coordinates";
        EXPECT_EQ(vertex.uv0.y, vertex.position.y);
        EXPECT_EQ(vertex.normal.z, -1);
    }
    std::vector<float> seamOfEach[2];
    for (size_t first = 0; first < shape.indices.size(); first += 3) {
        const bool isRight = shape.vertices[shape.indices[first]].color.b == 255;
        for (size_t k = 0; k < 3; ++k) {
            const DrawVertex& corner = shape.vertices[shape.indices[first + k]];
            EXPECT_EQ(corner.color.b == 255, isRight) << "no triangle spans the seam";
            EXPECT_TRUE(isRight ? corner.position.x >= 0.5f : corner.position.x <= 0.5f);
            if (corner.position.x == 0.5f)
                seamOfEach[isRight].push_back(corner.position.y);
        }
    }
    // Each side keeps every vertex of the seam, so that the halves still meet along it.
    for (std::vector<float>& seam : seamOfEach) {
        std::ranges::sort(seam);
        seam.erase(std::unique(seam.begin(), seam.end()), seam.end());
        EXPECT_EQ(seam.size(), 9u);
    }
    // The shadow's copy joins the two, which cast alike.
    const CasterShape cast = SimplifiedCaster(sheet.vertices, sheet.skin, sheet.indices, 0.001f);
    EXPECT_LT(cast.indices.size(), shape.indices.size());
}

TEST(CasterShape, AMeshKeepsTheShapesOfEachPartApart) {
    Sheet sheet(8, 0);
    const auto mesh = New<Mesh>();
    mesh->vertices(sheet.Positions());
    const size_t half = sheet.indices.size() / 2;
    mesh->subMeshCount(2);
    mesh->SetTriangles(Array<int>(std::vector<int>(sheet.indices.begin(), sheet.indices.begin() + half)), 0);
    mesh->SetTriangles(Array<int>(std::vector<int>(sheet.indices.begin() + half, sheet.indices.end())), 1);
    EXPECT_EQ(mesh->SimplifiedPart(0, 0.01f, 1), nullptr) << "the picture that first sees it";
    const CasterShape* lower = mesh->SimplifiedPart(0, 0.01f, 2);
    const CasterShape* upper = mesh->SimplifiedPart(1, 0.01f, 2);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    for (const auto& [shape, part] : {std::pair{lower, 0}, std::pair{upper, 1}}) {
        EXPECT_LT(shape->indices.size() * 2, mesh->DrawIndices(part).size());
        const float middle = part == 0 ? 0.25f : 0.75f;
        for (const DrawVertex& vertex : shape->vertices)
            EXPECT_LE(std::abs(vertex.position.y - middle), 0.25f + 1e-6f) << "part " << part;
    }
    EXPECT_EQ(mesh->SimplifiedPart(0, 0.0105f, 3), lower);
    EXPECT_EQ(mesh->SimplifiedPart(2, 0.01f, 3), nullptr) << "a part that is not there";
    EXPECT_EQ(mesh->SimplifiedCaster(0.01f, 3), nullptr) << "the shadow's shapes are kept apart";
    EngineObject::DestroyImmediate(mesh);
}

}
}
