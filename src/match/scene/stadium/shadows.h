#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Camera;
class Material;
class MeshFilter;
class Renderer;
class RenderTexture;
}

class CameraCtrl;

/// Marks its scene object's renderer as a caster of the projected shadow.
class REFLECT ShadowHandler final : public Engine::Behaviour {
private:
    void Start() override;
};

/// The projected shadow of the highest quality by day: the casters are drawn from the match camera's viewpoint into a
/// screen-sized texture, which one ground mesh of their bounding boxes, projected along the sun, shows. Other
/// qualities hide it, the lowest also the dead-ball athletes' own shadows. Casters that register after the mesh was
/// built stay out of it. Main thread only.
class REFLECT ShadowManager final : public Engine::Behaviour {
public:
    /// The shadow camera.
    Ref<Engine::Camera> Camera;
    Ref<Engine::Transform> LightTransform;
    /// The ground object, with a mesh filter and a renderer whose material shows the shadow texture.
    Ref<Engine::SceneObject> ShadowSceneObject;
    Ref<Engine::Material> ShadowFirstPassMaterial;

    static Ref<ShadowManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<ShadowManager> instance() { return GetInstance(); }
    void RegisterShadowHandler(const Ref<ShadowHandler>& handler);
    /// "_ShodowIntensity" of every caster's material.
    void SetShadowIntensity(float intensity);
    /// Where the ray from the point along the light meets the ground.
    Engine::Vector3 ProjectToGround(float x, float y, float z, Engine::Vector3 lightDirection);
    /// The casters in the order they registered.
    HIDDEN const std::vector<Ref<Engine::Renderer>>& Casters() const { return shadowHandlerRenderers; }
    HIDDEN const std::vector<Engine::Vector3>& ShadowVertices() const { return shadowVertices; }

private:
    std::vector<Ref<Engine::Renderer>> shadowHandlerRenderers;
    std::vector<Engine::Vector3> shadowVertices;
    std::vector<int> shadowTriangles;
    Ref<Engine::MeshFilter> shadowMeshFilter;
    Ref<Engine::RenderTexture> shadowTexture;
    Engine::Vector3 lightDirection;
    Ref<CameraCtrl> cameraCtrl;
    Ref<Engine::Transform> mainCameraTransform;
    Ref<Engine::Transform> shadowCameraTransform;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Init();
};

/// The night's shadows, with the weather "SummerNight": a blob under each athlete's feet in place of its own
/// shadow, and the ball's shadow in a night material. Main thread only.
class REFLECT NightShadowManager final : public Engine::Behaviour {
public:
    Ref<Engine::SceneObject> nightShadowGo;
    Ref<Engine::Material> nightBallShadowMaterial;
    Ref<Engine::Renderer> ballRenderer;

    /// The one that woke last; it may have been destroyed since.
    static Ref<NightShadowManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<NightShadowManager> instance() { return GetInstance(); }
    /// The blobs of the athletes' nodes, dead-ball models and normal-play models.
    HIDDEN const std::vector<std::pair<Ref<Engine::Transform>, Ref<Engine::Transform>>>& DeadBallTimeShadows() const {
        return deadballTimeShadowDict;
    }
    HIDDEN const std::vector<std::pair<Ref<Engine::Transform>, Ref<Engine::Transform>>>& NormalTimeShadows() const {
        return normalTimeShadowDict;
    }

private:
    std::vector<std::pair<Ref<Engine::Transform>, Ref<Engine::Transform>>> normalTimeShadowDict;
    std::vector<std::pair<Ref<Engine::Transform>, Ref<Engine::Transform>>> deadballTimeShadowDict;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void CreateShadows();
};

/// An athlete's own shadow mesh, the child "shadow": its material learns the sun's direction and the tint. The tint's
/// components are taken as they stand.
class REFLECT PlayerShadowCtrl final : public Engine::Behaviour {
public:
    Engine::Color color{22, 32, 19, 1};
    Engine::Vector3 lightDirection;
    Ref<Engine::Transform> directionalLight;
    Ref<Engine::Material> shadowMaterial;

private:
    void Start() override;
    void Update() override;
};

/// The ball's shadow: material 1 of its child "ball".
class REFLECT BallShadowCtrl final : public Engine::Behaviour {
public:
    Engine::Color color{22, 32, 19, 1};
    Engine::Vector3 lightDirection;
    Ref<Engine::Transform> directionalLight;
    Ref<Engine::Material> shadowMaterial;

private:
    void Start() override;
    void Update() override;
};

}
