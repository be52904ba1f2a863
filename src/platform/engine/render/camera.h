#pragma once

#include "platform/engine/maths/shapes.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// Skybox clears to the background colour and then draws RenderSettings::skybox, when there is one.
enum class REFLECT CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// Looks along its transform's z. Screen points are pixels from the bottom left corner, and viewport points run from
/// 0 to 1 over the camera's rectangle; the z of both is the distance in front of the camera.
class REFLECT WRAPPED Camera final : public Behaviour {
public:
    /// The first enabled camera tagged "MainCamera".
    PROPERTY static Ref<Camera> main();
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
    PROPERTY float aspect() const;
    /// Camera space looks along -z. The transform's scale plays no part.
    PROPERTY Matrix4x4 worldToCameraMatrix() const;
    PROPERTY Matrix4x4 projectionMatrix() const;
    HIDDEN bool Sees(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer) & 1; }

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector3 point) const;

    /// Draws its picture now, enabled or not. Raises while anything is being drawn.
    void Render();

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Half the width and height of what it sees at that distance.
    Vector2 HalfExtentAt(float distance) const;
};

}
