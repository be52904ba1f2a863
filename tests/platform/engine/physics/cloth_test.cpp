/*
 * Simulates a square net of cloth and compares its vertices with the rest shape it was built from.
 * One helper builds the mesh, another the coefficients that pin or free each vertex, and a third
 * puts both on an object with a renderer. The tests then push the net with accelerations or a
 * sphere, run frames and look at single vertices by column and row. Mesh and coefficients must
 * list the vertices in the same order, row by row, or the wrong ones would be pinned.
 */
#include "physics_fixture.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/physics/cloth.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "support/frames.h"

namespace qx::Engine {
namespace {

using namespace Testing;
/// Cloth moves on scaled time, so these run at the normal pace whatever came before.
class Cloths : public EmptyScene {
protected:
    void SetUp() override {
        // The time scale is shared by the whole process, so it is kept here and put back after the
        // scene has been emptied.
        scale = Time::timeScale();
        Time::timeScale(1);
    }
    void TearDown() override {
        EmptyScene::TearDown();
        Time::timeScale(scale);
    }

    float scale = 1;
};

// 11 vertices on a side leave 10 gaps of 0.2, which makes the 2 metres, and column 5 and row 5 lie
// exactly on the transform.
constexpr int Side = 11;
constexpr int Middle = Side / 2;
constexpr float Spacing = 0.2f;

int At(int column, int row) {
    // For example, column 3 of the top row is 10 * 11 + 3 = 113, and the centre is 5 * 11 + 5 =
    // 60.
    return row * Side + column;
}

/// A square net of 2 by 2 metres in x and y, centred on its transform, facing -z.
Ref<Mesh> Net() {
    std::vector<Vector3> points;
    for (int row = 0; row < Side; ++row)
        for (int column = 0; column < Side; ++column)
            points.emplace_back(static_cast<float>(column - Middle) * Spacing,
                                static_cast<float>(row - Middle) * Spacing, 0);
    std::vector<int> corners;
    // Each of the 10 by 10 squares becomes two triangles, both clockwise seen from -z. The loops
    // stop one short of the last row and column because each square reaches to the next.
    for (int row = 0; row + 1 < Side; ++row)
        for (int column = 0; column + 1 < Side; ++column)
            corners.insert(corners.end(), {At(column, row), At(column, row + 1), At(column + 1, row + 1),
                                           At(column, row), At(column + 1, row + 1), At(column + 1, row)});
    const auto mesh = New<Mesh>();
    mesh->vertices(Array<Vector3>(points));
    mesh->triangles(Array<int>(corners));
    return mesh;
}

/// 0 for the vertices that `isPinned` picks, and free ones otherwise.
Array<float> Pinned(const std::function<bool(int column, int row)>& isPinned) {
    std::vector<float> coefficients;
    for (int row = 0; row < Side; ++row)
        for (int column = 0; column < Side; ++column)
            coefficients.push_back(isPinned(column, row) ? 0 : Mathf::Infinity);
    return Array<float>(coefficients);
}

bool IsBorder(int column, int row) {
    return column == 0 || row == 0 || column == Side - 1 || row == Side - 1;
}

Ref<Cloth> MakeNet(std::string name, Vector3 position, const Array<float>& coefficients) {
    const auto object = New<SceneObject>(std::move(name));
    object->transform()->position(position);
    // The mesh and its renderer are there before the cloth is added to the object.
    object->AddComponent<MeshFilter>()->sharedMesh = Net();
    object->AddComponent<MeshRenderer>();
    const Ref<Cloth> cloth = object->AddComponent<Cloth>();
    // Without gravity the net moves only by what a test applies, so a vertex out of place can be
    // traced to that.
    cloth->useGravity = false;
    cloth->coefficients = coefficients;
    return cloth;
}

float Farthest(const Array<Vector3>& a, const Array<Vector3>& b) {
    float farthest = 0;
    // The second array needs at least as many vertices as the first. A distance that is not a
    // number leaves the maximum as it was, so finite values have to be checked on their own.
    for (int i = 0; i < a.Count(); ++i)
        farthest = std::max(farthest, Vector3::Distance(a[i], b[i]));
    return farthest;
}

TEST_F(Cloths, APinnedEdgeStaysAndTheRestSwingsOnlyWhileOn) {
    // The net stands away from the origin, yet its vertices are compared with an unmoved mesh:
    // they are given in the space of the transform.
    const Ref<Cloth> cloth = MakeNet("Net", {1, 2, 3}, Pinned([](int, int row) { return row == Side - 1; }));
    const Ref<MeshFilter> filter = cloth->GetComponent<MeshFilter>();
    const Ref<Mesh> rest = Net();
    cloth->randomAcceleration = {50, 50, 50};
    RunFrames(10);
    // While the cloth is on, the filter holds the mesh that the cloth writes to. It is kept here
    // to be compared with what the filter holds once the cloth is off.
    const Ref<Mesh> drawn = filter->sharedMesh;
    const Array<Vector3> moved = cloth->vertices();
    EXPECT_EQ(filter->sharedMesh->vertices().Count(), Side * Side);
    EXPECT_LT(Vector3::Distance(moved[At(3, Side - 1)], rest->vertices()[At(3, Side - 1)]), 1e-4f);
    EXPECT_GT(Vector3::Distance(moved[At(5, 0)], rest->vertices()[At(5, 0)]), 0.05f);

    cloth->enabled(false);
    const Ref<Mesh> original = filter->sharedMesh;
    EXPECT_NE(original, drawn) << "the renderer drew the cloth's own mesh, and now its own again";
    // No frame has run since the cloth was switched off: its vertices are back at rest at once.
    EXPECT_LT(Farthest(cloth->vertices(), rest->vertices()), 1e-6f);
    RunFrames(5);
    EXPECT_LT(Farthest(original->vertices(), rest->vertices()), 1e-6f) << "the rest shape is never written";

    // Settings of no number, or far beyond reason, leave the vertices where numbers can hold them.
    cloth->enabled(true);
    cloth->randomAcceleration = {1e30f, 0, 0};
    cloth->externalAcceleration = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    cloth->damping = std::numeric_limits<float>::quiet_NaN();
    RunFrames(5);
    // Without this the check of the vertices could pass on a cloth that is not simulated at all,
    // since the rest shape is finite anyway.
    ASSERT_NE(filter->sharedMesh, original);
    for (const Vector3& vertex : cloth->vertices())
        EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
    cloth->randomAcceleration = cloth->externalAcceleration = {};
    cloth->damping = 0;
    cloth->enabled(false);

    // Back on, it starts from rest; at time scale 0 it stands still.
    Time::timeScale(0);
    cloth->enabled(true);
    RunFrames(5);
    EXPECT_LT(Farthest(cloth->vertices(), rest->vertices()), 1e-6f);
}

TEST_F(Cloths, ASphereMovingIntoTheNetPushesItWhereItHits) {
    const auto border = Pinned(IsBorder);
    const Ref<Cloth> cloth = MakeNet("Net", {}, border);
    // This net lies in the same place and is given the same sphere, but is off, so it must not
    // react.
    const Ref<Cloth> off = MakeNet("Still net", {0, 0, 0}, border);
    off->enabled(false);
    const auto ball = New<SceneObject>("Ball");
    ball->transform()->position({0.3f, 0.3f, -1});
    const Ref<SphereCollider> sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 0.25f;
    cloth->sphereColliders = Array<Ref<SphereCollider>>({sphere});
    off->sphereColliders = Array<Ref<SphereCollider>>({sphere});

    // 30 steps of 0.04 carry the ball from z = -1 to 0.2. Each step is far shorter than the radius
    // of 0.25, so the ball meets the net gradually.
    for (int frame = 0; frame < 30; ++frame) {
        ball->transform()->position(ball->transform()->position() + Vector3(0, 0, 0.04f));
        RunFrames();
    }
    // The ball's centre is now 0.2 behind the net, and its front 0.45.
    const Array<Vector3> pushed = cloth->vertices();
    // Column 7 and row 7 lie at (0.4, 0.4), about 0.14 beside the ball's axis. The sphere's
    // surface there is at 0.2 + sqrt(0.25² - 0.14²), about 0.4, so a vertex in contact is well
    // past 0.3.
    const Vector3 contact = pushed[At(Side / 2 + 2, Side / 2 + 2)];
    EXPECT_GT(contact.z, 0.3f) << contact.ToString();
    EXPECT_LT(std::abs(contact.x - 0.4f), 0.1f);
    EXPECT_LT(std::abs(pushed[At(1, 1)].z), 0.1f) << "far from the ball the net hardly moves";
    // Pinned vertices are compared exactly: they must not move at all, however hard the net is
    // pulled.
    for (int row = 0; row < Side; ++row)
        EXPECT_EQ(pushed[At(0, row)].z, 0);
    EXPECT_LT(Farthest(off->vertices(), Net()->vertices()), 1e-6f);
}

TEST_F(Cloths, FadingOffReturnsToTheRestShapeInTheTimeGiven) {
    const Ref<Cloth> cloth = MakeNet("Net", {}, Pinned(IsBorder));
    cloth->externalAcceleration = {0, 0, 20};
    RunFrames(15);
    const Array<Vector3> rest = Net()->vertices();
    const float bulge = cloth->vertices()[At(Side / 2, Side / 2)].z;
    EXPECT_GT(bulge, 0.1f);

    // Fading off keeps the cloth enabled until the time is up. After 7 frames it is still on and
    // partly flattened; after 16 the 0.5 s have passed and it has switched itself off.
    cloth->SetEnabledFading(false, 0.5f);
    RunFrames(7);
    ASSERT_TRUE(cloth->enabled());
    const float halfway = cloth->vertices()[At(Side / 2, Side / 2)].z;
    EXPECT_GT(halfway, 0.01f);
    EXPECT_LT(halfway, bulge * 0.75f);
    RunFrames(9);
    EXPECT_FALSE(cloth->enabled());
    EXPECT_LT(Farthest(cloth->vertices(), rest), 1e-6f);

    // Switched on with no fade, it moves at once; with one, it grows out of the rest shape.
    cloth->SetEnabledFading(true, 0);
    RunFrames(3);
    const float atOnce = cloth->vertices()[At(Side / 2, Side / 2)].z;
    EXPECT_GT(atOnce, 0.01f);
    // Switching off goes back to the rest shape, so both starts are measured over the same 3
    // frames from the same state.
    cloth->enabled(false);
    cloth->SetEnabledFading(true, 1);
    RunFrames(3);
    EXPECT_LT(cloth->vertices()[At(Side / 2, Side / 2)].z, atOnce / 2);
}

TEST_F(Cloths, ASkinnedNetHangsFromWhereItsBonesHoldIt) {
    const auto object = New<SceneObject>("Skinned net");
    const auto bone = New<SceneObject>("Frame");
    bone->transform()->position({0, 5, 0});
    const Ref<Mesh> mesh = Net();
    // Each vertex follows bone 0 with its full weight, as the index keeps its default.
    mesh->boneWeights(Array<BoneWeight>(std::vector<BoneWeight>(Side * Side, BoneWeight{.weight0 = 1})));
    // With an identity bind pose, the mesh's coordinates are taken as they are in the space of the
    // bone.
    mesh->bindposes(Array<Matrix4x4>({Matrix4x4::identity()}));
    const Ref<SkinnedMeshRenderer> renderer = object->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh(mesh);
    renderer->bones(Array<Ref<Transform>>({bone->transform()}));
    const Ref<Cloth> cloth = object->AddComponent<Cloth>();
    cloth->coefficients = Pinned([](int, int row) { return row == Side - 1; });
    cloth->externalAcceleration = {0, 0, 20};
    RunFrames(10);
    const Array<Vector3> hanging = cloth->vertices();
    // The corner rests at (-1, 1, 0) and the bone lifts it by 5, which gives (-1, 6, 0). The
    // object itself stays at the origin, so a cloth that ignored its bones would be 5 too low.
    EXPECT_LT(Vector3::Distance(hanging[At(0, Side - 1)], Vector3(-1, 6, 0)), 1e-4f);
    EXPECT_GT(hanging[At(0, 0)].z, 0.1f) << "the wind blows the free edge away";
    cloth->enabled(false);
    // The renderer gets its own mesh back, the very same object and not a copy.
    EXPECT_EQ(renderer->sharedMesh(), mesh);
}

}
}
