/*
 * Times a drawn frame of 22 skinned athletes on a pitch against a bare loop over the same
 * triangles. Match builds the scene and bakes each athlete's pose into a plain mesh, so the bare
 * loop has no skinning, lighting or shadows to do. Both sides draw to the screen's texture and
 * wait for the device before they return, which makes the times comparable. The two benchmarks at
 * the end differ just in the sun's shadows.
 */
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "support/timing.h"

namespace qx::Engine {
namespace {

constexpr int Athletes = 22;
// With 24 sides, 41 rings make 984 vertices and 40 bands of 48 triangles, 1920 for an athlete.
constexpr int Rings = 41;
constexpr int Sides = 24;
constexpr int Bones = 16;
// The 16 bones have 15 gaps, so they stand 0.12 apart. The bind poses in MakeBody and the joints
// in Match both work this out and have to agree.
constexpr float Height = 1.8f;

/// A tube as tall as an athlete, each ring following the two bones nearest to it.
Ref<Mesh> MakeBody() {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<BoneWeight> weights;
    for (int ring = 0; ring < Rings; ++ring) {
        const float along = static_cast<float>(ring) / (Rings - 1);
        const float bone = along * (Bones - 1);
        // Held at 14 so that `below + 1` stays a valid bone. The top ring has bone = 15, so it
        // gets bones 14 and 15 with weights 0 and 1. Ring 4 has bone = 1.5 and is shared equally
        // by bones 1 and 2.
        const int below = std::min(static_cast<int>(bone), Bones - 2);
        for (int side = 0; side < Sides; ++side) {
            const float angle = side * 2 * Mathf::PI / Sides;
            const Vector3 outward(std::cos(angle), 0, std::sin(angle));
            positions.push_back(outward * 0.25f + Vector3(0, along * Height, 0));
            normals.push_back(outward);
            weights.push_back(
                {.boneIndex0 = below, .boneIndex1 = below + 1, .weight0 = 1 - (bone - below), .weight1 = bone - below});
        }
    }
    std::vector<int> triangles;
    // Stops one ring early, because each band reaches up to the ring above it.
    for (int ring = 0; ring + 1 < Rings; ++ring)
        for (int side = 0; side < Sides; ++side) {
            const int a = ring * Sides + side;
            // Wraps round, so that side 23 joins side 0 and closes the tube.
            const int b = ring * Sides + (side + 1) % Sides;
            triangles.insert(triangles.end(), {a, a + Sides, b + Sides, a, b + Sides, b});
        }
    std::vector<Matrix4x4> bindPoses;
    bindPoses.reserve(Bones);
    // A bind pose takes a vertex from the mesh into its bone's space, so it is the inverse of the
    // bone's resting place: the height of the bone with the sign turned.
    for (int bone = 0; bone < Bones; ++bone)
        bindPoses.push_back(
            Matrix4x4::TRS({0, -Height * bone / (Bones - 1), 0}, Quaternion::identity(), Vector3::one()));
    const auto mesh = New<Mesh>();
    mesh->vertices(Array<Vector3>(positions));
    mesh->normals(Array<Vector3>(normals));
    mesh->boneWeights(Array<BoneWeight>(weights));
    mesh->bindposes(Array<Matrix4x4>(bindPoses));
    mesh->triangles(Array<int>(triangles));
    return mesh;
}

/// Two teams on a lit pitch with the sun's shadow, seen by a broadcast camera.
struct Match {
    Match() {
        // Quality and resolution are set first, so the result does not hang on what an earlier
        // benchmark left.
        QualitySettings::SetQualityLevel(2);
        Screen::SetResolution(1280, 720, false);
        const auto camera = New<SceneObject>("Camera");
        // Camera::main() finds the camera by this tag, and the bare loop takes its matrices from
        // there.
        camera->tag("MainCamera");
        camera->AddComponent<Camera>()->fieldOfView = 30;
        camera->transform()->position({0, 12, -30});
        camera->transform()->eulerAngles({20, 0, 0});
        const auto sun = New<SceneObject>("Sun")->AddComponent<Light>();
        sun->shadows = LightShadows::Soft;
        sun->transform()->eulerAngles({50, -30, 0});
        objects = {camera, sun->sceneObject()};

        const auto ground = New<Mesh>();
        ground->vertices({{-60, 0, -40}, {-60, 0, 40}, {60, 0, 40}, {60, 0, -40}});
        ground->normals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
        ground->triangles({0, 1, 2, 0, 2, 3});
        const auto pitch = New<SceneObject>("Pitch");
        pitch->AddComponent<MeshFilter>()->sharedMesh = ground;
        const auto grass = pitch->AddComponent<MeshRenderer>();
        grass->sharedMaterial(New<Material>(Shader::Find(BuiltInShaders::Standard)));
        // Nothing lies below the pitch for it to shadow.
        grass->shadowCastingMode = ShadowCastingMode::Off;
        objects.push_back(pitch);

        // One mesh for all the athletes and one material for each side; what differs between
        // athletes is their bones.
        const Ref<Mesh> body = MakeBody();
        const std::array kits{New<Material>(Shader::Find(BuiltInShaders::Standard)),
                              New<Material>(Shader::Find(BuiltInShaders::Standard))};
        kits[0]->color(Color::red());
        kits[1]->color(Color::blue());
        for (int athlete = 0; athlete < Athletes; ++athlete) {
            const int side = athlete / 11;
            const auto root = New<SceneObject>("Athlete");
            // Athletes stand in two rows of 11, three apart: athlete 0 at x = -15, z = -3 and
            // athlete 21 at x = 15, z = 3.
            root->transform()->position({(athlete % 11 - 5) * 3.0f, 0, side * 6.0f - 3});
            std::vector<Ref<Transform>> bones;
            for (int bone = 0; bone < Bones; ++bone) {
                const auto joint = New<SceneObject>("Bone")->transform();
                joint->SetParent(bones.empty() ? root->transform() : bones.back(), false);
                joint->localPosition({0, bone == 0 ? 0 : Height / (Bones - 1), 0});
                // The tilts add up along the chain, since each joint hangs under the one before.
                // Athlete 4 bends by 8 degrees at each of 16 bones, 128 at the last, while athlete
                // 0 stands straight.
                joint->localEulerAngles({0, 0, 2.0f * (athlete % 5)});
                bones.push_back(joint);
            }
            const auto skin = root->AddComponent<SkinnedMeshRenderer>();
            skin->sharedMesh(body);
            skin->bones(Array<Ref<Transform>>(bones));
            skin->sharedMaterial(kits[side]);
            objects.push_back(root);
            // Baked after the bones are placed and assigned, so the mesh holds the finished pose.
            // Moving a bone later would make the two sides of the comparison draw different
            // shapes.
            const auto baked = New<Mesh>();
            skin->BakeMesh(baked);
            posed.push_back(baked);
        }
        posed.push_back(ground);
        FrameLoop::Step();
    }
    ~Match() {
        // Only roots are listed: the bones go with the athlete that they hang under.
        for (const Ref<SceneObject>& object : objects)
            EngineObject::DestroyImmediate(object);
    }

    std::vector<Ref<SceneObject>> objects;
    /// The athletes as they stand, and the ground.
    std::vector<Ref<Mesh>> posed;
};

/// Waits until the device has drawn everything that it was given.
void Finish() {
    // The pixel's value does not matter: it cannot be read before the picture is finished, and one
    // pixel keeps the copying small.
    Device::Get().Read(*Drawing::ScreenTexture(), {0, 0, 1, 1});
}

/// A drawn frame against the same triangles, already posed, drawn with one unlit shader and nothing else.
void CompareWithBareLoop(benchmark::State& state, LightShadows shadows, std::string what) {
    const Match match;
    // Set after the match is made, as the sun is the light that Match has just added with soft
    // shadows.
    Light::Sun()->shadows = shadows;
    const Ref<Material> plain = Material::BuiltIn(BuiltInShaders::Unlit);
    // Worked out once, since the camera does not move between the frames.
    const Matrix4x4 view = Camera::main()->projectionMatrix() * Camera::main()->worldToCameraMatrix();
    const auto frame = [] {
        Drawing::DrawFrame();
        Finish();
    };
    const auto bareLoop = [&] {
        Device& device = Device::Get();
        device.SetTarget(*Drawing::ScreenTexture(), PixelArea::Of(*Drawing::ScreenTexture()));
        device.Clear(Color::black());
        // 22 baked athletes and the ground, so this loop makes 23 draws, the same number that the
        // frame is held to below.
        for (const Ref<Mesh>& mesh : match.posed)
            device.Draw({.vertices = mesh->DrawVertices(),
                         .indices = mesh->DrawIndices(),
                         .material = plain.Get(),
                         .cache = &mesh->GpuCopy(),
                         .version = mesh->Version()},
                        view, Device::DepthUse::AsShaderSays);
        Finish();
    };
    // Each side runs once untimed, so that uploads and other work of a first draw stay out of the
    // ratio.
    frame();
    bareLoop();
    Bench::ReportRatio(state, {std::move(what), "a loop that draws the same triangles with one shader", 2}, 1, frame,
                       bareLoop, 10);
    Bench::ReportCount(state, "draw calls for 22 skinned athletes and the pitch", Drawing::DrawCallCount(), 23);
}

void FrameOfSkinnedAthletes(benchmark::State& state) {
    CompareWithBareLoop(state, LightShadows::None, "a frame of 22 skinned athletes at 1280x720, lit");
}
QX_BENCHMARK(FrameOfSkinnedAthletes);

// Uses the same scene and the same bare loop as the benchmark above, so what its ratio has on top
// of that one is the cost of the shadows.
void FrameOfShadowedSkinnedAthletes(benchmark::State& state) {
    CompareWithBareLoop(state, LightShadows::Soft,
                        "a frame of 22 skinned athletes at 1280x720, lit, with soft shadows");
}
QX_BENCHMARK(FrameOfShadowedSkinnedAthletes);

}
}
