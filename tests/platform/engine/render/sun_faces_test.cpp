#include "platform/engine/render/device/sun_faces.h"

#include "support/testing.h"

namespace qx::Engine {
namespace {

/// Faces of their own corners each, as a mesh of flat faces keeps them.
struct Faces {
    std::vector<Vector3> points;
    std::vector<Vector3> normals;
    std::vector<uint32_t> indices;

    /// Two triangles; returns the number of the first.
    size_t Quad(std::array<Vector3, 4> corners, Vector3 normal) {
        const auto first = static_cast<uint32_t>(points.size());
        for (const Vector3 corner : corners) {
            points.push_back(corner);
            normals.push_back(normal);
        }
        for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + corner);
        return indices.size() / 3 - 2;
    }

    std::vector<SunFace> Toward(Vector3 toLight, float margin = 0.1f) const {
        return FacesToTheSun(points, normals, indices, indices, toLight.normalized(), margin);
    }
};

/// Five steps of a riser and a tread rising toward +z, from the ground up to a wall at the back; by step, the first
/// triangle of each riser and tread, then the wall's.
struct Flight {
    Faces faces;
    std::vector<size_t> risers;
    std::vector<size_t> treads;
    size_t wall = 0;

    Flight() {
        for (int step = 0; step < 5; ++step) {
            const float z = step * 2.0f;
            const float low = step * 1.0f;
            const float high = low + 1;
            risers.push_back(faces.Quad({{{-5, low, z}, {-5, high, z}, {5, high, z}, {5, low, z}}}, {0, 0, -1}));
            treads.push_back(
                faces.Quad({{{-5, high, z}, {-5, high, z + 2}, {5, high, z + 2}, {5, high, z}}}, {0, 1, 0}));
        }
        wall = faces.Quad({{{5, 0, 10}, {5, 5, 10}, {-5, 5, 10}, {-5, 0, 10}}}, {0, 0, 1});
    }
};

TEST(FacesToTheSun, AFlightRisingFromTheSunShadowsNoneOfItsOwnFacesAndOneRisingTowardItShadowsItsTreads) {
    const Flight flight;
    const std::vector<SunFace> away = flight.faces.Toward({0.3f, 0.77f, -0.56f});
    ASSERT_EQ(away.size(), flight.faces.indices.size() / 3);
    for (int step = 0; step < 5; ++step)
        for (const size_t face : {flight.risers[step], flight.treads[step]}) {
            EXPECT_EQ(away[face], SunFace::Open) << "step " << step;
            EXPECT_EQ(away[face + 1], SunFace::Open) << "step " << step;
        }
    EXPECT_EQ(away[flight.wall], SunFace::Away);

    const std::vector<SunFace> toward = flight.faces.Toward({-0.3f, 0.77f, 0.56f});
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(toward[flight.risers[step]], SunFace::Away) << "step " << step;
        // Each riser but the first shadows the tread below it; the top tread meets only the wall, which it touches.
        const SunFace tread = step < 4 ? SunFace::Shadowable : SunFace::Open;
        EXPECT_TRUE(toward[flight.treads[step]] == tread || toward[flight.treads[step] + 1] == tread)
            << "step " << step;
    }
    EXPECT_EQ(toward[flight.wall], SunFace::Open);

    // From straight above the risers are seen edge on, neither turned to the sun nor from it, and may darken the line
    // of texels along them.
    const std::vector<SunFace> above = flight.faces.Toward({0, 1, 0});
    EXPECT_EQ(above[flight.risers[0]], SunFace::Shadowable);
    EXPECT_EQ(above[flight.treads[4]], SunFace::Open) << "the top tread, over which no riser stands";
}

TEST(FacesToTheSun, AFaceIsShadowableWithinTheMarginAroundAPlateOverItAndOpenBeyond) {
    Faces faces;
    const size_t plate = faces.Quad({{{-1, 3, -1}, {-1, 3, 1}, {1, 3, 1}, {1, 3, -1}}}, {0, 1, 0});
    const size_t below = faces.Quad({{{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}}}, {0, 1, 0});
    // Beside the plate's shadow, 0.05 and 0.5 apart from it.
    const size_t near = faces.Quad({{{1.05f, 0, -2}, {1.05f, 0, 2}, {3, 0, 2}, {3, 0, -2}}}, {0, 1, 0});
    const size_t far = faces.Quad({{{-6.5f, 0, -2}, {-6.5f, 0, 2}, {-1.5f, 0, 2}, {-1.5f, 0, -2}}}, {0, 1, 0});
    const std::vector<SunFace> found = faces.Toward({0, 1, 0}, 0.1f);
    EXPECT_EQ(found[plate], SunFace::Open);
    EXPECT_TRUE(found[below] == SunFace::Shadowable && found[below + 1] == SunFace::Shadowable);
    EXPECT_TRUE(found[near] == SunFace::Shadowable || found[near + 1] == SunFace::Shadowable);
    EXPECT_TRUE(found[far] == SunFace::Open && found[far + 1] == SunFace::Open);
    // Under a lower sun the plate's shadow moves toward -x, from 4 to 6 away, onto the far face.
    const std::vector<SunFace> low = faces.Toward({1, 0.6f, 0}, 0.1f);
    EXPECT_TRUE(low[near] == SunFace::Open && low[near + 1] == SunFace::Open);
    EXPECT_TRUE(low[far] == SunFace::Shadowable || low[far + 1] == SunFace::Shadowable);
}

}
}
