#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "scene_fixture.h"

#include <ranges>

namespace qx::Engine::Testing {
namespace {

/// A screen of 100 by 100 and a camera looking along +z at the origin, ten pixels to a unit.
class Skinning : public testing::Test {
protected:
    Skinning() {
        Screen::SetResolution(100, 100, false);
        camera->transform()->position({0, 0, -10});
        camera->orthographic = true;
        camera->backgroundColor = Color::black();
        camera->clearFlags = CameraClearFlags::SolidColor;
        upper->transform()->SetParent(lower->transform(), false);
        upper->transform()->localPosition({0, 1.5f, 0});
        skin->sharedMesh(MakeStrip());
        skin->bones({lower->transform(), upper->transform()});
        skin->sharedMaterial(New<Material>(Shader::Find(BuiltInShaders::Unlit)));
        skin->sharedMaterial()->color(Color::red());
    }

public:
    ~Skinning() override { DestroyEverything(); }

protected:
    /// A strip one wide from y = 0 to 3, facing the camera: its lower two rows follow the first bone, its upper
    /// two the second, which stands at 1.5.
    static Ref<Mesh> MakeStrip() {
        std::vector<Vector3> positions;
        std::vector<BoneWeight> weights;
        for (int row = 0; row < 4; ++row)
            for (const float x : {-0.5f, 0.5f}) {
                positions.emplace_back(x, static_cast<float>(row));
                weights.push_back({.boneIndex0 = row < 2 ? 0 : 1, .weight0 = 1});
            }
        std::vector<int> triangles;
        for (int row = 0; row < 3; ++row) {
            const int a = row * 2;
            triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        const auto mesh = New<Mesh>();
        mesh->vertices(Array<Vector3>(positions));
        mesh->triangles(Array<int>(triangles));
        mesh->boneWeights(Array<BoneWeight>(weights));
        mesh->bindposes({Matrix4x4::identity(), Matrix4x4::TRS({0, -1.5f, 0}, Quaternion::identity(), Vector3::one())});
        return mesh;
    }

    static testing::AssertionResult HasPixelAt(Vector3 point, Color color) {
        return HasPixel(50 + Truncate(point.x * 10), 50 + Truncate(point.y * 10), color);
    }

    /// Where the device drew the strip's top, as the processor's own skinning gives it.
    Vector3 BakedTop() const {
        const auto baked = New<Mesh>();
        skin->BakeMesh(baked);
        const Array<Vector3> vertices = baked->vertices();
        return (vertices[6] + vertices[7]) / 2;
    }

    const CleanSlate slate;
    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    const Ref<SceneObject> lower = New<SceneObject>("Lower");
    const Ref<SceneObject> upper = New<SceneObject>("Upper");
    const Ref<SkinnedMeshRenderer> skin = New<SceneObject>("Body")->AddComponent<SkinnedMeshRenderer>();
};

TEST_F(Skinning, MovingABoneBendsThePartItHolds) {
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 75, Color::red()));
    EXPECT_TRUE(HasPixel(50, 55, Color::red()));
    EXPECT_EQ(Drawing::DrawCallCount(), 1);

    upper->transform()->localEulerAngles({0, 0, 90});
    RunFrames();
    const Vector3 top = BakedTop();
    EXPECT_GT(Vector3::Distance(top, {0, 3, 0}), 1.5f);
    EXPECT_TRUE(HasPixel(50, 75, Color::black()));
    EXPECT_TRUE(HasPixelAt(Vector3::Lerp({0, 1.5f, 0}, top, 0.8f), Color::red()));
    EXPECT_TRUE(HasPixel(50, 55, Color::red()));

    // The whole skeleton moves the whole strip; the renderer's own transform plays no part.
    lower->transform()->position({-3, 0, 0});
    skin->transform()->position({3, 0, 0});
    RunFrames();
    EXPECT_TRUE(HasPixel(20, 55, Color::red()));
    EXPECT_TRUE(HasPixel(50, 55, Color::black()));
}

TEST_F(Skinning, ReadsWeightInAnyOfAVertexsFourBones) {
    // The upper rows give their weight through the last of their four bones.
    const Ref<Mesh> mesh = skin->sharedMesh();
    Array<BoneWeight> weights = mesh->boneWeights();
    EXPECT_EQ(mesh->SkinSlots(), 1);
    for (int i = 4; i < weights.Count(); ++i)
        weights[i] = {.boneIndex0 = 0, .boneIndex3 = 1, .weight3 = 1};
    mesh->boneWeights(weights);
    EXPECT_EQ(mesh->SkinSlots(), 4);
    upper->transform()->localEulerAngles({0, 0, 90});
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 75, Color::black()));
    EXPECT_TRUE(HasPixelAt(Vector3::Lerp({0, 1.5f, 0}, BakedTop(), 0.8f), Color::red()));
}

TEST_F(Skinning, ARecordedFrameHoldsItsTrianglesWhereTheBonesPutThem) {
    upper->transform()->localEulerAngles({0, 0, 90});
    lower->transform()->position({1, -1, 0});
    const auto baked = New<Mesh>();
    skin->BakeMesh(baked);
    std::vector<RecordedTriangles> recorded;
    Device::Get().Record(Drawing::ScreenTexture().Get(), &recorded);
    Drawing::DrawFrame();
    Device::Get().Record(nullptr, nullptr);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].viewProjection, camera->projectionMatrix() * camera->worldToCameraMatrix());
    const Array<int> triangles = baked->triangles();
    ASSERT_EQ(recorded[0].corners.size(), static_cast<size_t>(triangles.Count()));
    for (int i = 0; i < triangles.Count(); ++i)
        EXPECT_LT(Vector3::Distance(recorded[0].corners[i], baked->vertices()[triangles[i]]), 1e-4f) << i;

    // Once stopped, nothing more is added.
    Drawing::DrawFrame();
    EXPECT_EQ(recorded[0].corners.size(), static_cast<size_t>(triangles.Count()));
}

TEST_F(Skinning, CastsItsShadowWhereTheBonesPutIt) {
    // A wall behind the strip, and a sun behind the camera a little to the left: the shadow falls right of the strip.
    const auto wall = AddMesh(FaceBuilder().Face({}, {0, 5, 0}, {5, 0, 0}).Build(), {0, 0, 2});
    const auto sun = New<SceneObject>("Sun")->AddComponent<Light>();
    sun->transform()->eulerAngles({0, 20, 0});
    sun->shadows = LightShadows::Hard;
    sun->color = {0.5f, 0.5f, 0.5f, 1};
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    const float litWall = 0.2f + 0.5f * std::cos(20 * Mathf::Deg2Rad);
    RunFrames();
    EXPECT_TRUE(HasPixel(58, 75, {0.2f, 0.2f, 0.2f}));
    EXPECT_TRUE(HasPixel(80, 75, {litWall, litWall, litWall}));

    upper->transform()->localEulerAngles({0, 0, 90});
    RunFrames();
    EXPECT_TRUE(HasPixel(58, 75, {litWall, litWall, litWall}));
    EXPECT_TRUE(HasPixel(58, 55, {0.2f, 0.2f, 0.2f}));
    RenderSettings::ambientLight = {0.212f, 0.227f, 0.259f, 1};
}

TEST_F(Skinning, ItsShadowsBoxHoldsEveryVertexWhereTheBonesPutIt) {
    for (const Vector3 turn : {Vector3(0, 0, 0), Vector3(0, 0, 90), Vector3(30, 40, 120)}) {
        lower->transform()->position({2, -1, 0.5f});
        upper->transform()->localEulerAngles(turn);
        const std::optional<Bounds> box = static_cast<const DrawSource&>(*skin).ShadowBounds();
        ASSERT_HAS_VALUE(box);
        const auto baked = New<Mesh>();
        skin->BakeMesh(baked);
        for (const Vector3 vertex : baked->vertices()) {
            const Vector3 low = box->min() - Vector3::one() * 1e-4f;
            const Vector3 high = box->max() + Vector3::one() * 1e-4f;
            EXPECT_TRUE(vertex.x >= low.x && vertex.y >= low.y && vertex.z >= low.z && vertex.x <= high.x &&
                        vertex.y <= high.y && vertex.z <= high.z)
                << vertex.ToString() << " outside " << box->min().ToString() << " " << box->max().ToString();
        }
        // Tight: the strip is one wide, so the box is not much more.
        EXPECT_LT(box->size().x, 3.5f);
    }
    skin->sharedMesh(nullptr);
    EXPECT_TRUE(static_cast<const DrawSource&>(*skin).ShadowBounds());
}

TEST_F(Skinning, WhatItKeptOfItsBonesFollowsEveryChangeThatMovesThem) {
    // The renderer keeps its bones' matrices from one look to the next; one made afresh after each change reads them
    // anew, and the two must agree on the box and on the baked vertices.
    const auto root = New<SceneObject>("Root");
    lower->transform()->SetParent(root->transform(), false);
    const auto boxOf = [](const SkinnedMeshRenderer& renderer) {
        return static_cast<const DrawSource&>(renderer).ShadowBounds();
    };
    const std::vector<std::pair<std::string_view, std::function<void()>>> changes{
        {"the skeleton's parent moves", [&] { root->transform()->position({1, 2, 0}); }},
        {"a bone turns", [&] { upper->transform()->localEulerAngles({0, 0, 45}); }},
        {"the bones swap places", [&] { skin->bones({upper->transform(), lower->transform()}); }},
        {"the bind poses change",
         [&] {
             skin->sharedMesh()->bindposes(
                 {Matrix4x4::TRS({0, 1, 0}, Quaternion::identity(), Vector3::one()), Matrix4x4::identity()});
         }},
        {"the mesh is swapped", [&] { skin->sharedMesh(MakeStrip()); }},
        {"a bone is destroyed", [&] { EngineObject::DestroyImmediate(upper); }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(boxOf(*skin).has_value());
        make();
        const auto fresh = New<SceneObject>("Fresh")->AddComponent<SkinnedMeshRenderer>();
        fresh->sharedMesh(skin->sharedMesh());
        fresh->bones(skin->bones());
        const std::optional<Bounds> kept = boxOf(*skin);
        const std::optional<Bounds> made = boxOf(*fresh);
        ASSERT_HAS_VALUE(kept);
        ASSERT_HAS_VALUE(made);
        EXPECT_LT(Vector3::Distance(kept->min(), made->min()) + Vector3::Distance(kept->max(), made->max()), 1e-5f)
            << kept->min().ToString() << " " << kept->max().ToString() << " against " << made->min().ToString() << " "
            << made->max().ToString();
        const auto bakedKept = New<Mesh>();
        const auto bakedMade = New<Mesh>();
        skin->BakeMesh(bakedKept);
        fresh->BakeMesh(bakedMade);
        EXPECT_EQ(bakedKept->vertices().Items(), bakedMade->vertices().Items());
        EngineObject::DestroyImmediate(fresh->sceneObject());
    }
}

TEST_F(Skinning, ACameraLeavesItOutWhereTheBonesPutItOutOfSightAndNotWhereItsWeightsCannotTell) {
    // Without a window a frame is drawn when its pixels are read.
    const auto drawsOfAFrame = [] {
        RunFrames();
        ReadPixel(0, 0);
        return Drawing::DrawCallCount();
    };
    // The renderer's own place plays no part.
    skin->transform()->position({20, 0, 0});
    EXPECT_EQ(drawsOfAFrame(), 1);
    lower->transform()->position({20, 0, 0});
    EXPECT_EQ(drawsOfAFrame(), 0);
    upper->transform()->position({0, 1, 0});
    EXPECT_EQ(drawsOfAFrame(), 1);
    EXPECT_TRUE(HasPixel(50, 70, Color::red())) << "the upper rows, brought back by their bone";

    // Half of a vertex's weight leaves it between its bone's place and the origin, which no box of the bones holds.
    upper->transform()->position({20, 1.5f, 0});
    EXPECT_EQ(drawsOfAFrame(), 0);
    const Ref<Mesh> mesh = skin->sharedMesh();
    Array<BoneWeight> weights = mesh->boneWeights();
    weights[0] = {.boneIndex0 = 0, .weight0 = 0.5f};
    mesh->boneWeights(weights);
    EXPECT_EQ(drawsOfAFrame(), 1);
}

TEST_F(Skinning, DrawsOncePerMaterialAndSwapsItsMesh) {
    const auto lit = New<Material>(Shader::Find(BuiltInShaders::Standard));
    const auto tinted = New<Material>(Shader::Find(BuiltInShaders::UnlitTransparent));
    tinted->color({0, 0, 1, 0.5f});
    skin->sharedMaterials({lit, tinted});
    RenderSettings::ambientLight = Color::white();
    RunFrames();
    Drawing::CatchUp();
    EXPECT_EQ(Drawing::DrawCallCount(), 2);
    EXPECT_TRUE(HasPixel(50, 75, {0.5f, 0.5f, 1}));
    RenderSettings::ambientLight = {0.212f, 0.227f, 0.259f, 1};

    const Ref<Mesh> shorter = MakeStrip();
    shorter->vertices(
        {{-0.5f, 0}, {0.5f, 0}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, 1}, {0.5f, 1}, {-0.5f, 1.2f}, {0.5f, 1.2f}});
    skin->sharedMesh(shorter);
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 75, Color::black()));
    EXPECT_FALSE(ReadPixel(50, 55) == Color::black());
}

/// An open tube of radius 1 and height 3 along y, of 48 sides and 25 rings, which follows the first bone at its foot
/// and the second at its top, and both in between.
Ref<Mesh> MakeTube() {
    constexpr int Sides = 48;
    constexpr int Rings = 25;
    std::vector<Vector3> positions;
    std::vector<BoneWeight> weights;
    for (int ring = 0; ring < Rings; ++ring)
        for (int side = 0; side < Sides; ++side) {
            const float angle = static_cast<float>(side) * 2 * Mathf::PI / Sides;
            positions.emplace_back(std::cos(angle), 3.0f * static_cast<float>(ring) / (Rings - 1), std::sin(angle));
            const float upper = static_cast<float>(ring) / (Rings - 1);
            weights.push_back({.boneIndex0 = 0, .boneIndex1 = 1, .weight0 = 1 - upper, .weight1 = upper});
        }
    std::vector<int> triangles;
    for (int ring = 0; ring + 1 < Rings; ++ring)
        for (int side = 0; side < Sides; ++side) {
            const int a = ring * Sides + side;
            const int b = ring * Sides + (side + 1) % Sides;
            triangles.insert(triangles.end(), {a, b + Sides, a + Sides, a, b, b + Sides});
        }
    const auto mesh = New<Mesh>();
    mesh->vertices(Array<Vector3>(positions));
    mesh->triangles(Array<int>(triangles));
    mesh->boneWeights(Array<BoneWeight>(weights));
    mesh->bindposes({Matrix4x4::identity(), Matrix4x4::TRS({0, -1.5f, 0}, Quaternion::identity(), Vector3::one())});
    mesh->RecalculateNormals();
    return mesh;
}

/// Draws a frame, and counts the triangles that it laid on the screen.
size_t TrianglesDrawn() {
    std::vector<RecordedTriangles> recorded;
    Device::Get().Record(Drawing::ScreenTexture().Get(), &recorded);
    Drawing::DrawFrame();
    Device::Get().Record(nullptr, nullptr);
    size_t corners = 0;
    for (const RecordedTriangles& view : recorded)
        corners += view.corners.size();
    return corners / 3;
}

/// The screen of 200 by 200 as it stands.
std::vector<Color32> Picture() {
    const auto texture = New<Texture2D>(200, 200);
    texture->ReadPixels(Rect(0, 0, 200, 200), 0, 0);
    return texture->GetPixels32().Items();
}

/// The frame drawn at full detail and then with the level of detail on: their pictures. At full detail it draws all
/// `whole` triangles of the mesh, and with the level of detail fewer than `nearer`, the count from a nearer view,
/// which it then becomes.
struct BothDetails {
    std::vector<Color32> full, coarse;
};

BothDetails DrawnAtBothDetails(size_t whole, size_t& nearer) {
    BothDetails both;
    QualitySettings::detailTolerance = 0;
    EXPECT_EQ(TrianglesDrawn(), whole);
    both.full = Picture();
    QualitySettings::detailTolerance = 0.5f;
    // The first frame at the level of detail makes the shapes that the second draws.
    TrianglesDrawn();
    const size_t drawn = TrianglesDrawn();
    EXPECT_LT(drawn, nearer) << "fewer from farther";
    nearer = drawn;
    both.coarse = Picture();
    return both;
}

TEST_F(Skinning, AFarMeshIsDrawnWithFewerTrianglesToTheSamePixels) {
    camera->orthographic = false;
    Screen::SetResolution(200, 200, false);
    skin->sharedMesh(MakeTube());
    const size_t whole = skin->sharedMesh()->DrawIndices().size() / 3;
    size_t nearer = whole;
    for (const float distance : {2.5f, 40.0f}) {
        SCOPED_TRACE(distance);
        camera->transform()->position({0, 1.5f, -distance});
        const BothDetails both = DrawnAtBothDetails(whole, nearer);
        const std::vector<Color32>& full = both.full;
        const std::vector<Color32>& coarse = both.coarse;
        const auto differing = std::ranges::count_if(std::views::iota(size_t{0}, full.size()),
                                                     [&](size_t i) { return std::abs(full[i].r - coarse[i].r) > 8; });
        const auto covered = std::ranges::count_if(full, [](Color32 pixel) { return pixel.r > 0; });
        EXPECT_GT(covered, 30);
        EXPECT_LE(differing, covered / 50 + 2) << "at most a pixel here and there along its outline";
    }
    EXPECT_LT(nearer * 4, whole) << "from far off";
}

TEST_F(Skinning, AFarFigureLaidFlatIsDrawnWithFewerTrianglesWhereItsShadowFell) {
    // The tube laid down on the ground along a low sun, which stretches each step of it by half again, and seen from
    // above, as a figure's shadow is drawn.
    skin->sharedMesh(MakeTube());
    skin->sharedMaterial()->shader(New<Shader>(R"(#pragma name Test/Laid Flat
#pragma blend alpha
#pragma depth write
#pragma flatten _Toward 0.02 -1
uniform vec4 _Toward = 1, -1, 0.5, 0;
#pragma vertex
vec3 Move(vec3 world) {
    if (world.y < -1.0)
        return vec3(0, 1e6, 0);
    return vec3(world.x - _Toward.x * world.y / _Toward.y, 0.02, world.z - _Toward.z * world.y / _Toward.y);
}
#pragma pixel
vec4 Shade() { return vec4(1, 0, 0, 1); })"));
    camera->orthographic = false;
    camera->transform()->eulerAngles({90, 0, 0});
    Screen::SetResolution(200, 200, false);
    const size_t whole = skin->sharedMesh()->DrawIndices().size() / 3;
    size_t nearer = whole;
    for (const float height : {6.0f, 40.0f}) {
        SCOPED_TRACE(height);
        // Above the middle of the shadow, which runs from the tube's foot to three units along x and 1.5 along z.
        camera->transform()->position({1.5f, height, 0.75f});
        const BothDetails both = DrawnAtBothDetails(whole, nearer);
        const std::vector<Color32>& full = both.full;
        const std::vector<Color32>& coarse = both.coarse;
        const auto at = [](int x, int y) { return static_cast<size_t>(y) * 200 + static_cast<size_t>(x); };
        const auto isShadow = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 200 && y < 200 && full[at(x, y)].r > 127;
        };
        int covered = 0;
        int differing = 0;
        int inside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool isFull = isShadow(x, y);
                covered += isFull ? 1 : 0;
                if (isFull == (coarse[at(x, y)].r > 127))
                    continue;
                ++differing;
                // A pixel that changed has one of the other kind beside it in the full shadow: the outline moved by
                // less than a pixel.
                bool isOnTheOutline = false;
                for (const auto [dx, dy] : {std::pair(1, 0), std::pair(-1, 0), std::pair(0, 1), std::pair(0, -1)})
                    isOnTheOutline = isOnTheOutline || isShadow(x + dx, y + dy) != isFull;
                inside += isOnTheOutline ? 0 : 1;
            }
        EXPECT_GT(covered, 150);
        EXPECT_EQ(inside, 0) << "the shadow lies where it fell, along all of its outline";
        EXPECT_LE(differing, covered / 50 + 2) << "at most a pixel here and there along its outline";
    }
    EXPECT_LT(nearer * 4, whole) << "from far off";
}

TEST_F(Skinning, MoreBonesThanTheDeviceHoldsAreWarnedOfOnce) {
    const Ref<Mesh> mesh = skin->sharedMesh();
    mesh->bindposes(Array<Matrix4x4>(std::vector(70, Matrix4x4::identity())));
    std::vector<Ref<Transform>> bones(70, lower->transform());
    skin->bones(Array<Ref<Transform>>(bones));
    const ConsoleCapture console;
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 55, Color::red()));
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 55, Color::red()));
    EXPECT_EQ(console.Count("70 bones"), 1);
}

TEST_F(Skinning, ReadingTheMaterialsCopiesThemAndSharedOnesChangeForAllUsers) {
    const Ref<Material> shared = skin->sharedMaterial();
    const auto other = New<SceneObject>("Other")->AddComponent<SkinnedMeshRenderer>();
    other->sharedMesh(skin->sharedMesh());
    other->bones({lower->transform(), upper->transform()});
    other->sharedMaterial(shared);
    other->sortingOrder = 1;
    lower->transform()->position({-2, 0, 0});
    const auto second = New<SceneObject>("Second lower");
    second->transform()->position({2, 0, 0});
    other->bones({second->transform(), upper->transform()});

    shared->color(Color::green());
    RunFrames();
    EXPECT_TRUE(HasPixel(30, 55, Color::green()));
    EXPECT_TRUE(HasPixel(70, 55, Color::green()));

    // The copy is made once, belongs to this renderer, and what is written back is drawn.
    const Array<Ref<Material>> own = skin->materials();
    EXPECT_NE(own[0], shared);
    EXPECT_EQ(skin->materials()[0], own[0]);
    own[0]->color(Color::blue());
    RunFrames();
    EXPECT_TRUE(HasPixel(30, 55, Color::blue()));
    EXPECT_TRUE(HasPixel(70, 55, Color::green()));
    EXPECT_EQ(other->sharedMaterial(), shared);

    own.Items()[0] = shared;
    EXPECT_NE(skin->sharedMaterial(), shared);
    skin->materials(own);
    RunFrames();
    EXPECT_TRUE(HasPixel(30, 55, Color::green()));
}

TEST_F(Skinning, MeshesStayOnTheDeviceUntilTheyChange) {
    const auto plain = AddMesh(MakeBox({2, 2, 1}), {3, 3, 0}, BuiltInShaders::Unlit, Color::white());
    const Ref<Mesh> box = plain->GetComponent<MeshFilter>()->sharedMesh;
    RunFrames();
    EXPECT_TRUE(HasPixel(80, 80, Color::white()));
    box->colors32(Array<Color32>(std::vector(box->vertexCount(), Color32(0, 255, 0, 255))));
    RunFrames();
    EXPECT_TRUE(HasPixel(80, 80, Color::green()));
    box->vertices(Array<Vector3>(std::vector(box->vertexCount(), Vector3())));
    RunFrames();
    EXPECT_TRUE(HasPixel(80, 80, Color::black()));
}

}
}
