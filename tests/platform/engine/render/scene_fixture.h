#pragma once

#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/render_settings.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene_manager.h"
#include "support/screen_pixels.h"

namespace qx::Engine::Testing {

using namespace qx::Testing;

/// Gathers faces into a mesh.
struct FaceBuilder {
    /// Four corners around `centre`, clockwise as seen from where `u` cross `v` points, which is the face's normal.
    FaceBuilder& Face(Vector3 centre, Vector3 u, Vector3 v) {
        const int first = static_cast<int>(positions.size());
        positions.insert(positions.end(), {centre - u - v, centre - u + v, centre + u + v, centre + u - v});
        normals.insert(normals.end(), 4, Vector3::Cross(u, v).normalized());
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
        return *this;
    }

    Ref<Mesh> Build() const {
        const auto mesh = New<Mesh>();
        mesh->vertices(Array<Vector3>(positions));
        mesh->normals(Array<Vector3>(normals));
        mesh->uv(Array<Vector2>(uvs));
        mesh->triangles(Array<int>(triangles));
        return mesh;
    }

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
};

/// A box of that size around its origin.
inline Ref<Mesh> MakeBox(Vector3 size) {
    const Vector3 x(size.x / 2, 0, 0);
    const Vector3 y(0, size.y / 2, 0);
    const Vector3 z(0, 0, size.z / 2);
    return FaceBuilder().Face(x, y, z).Face(-x, z, y).Face(y, z, x).Face(-y, x, z).Face(z, x, y).Face(-z, y, x).Build();
}

/// A square of that side lying on y = 0, facing up.
inline Ref<Mesh> MakeGround(float side) {
    return FaceBuilder().Face({}, {0, 0, side / 2}, {side / 2, 0, 0}).Build();
}

/// So that the next test of the program starts with nothing in the scenes.
inline void DestroyEverything() {
    for (const Ref<Scene>& scene : SceneManager::AllScenes())
        for (const Ref<SceneObject>& root : std::vector(scene->Roots()))
            EngineObject::DestroyImmediate(root);
}

/// Starts a test with empty scenes and the screen as what pixels are read from, whatever the tests before it left.
struct CleanSlate {
    CleanSlate() {
        DestroyEverything();
        RenderTexture::active(nullptr);
    }
};

inline Ref<MeshRenderer> AddMesh(const Ref<Mesh>& mesh, Vector3 position, std::string_view shader = "Standard",
                                 Color color = Color::white()) {
    const auto object = New<SceneObject>("Mesh");
    object->transform()->position(position);
    object->AddComponent<MeshFilter>()->sharedMesh = mesh;
    const auto renderer = object->AddComponent<MeshRenderer>();
    renderer->sharedMaterial(New<Material>(Shader::Find(shader)));
    renderer->sharedMaterial()->color(color);
    return renderer;
}

/// A screen of 100 by 100 and a camera 10 above the ground looking straight down, seeing 10 by 10 units with +z at
/// the top; a sun of that colour shines along `sunRotation`'s z. The ambient light is 0.2 grey.
class LitScene : public ::testing::Test {
protected:
    struct Defaults {
        static inline const Color ambientLight = RenderSettings::ambientLight;
    };

    LitScene() {
        Screen::SetResolution(100, 100, false);
        camera->transform()->position({0, 10, 0});
        camera->transform()->eulerAngles({90, 0, 0});
        camera->orthographic = true;
        camera->backgroundColor = Color::black();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->sceneObject()->tag("MainCamera");
        RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
        sun->color = {0.5f, 0.5f, 0.5f, 1};
        sun->transform()->eulerAngles({90, 0, 0});
    }

public:
    ~LitScene() override {
        DestroyEverything();
        RenderSettings::ambientLight = Defaults::ambientLight;
        RenderSettings::fog = false;
        RenderSettings::skybox(nullptr);
        QualitySettings::SetQualityLevel(QualitySettings::names().Count() - 1);
    }

protected:
    /// The pixel of the point on the ground.
    static Color GroundPixel(float x, float z) { return ReadPixel(50 + Truncate(x * 10), 50 + Truncate(z * 10)); }

    const CleanSlate slate;
    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    const Ref<Light> sun = New<SceneObject>("Sun")->AddComponent<Light>();
};

}
