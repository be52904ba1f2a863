/*
 * Derives a scale for the root canvas from the event camera's pixel size, or from the screen when
 * there is no such camera, and hands it over again in each Update.
 */
#include "platform/engine/canvas/surface/canvas_scaler.h"

#include "platform/engine/canvas/axes.h"
#include "platform/engine/render/screen.h"

namespace qx::Engine::UI {

void CanvasScaler::OnAttached() {
    canvas = sceneObject()->EnsureComponent<Canvas>();
}

void CanvasScaler::Update() {
    if (!canvas || !canvas->isRootCanvas())
        return;
    canvas->referencePixelsPerUnit(referencePixelsPerUnit);
    // A canvas in world space takes the pixels per unit but keeps its own scale.
    if (canvas->renderMode() == RenderMode::WorldSpace)
        return;
    const Ref<Camera> camera = canvas->EventCamera();
    canvas->scaleFactor(ScaleFor(camera ? camera->pixelRect().size() : Vector2(Screen::width(), Screen::height())));
}

// With a reference of 800 by 600, a screen of 1600 by 600 gives 2 by width and 1 by height. Expand
// takes 1, Shrink takes 2, and a match of 0.5 takes about 1.41.
float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return Mathf::Min(byWidth, byHeight);
    if (screenMatchMode == ScreenMatchMode::Shrink)
        return Mathf::Max(byWidth, byHeight);
    // A geometric mean, so that twice the width and half the height cancel out half-way.
    const float weight = Share(matchWidthOrHeight);
    return Mathf::Pow(byWidth, 1 - weight) * Mathf::Pow(byHeight, weight);
}

}
