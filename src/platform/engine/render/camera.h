#pragma once

#include "platform/engine/maths/shapes.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/scene/behaviour.h"

#include <optional>

namespace qx::Engine {

/// Skybox clears to the background colour and then draws RenderSettings::skybox, when there is one.
enum class REFLECT CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// Looks along its transform's z. Screen points are pixels from the bottom left corner, and viewport points run from
/// 0 to 1 over the camera's rectangle; the z of both is the distance in front of the camera.
class REFLECT WRAPPED Camera final : public Behaviour {
public:
    /// The first enabled camera tagged "MainCamera".
    PROPERTY static Ref<Camera> main();
    /// The one whose picture is being drawn, also while the behaviours beside a renderer are told that it will draw
    /// them; none outside the drawing of a camera.
    PROPERTY static Ref<Camera> current();
    /// The enabled ones, in the order in which they draw.
    PROPERTY static Array<Ref<Camera>> allCameras();
    /// The same, into a list whose memory is used again.
    HIDDEN static void ListInOrder(std::vector<Ref<Camera>>& cameras);

    /// Lower depths draw first.
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    int cullingMask = -1;
    bool orthographic = false;
    /// Half the height of what an orthographic camera sees.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The share of the target that it draws to.
    Rect rect{0, 0, 1, 1};
    /// None means the screen.
    Ref<RenderTexture> targetTexture;
    // Permissions that the device makes no use of.
    bool allowHDR = true;
    bool allowMSAA = true;
    bool useOcclusionCulling = true;

    /// In whole pixels, inside the target.
    PROPERTY Rect pixelRect() const;
    PROPERTY int pixelWidth() const { return Truncate(pixelRect().width); }
    PROPERTY int pixelHeight() const { return Truncate(pixelRect().height); }
    /// Width over height: of the pixel rectangle until it is set, and again after ResetAspect.
    PROPERTY float aspect() const;
    void aspect(float value) { givenAspect = value; }
    void ResetAspect() { givenAspect.reset(); }
    /// Camera space looks along -z. The transform's scale plays no part. Once set, it no longer follows the
    /// transform, until ResetWorldToCameraMatrix.
    PROPERTY Matrix4x4 worldToCameraMatrix() const;
    void worldToCameraMatrix(const Matrix4x4& value) { givenView = value; }
    void ResetWorldToCameraMatrix() { givenView.reset(); }
    /// From camera space to clip space, in which what is seen lies from -1 to 1 on every axis. Once set, it no
    /// longer follows the field of view, the size, the clip planes or the aspect, until ResetProjectionMatrix.
    PROPERTY Matrix4x4 projectionMatrix() const;
    void projectionMatrix(const Matrix4x4& value) { givenProjection = value; }
    void ResetProjectionMatrix() { givenProjection.reset(); }
    /// The projection, with its near plane replaced by the plane (x, y, z) · point + w = 0 of camera space; what lies
    /// behind the plane's normal is cut off. The other planes of the view stay nearly where they were.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;
    HIDDEN bool Sees(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer) & 1; }

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector3 point) const;

    /// Takes every setting of the other camera, set matrices included, and its transform's position and rotation.
    void CopyFrom(const Ref<Camera>& other);
    /// Draws its picture now, enabled or not. Raises while anything is being drawn, except inside
    /// IWillRenderObject::OnWillRenderObject.
    void Render();

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Half the width and height of what it sees at that distance.
    Vector2 HalfExtentAt(float distance) const;
    /// From viewport x and y to a point in camera space at that distance in front of the camera.
    Vector3 UnprojectAt(Vector2 viewport, float distance) const;

    std::optional<float> givenAspect;
    std::optional<Matrix4x4> givenView;
    std::optional<Matrix4x4> givenProjection;
};

/// For a behaviour beside a renderer: told before each camera draws that renderer, once per camera and picture, with
/// Camera::current() set. It may render other cameras from here.
class REFLECT IWillRenderObject {
public:
    virtual ~IWillRenderObject() = default;
    virtual void OnWillRenderObject() = 0;
};

}
