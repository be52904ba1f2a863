#pragma once

#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/renderer.h"

#include <map>

namespace qx {

/// A water surface of the stadium: before each camera draws it, it renders that camera's view mirrored in its plane
/// into a texture, "_ReflectionTex" of its material, at the quality kept under the preference "Water"; and it stays
/// under the main camera. Main thread only.
class REFLECT Water final : public Engine::Behaviour, public Engine::IWillRenderObject {
public:
    enum class REFLECT Quality { Fastest = 0, Low = 1, Medium = 2, High = 3, Uber = 4 };

    Quality quality = Quality::High;
    int highReflectionMask = -1;
    int mediumReflectionMask = -1;
    bool keepUnderCamera = true;
    /// Below the highest device quality its shadows are switched off.
    Ref<Engine::Light> mainLight;

    /// 512 for Medium and High, 1024 for Uber, else 0.
    PROPERTY int reflectionTextureSize() const;
    /// The medium mask for Medium, the high one for High and Uber, else none.
    PROPERTY int reflectionMask() const;
    PROPERTY bool useRefraction() const { return quality > Quality::Fastest; }
    /// The reflection, once made.
    PROPERTY Ref<Engine::RenderTexture> reflectionTexture() const { return mTex; }
    PROPERTY int reflectionCameraCount() const { return static_cast<int>(mCameras.size()); }
    PROPERTY Ref<Engine::Material> material() const { return mat; }

    /// The stored quality, 3 (High) without one.
    static int GetQuality();
    /// Sets the quality of the live surfaces; only when there are none is it stored.
    static void SetQuality(Quality value);

    /// The matrix that mirrors points in the plane a·x + b·y + c·z + d = 0, with (a, b, c) of length 1.
    static Engine::Matrix4x4 CalculateReflectionMatrix(Engine::Vector4 plane);
    /// That plane in the camera's space, its normal turned by `sideSign`.
    HIDDEN static Engine::Vector4 CameraSpacePlane(const Engine::Camera& camera, Engine::Vector3 point,
                                                   Engine::Vector3 normal, float sideSign);

    void OnWillRenderObject() override;

private:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void Clear();
    void SetShaderLevel(int level);
    Ref<Engine::Camera> GetReflectionCamera(const Ref<Engine::Camera>& current, int size);
    static void CopyCamera(const Engine::Camera& source, Engine::Camera& destination);
    void RenderReflection(const Ref<Engine::Camera>& current, int mask, int size);

    Ref<Engine::Transform> mTrans;
    Ref<Engine::Renderer> mRen;
    Ref<Engine::Material> mat;
    /// By the instance of the camera that draws the surface.
    std::map<int, Ref<Engine::Camera>> mCameras;
    Ref<Engine::RenderTexture> mTex;
    int mTexSize = 0;
    /// Shared by every surface: a reflection is being drawn.
    static inline bool mIsRendering = false;
};

}
