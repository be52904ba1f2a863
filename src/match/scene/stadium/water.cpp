/*
 * Draws the scene mirrored in the water's plane into a texture that the water's material reads.
 * Whenever a camera is about to draw the surface, OnWillRenderObject turns the quality into a
 * shader level and, if that quality has a texture size and a layer mask, goes on to
 * RenderReflection. That renders through a disabled mirror camera, kept per viewing camera, into
 * one texture per surface. A static flag shared by all surfaces stops the mirror's own render from
 * starting another reflection. The texture and mirror cameras are made on demand and destroyed in
 * OnDisable.
 */
#include "match/scene/stadium/water.h"

#include "foundation/quality/quality_manager.h"
#include "platform/engine/render/box_maths.h"
#include "platform/engine/render/gl.h"
#include "platform/engine/render/skybox.h"
#include "platform/engine/scene/layer_mask.h"
#include "platform/engine/system/preferences.h"
#include "platform/engine/system/system_info.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;
using MatchConstants::QualityLevel;

namespace {

constexpr const char* QualityKey = "Water";
/// The layer that reflections never show.
constexpr int HiddenLayer = 4;

// The elements lie column by column, so row 0, column 3 is element 12.
float& At(Matrix4x4& matrix, int row, int column) {
    return matrix.elements[column * 4 + row];
}

/// The part of a square picture of `size` texels that a surface in `box` can read where it reads the picture by its
/// place on the screen of `viewProjection`, in shares of the picture, with two texels to spare for filtering; all of
/// it where the box cannot tell.
Rect ReadPart(const std::optional<Bounds>& box, const Matrix4x4& viewProjection, int size) {
    const std::optional<Rect> seen = box ? SeenExtent(*box, {}, viewProjection) : std::nullopt;
    if (!seen)
        return {0, 0, 1, 1};
    const float texels = static_cast<float>(size);
    // Maps a device coordinate from -1..1 to texels, rounds it outwards and keeps it inside the
    // picture. With 512 texels, -0.5 gives 128 - 2 = 126 and 0.5 gives 384 + 2 = 386, a part 260
    // texels wide.
    const auto texel = [&](float device, float (*round)(float), float spare) {
        return std::clamp(round((device + 1) / 2 * texels) + spare, 0.0f, texels);
    };
    const float left = texel(seen->x, std::floor, -2);
    const float right = texel(seen->xMax(), std::ceil, 2);
    const float bottom = texel(seen->y, std::floor, -2);
    const float top = texel(seen->yMax(), std::ceil, 2);
    // At least one texel stays in each direction, because Cropped divides by the width and height.
    return {left / texels, bottom / texels, std::max(right - left, 1.0f) / texels,
            std::max(top - bottom, 1.0f) / texels};
}

/// The projection that shows the part `share` of the picture of `projection` over a whole viewport.
Matrix4x4 Cropped(Matrix4x4 projection, const Rect& share) {
    // Scales and shifts clip space so that the share fills -1..1. For x = 0.5 and width = 0.5 the
    // scale is 2 and the shift -1: device 0 goes to -1 and 1 stays at 1. The shift sits in column
    // 3, so it is multiplied by w and survives the perspective divide.
    Matrix4x4 crop = Matrix4x4::identity();
    At(crop, 0, 0) = 1 / share.width;
    At(crop, 0, 3) = (1 - 2 * share.x - share.width) / share.width;
    At(crop, 1, 1) = 1 / share.height;
    At(crop, 1, 3) = (1 - 2 * share.y - share.height) / share.height;
    return crop * projection;
}

/// Restores what the reflection changed, however it ends.
class ReflectionScope {
public:
    ReflectionScope(bool& flag, bool inverted) : flag(flag), inverted(inverted) {
        flag = true;
        // Mirroring reverses the winding of triangles, so culling is turned round relative to the
        // state found, not simply switched on.
        GL::invertCulling(!inverted);
    }
    ~ReflectionScope() {
        GL::invertCulling(inverted);
        flag = false;
    }
    // A copy would run the restore a second time and could drop the flag while the reflection is
    // still being drawn.
    ReflectionScope(const ReflectionScope&) = delete;
    ReflectionScope& operator=(const ReflectionScope&) = delete;

private:
    bool& flag;
    bool inverted;
};

}

int Water::reflectionTextureSize() const {
    switch (quality) {
    case Quality::Medium:
    case Quality::High:
        return 512;
    case Quality::Uber:
        return 1024;
    // Fastest and Low get no texture; OnWillRenderObject reads the 0 as no reflection.
    default:
        return 0;
    }
}

int Water::reflectionMask() const {
    switch (quality) {
    case Quality::Medium:
        return mediumReflectionMask;
    case Quality::High:
    case Quality::Uber:
        return highReflectionMask;
    default:
        return 0;
    }
}

int Water::GetQuality() {
    return Preferences::GetInt(QualityKey, static_cast<int>(Quality::High));
}

void Water::SetQuality(Quality value) {
    const Array<Ref<EngineObject>> surfaces = FindObjectsOfType(TypeOf<Water>());
    if (surfaces.Count() == 0) {
        Preferences::SetInt(QualityKey, static_cast<int>(value));
        return;
    }
    for (const Ref<EngineObject>& surface : surfaces)
        Cast<Water>(surface)->quality = value;
}

Matrix4x4 Water::CalculateReflectionMatrix(Vector4 plane) {
    const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    Matrix4x4 m;
    // Each point p moves to p - 2(n·p + d)n. For the plane y = 2, given as (0, 1, 0, -2), the
    // second row is (0, -1, 0, 4), so a point at height 5 lands at -1.
    const float rows[4][4] = {{1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d},
                              {-2 * a * b, 1 - 2 * b * b, -2 * b * c, -2 * b * d},
                              {-2 * a * c, -2 * b * c, 1 - 2 * c * c, -2 * c * d},
                              {0, 0, 0, 1}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            At(m, row, column) = rows[row][column];
    return m;
}

Vector4 Water::CameraSpacePlane(const Camera& camera, Vector3 point, Vector3 normal, float sideSign) {
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Vector3 at = view.MultiplyPoint3x4(point);
    // The normal is transformed as a direction, without the camera's translation, and brought back
    // to length 1. The fourth component then makes the plane equation zero at the given point.
    const Vector3 facing = view.MultiplyVector(normal).normalized() * sideSign;
    return {facing.x, facing.y, facing.z, -Vector3::Dot(at, facing)};
}

void Water::Awake() {
    mTrans = transform();
    mRen = GetComponent<Renderer>();
    mat = mRen ? mRen->material() : nullptr;
    // A stored number outside the enum is pulled to its nearest end: 7 becomes Uber, -1 becomes
    // Fastest.
    quality = static_cast<Quality>(std::clamp(GetQuality(), 0, 4));
}

void Water::Start() {
    if (QualityManager::GetLevel() == static_cast<int>(QualityLevel::High))
        return;
    const int water = LayerMask::NameToLayer("Water");
    // Below the highest device level both masks shrink to the water layer alone. A layer that is
    // not found gives mask 0, hence no reflection, and avoids a shift by a negative count.
    highReflectionMask = mediumReflectionMask = water < 0 ? 0 : 1 << water;
    if (mainLight)
        mainLight->shadows = LightShadows::None;
}

void Water::LateUpdate() {
    const Ref<Camera> main = Camera::main();
    if (!keepUnderCamera || !main)
        return;
    const Vector3 eye = main->transform()->position();
    // Only x and z follow the camera. The height must stay, since RenderReflection takes the
    // mirror plane from this position.
    const Vector3 place{eye.x, mTrans->position().y, eye.z};
    if (place != mTrans->position())
        mTrans->position(place);
}

void Water::OnDisable() {
    Clear();
    // GetReflectionCamera made a scene object for each mirror, so the whole object goes, not just
    // its camera. Emptying the map lets new mirrors be made if the surface is enabled again.
    for (const auto& [id, camera] : mCameras)
        if (camera)
            EngineObject::DestroyImmediate(camera->sceneObject());
    mCameras.clear();
}

void Water::Clear() {
    if (mTex)
        EngineObject::DestroyImmediate(mTex);
    // The null tells GetReflectionCamera to make a new texture.
    mTex = nullptr;
}

void Water::SetShaderLevel(int level) {
    // The limit is set on the shader itself, so other materials that use the same shader object
    // are affected too.
    if (mat && mat->shader())
        mat->shader()->maximumLOD = level;
}

void Water::OnWillRenderObject() {
    // The mirror's render may reach this or another water surface and call back here; without this
    // return it would recurse.
    if (mIsRendering)
        return;
    if (!isActiveAndEnabled() || !mRen || !mRen->enabled()) {
        Clear();
        return;
    }
    const Ref<Camera> current = Camera::current();
    if (!mat || !current)
        return;
    if (!SystemInfo::supportsImageEffects()) {
        // The surface's own quality is overwritten, so it stays Fastest from then on unless
        // something sets it again.
        quality = Quality::Fastest;
        SetShaderLevel(100);
        Clear();
        return;
    }
    if (quality == Quality::Fastest) {
        SetShaderLevel(200);
        Clear();
        return;
    }
    const int mask = reflectionMask();
    const int size = reflectionTextureSize();
    // Low ends here with size 0, and so does Medium or above when its mask is empty. Medium with a
    // mask has size 512 and passes.
    if (size < 512 || mask == 0) {
        SetShaderLevel(300);
        Clear();
        return;
    }
    SetShaderLevel(400);
    RenderReflection(current, mask, size);
}

void Water::RenderReflection(const Ref<Camera>& current, int mask, int size) {
    // The current culling state is read before the scope changes it, and the scope lives until the
    // method returns, so it covers the whole render.
    const ReflectionScope scope(mIsRendering, GL::invertCulling());
    const Ref<Camera> mirror = GetReflectionCamera(current, size);
    const Vector3 point = mTrans->position();
    const Vector3 normal = mTrans->up();
    CopyCamera(*current, *mirror);

    const Vector4 plane{normal.x, normal.y, normal.z, -Vector3::Dot(normal, point)};
    const Matrix4x4 reflection = CalculateReflectionMatrix(plane);
    const Vector3 eye = current->transform()->position();
    const Vector3 mirroredEye = reflection.MultiplyPoint3x4(eye);
    // Points are mirrored in world space first and then viewed by the current camera, so the
    // reflection lines up with that camera's screen.
    mirror->worldToCameraMatrix(current->worldToCameraMatrix() * reflection);
    // The mirror's view matrix must already be set, because CameraSpacePlane reads it. Using the
    // water plane as the near plane cuts away what lies below the surface, which would otherwise
    // show up in the reflection.
    const Matrix4x4 oblique = current->CalculateObliqueMatrix(CameraSpacePlane(*mirror, point, normal, 1));
    // The surface's shader reads the reflection where the surface lies on the screen, so only that part of it is
    // drawn: the mirror's viewport covers it, and its projection shows there what the whole picture would.
    const Rect part = ReadPart(static_cast<const DrawSource&>(*mRen).SeenBounds(),
                               current->projectionMatrix() * current->worldToCameraMatrix(), size);
    mirror->rect = part;
    mirror->projectionMatrix(Cropped(oblique, part));
    mirror->cullingMask = mask & ~(1 << HiddenLayer);
    mirror->targetTexture = mTex;

    const Ref<Transform> place = mirror->transform();
    const Vector3 angles = current->transform()->eulerAngles();
    place->position(mirroredEye);
    place->eulerAngles({0, angles.y, angles.z});
    mirror->Render();
    place->position(eye);
}

Ref<Camera> Water::GetReflectionCamera(const Ref<Camera>& current, int size) {
    // A change of quality that changes the size, such as High to Uber (512 to 1024), replaces the
    // texture. All viewing cameras share it, which works because it is redrawn before each one
    // draws the surface.
    if (!mTex || mTexSize != size) {
        Clear();
        mTex = New<RenderTexture>(size, size, 16);
        mTex->name("__MirrorReflection" + std::to_string(GetInstanceID()));
        mTexSize = size;
    }
    // The lookup adds an empty entry for a camera not seen before, and the reference lets the new
    // mirror be stored straight into it.
    Ref<Camera>& mirror = mCameras[current->GetInstanceID()];
    if (!mirror) {
        const Ref<SceneObject> holder = New<SceneObject>("Mirror Refl Camera id" + std::to_string(GetInstanceID()) +
                                                         " for " + std::to_string(current->GetInstanceID()));
        mirror = holder->AddComponent<Camera>();
        holder->AddComponent<Skybox>();
        // Disabled, so that it draws only when RenderReflection calls Render and not by itself
        // every frame.
        mirror->enabled(false);
        holder->transform()->position(mTrans->position());
        holder->transform()->rotation(mTrans->rotation());
    }
    // Bound on every call, because the texture may just have been replaced.
    if (mat->HasProperty("_ReflectionTex"))
        mat->SetTexture("_ReflectionTex", mTex);
    return mirror;
}

void Water::CopyCamera(const Camera& source, Camera& destination) {
    if (source.clearFlags == CameraClearFlags::Skybox)
        if (const Ref<Skybox> sky = destination.GetComponent<Skybox>()) {
            const Ref<Skybox> own = source.GetComponent<Skybox>();
            // A source without a sky of its own switches the mirror's off and empties it, so a sky
            // copied earlier does not linger.
            sky->enabled(own && own->material);
            sky->material = own ? own->material : nullptr;
        }
    destination.clearFlags = source.clearFlags;
    destination.backgroundColor = source.backgroundColor;
    destination.farClipPlane = source.farClipPlane;
    destination.nearClipPlane = source.nearClipPlane;
    destination.orthographic = source.orthographic;
    destination.fieldOfView = source.fieldOfView;
    destination.aspect(source.aspect());
    destination.orthographicSize = source.orthographicSize;
}

}
