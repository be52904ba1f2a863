/*
 * Manages the canvases that are enabled and fits root canvases in the screen modes to the screen
 * or to a camera's picture. Settings are stored on the canvas itself, while most getters go up to
 * the root through Parent, which caches its result by hierarchy version. OnEnable creates the
 * batches and registers the canvas for drawing; OrderIn then decides whether and where it appears
 * for a viewer, PrepareFor refits it, and Draw hands over to the batches.
 */
#include "platform/engine/canvas/surface/canvas.h"

#include "platform/engine/canvas/graphics/graphic.h"
#include "platform/engine/canvas/surface/canvas_batches.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/sorting_layer.h"
#include "platform/runtime/threads/kept.h"

namespace qx::Engine {

namespace {

struct EnabledCanvases {
    std::vector<Ref<Canvas>> canvases;
    uint64_t lastNumber = 0;
};

/// Where a canvas that covers the screen or a camera's picture stands.
struct Placement {
    Vector2 pixels;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float unitsPerPixel = 1;
};

Placement OverScreen() {
    const Vector2 pixels(Screen::width(), Screen::height());
    // The centre is at half the pixel size, so the bottom left corner falls on the world's origin
    // and one unit is one pixel.
    return {pixels, Vector3::FromXY(pixels / 2)};
}

Placement Before(const Camera& camera, float distance) {
    const Vector2 pixels = camera.pixelRect().size();
    // Half the height that the camera sees at that distance. For a 60 degree view at distance 100
    // it is about 57.7, so a picture 1080 pixels high gets about 0.107 units per pixel.
    const float halfHeight =
        camera.orthographic ? camera.orthographicSize : distance * Mathf::Tan(camera.fieldOfView / 2 * Mathf::Deg2Rad);
    const Ref<Transform> eye = camera.transform();
    return {pixels, eye->position() + eye->forward() * distance, eye->rotation(),
            2 * halfHeight / Mathf::Max(pixels.y, 1)};
}

}

void Canvas::renderMode(RenderMode value) {
    mode = value;
    FitToScreen();
}

void Canvas::worldCamera(const Ref<Camera>& value) {
    camera = value;
    FitToScreen();
}

void Canvas::scaleFactor(float value) {
    Rescale(scale, value);
}

void Canvas::referencePixelsPerUnit(float value) {
    Rescale(spriteDensity, value);
}

void Canvas::overrideSorting(bool value) {
    hasOwnOrder = value;
    // The canvas above either takes in these renderers or leaves them out, so the collected steps
    // have to be gathered again.
    CanvasBatches::NoteStructureChange();
}

void Canvas::ForceUpdateCanvases() {
    UI::CanvasUpdates::Run();
}

Ref<Camera> Canvas::EventCamera() const {
    if (IsOverlay())
        return nullptr;
    return worldCamera() ? worldCamera() : Camera::main();
}

const std::vector<Ref<Canvas>>& Canvas::Enabled() {
    return Kept<EnabledCanvases>().canvases;
}

void Canvas::FitAllToScreen() {
    // By place, because the notices of a new size may enable and disable canvases.
    for (size_t place = 0; place < Enabled().size(); ++place)
        Ref(Enabled()[place])->FitToScreen();
}

void Canvas::OnEnable() {
    auto& enabled = Kept<EnabledCanvases>();
    enabled.canvases.emplace_back(this);
    // Numbers keep rising and are not given back on disabling, so a canvas that is enabled again
    // goes above its equals.
    enableNumber = ++enabled.lastNumber;
    batches = std::make_shared<CanvasBatches>();
    Drawing::Add(this);
    CanvasBatches::NoteStructureChange();
    UI::CanvasUpdates::JoinFrames();
    FitToScreen();
    RebuildGraphics();
}

void Canvas::OnDisable() {
    std::erase(Kept<EnabledCanvases>().canvases, this);
    batches = nullptr;
    Drawing::Remove(this);
    CanvasBatches::NoteStructureChange();
}

std::optional<DrawOrder> Canvas::OrderIn(const Camera* viewer) const {
    // An overlay is drawn only in the pass without a viewer, and other canvases only in passes
    // with one.
    if (!SortsItself() || !IsShown() || IsOverlay() != !viewer)
        return std::nullopt;
    const bool belongsToAnother = renderMode() == RenderMode::ScreenSpaceCamera && viewer != worldCamera().Get();
    if (viewer && (belongsToAnother || !viewer->Sees(Root().sceneObject()->layer())))
        return std::nullopt;
    // Layer and order are this canvas's own, but the position is the root's.
    return DrawOrder{SortingLayer::GetLayerValueFromName(layerName), order, Root().transform()->position()};
}

void Canvas::PrepareFor(const Camera& /*viewer*/) {
    // The camera's picture may have changed its size since the last frame, as when a camera is pointed at a texture
    // just before it renders once.
    if (!isRootCanvas() || IsOverlay() || mode == RenderMode::WorldSpace)
        return;
    const std::optional<Fit> before = fit;
    FitToScreen();
    // A new fit can make layout and graphics stale, so they are rebuilt before this frame is
    // drawn.
    if (fit != before)
        UI::CanvasUpdates::Run();
}

void Canvas::Draw(const DrawPass& pass) {
    // The local pointer keeps the batches alive if OnDisable resets the member during the draw.
    if (const std::shared_ptr<CanvasBatches> held = batches)
        held->Draw(pass, transform(), *Root().transform());
}

const Canvas* Canvas::Parent() const {
    if (!sceneObject() || IsDestroyed())
        return nullptr;
    const Ref<Transform> above = transform()->parent();
    // The search upwards runs only when the hierarchy has changed since the last call.
    if (std::exchange(parentVersion, Transform::HierarchyVersion()) != Transform::HierarchyVersion())
        knownParent = above ? above->GetComponentInParent<Canvas>(true).Get() : nullptr;
    return knownParent;
}

bool Canvas::IsOverlay() const {
    return renderMode() != RenderMode::WorldSpace && (renderMode() != RenderMode::ScreenSpaceCamera || !worldCamera());
}

void Canvas::FitToScreen() {
    if (!isActiveAndEnabled() || !isRootCanvas() || mode == RenderMode::WorldSpace)
        return;
    // A root canvas in a screen mode that is no overlay must have a camera, so `camera` is not
    // null here.
    const Placement placement = IsOverlay() ? OverScreen() : Before(*camera, planeDistance);
    const Ref<RectTransform> rect = Cast<RectTransform>(transform());
    // With 1920 pixels and a scale of 2 the rectangle is 960 units wide, and the doubled local
    // scale makes it cover the 1920 pixels again.
    const Vector2 size = placement.pixels / scale;
    // Setting the transform has everything below it batched again, so that is done only after a change.
    const Fit wanted{placement.position,
                     placement.rotation * Vector3::up(),
                     placement.rotation * Vector3::forward(),
                     placement.unitsPerPixel * scale,
                     size,
                     rect->WorldVersion()};
    // The world version is part of the comparison, so a transform that something else has moved is
    // fitted anew.
    if (fit == wanted)
        return;
    const Ref<Transform> above = rect->parent();
    // The parent's scale is divided out below, so that the canvas ends at the wanted world scale.
    // A parent scale of 0 counts as 1 to avoid dividing by it.
    const float outerScale = above && above->lossyScale().y != 0 ? above->lossyScale().y : 1;
    // The placement gives the centre, so the pivot has to be there before the position is set.
    rect->pivot({0.5f, 0.5f});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    rect->localScale(Vector3::one() * (wanted.scale / outerScale));
    rect->rotation(placement.rotation);
    rect->position(wanted.position);
    // Reading the matrix makes the version follow later changes.
    rect->localToWorldMatrix();
    fit = wanted;
    // The writes above changed the version themselves. Without taking the new one, the next call
    // would see a difference and fit again.
    fit->worldVersion = rect->WorldVersion();
}

void Canvas::Rescale(float& setting, float value) {
    // The negated comparison also turns away NaN. On an inactive canvas the value is still stored,
    // and OnEnable does the fitting and rebuilding later.
    if (!(value > 0) || std::isinf(value) || std::exchange(setting, value) == value || !isActiveAndEnabled())
        return;
    FitToScreen();
    RebuildGraphics();
}

void Canvas::RebuildGraphics() const {
    for (const Ref<UI::Graphic>& graphic : GetComponentsInChildren<UI::Graphic>())
        graphic->SetAllDirty();
}

}
