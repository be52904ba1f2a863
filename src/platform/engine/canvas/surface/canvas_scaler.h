#pragma once

#include "platform/engine/canvas/surface/canvas.h"

namespace qx::Engine::UI {

/// Sets the scale of the root canvas on its scene object, when enabled and in every frame.
class REFLECT WRAPPED CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// With Expand the canvas is never smaller than the reference, and with Shrink never larger.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// For ConstantPixelSize.
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 keeps the reference width, 1 the reference height.
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

private:
    void OnAttached() override;
    void OnEnable() override { Update(); }
    void Update() override;
    float ScaleFor(Vector2 screen) const;

    Ref<Canvas> canvas;
};

}
