#pragma once

#include "platform/engine/canvas/graphics/graphic.h"

namespace qx::Engine::UI {

/// What masks share: touches outside the rectangle do not reach what lies below.
class REFLECT MaskBase : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) override;

protected:
    MaskBase() = default;

    void OnEnable() override;
    void OnDisable() override;
};

/// Shows what lies below its scene object only where that object's graphic is not transparent.
class REFLECT WRAPPED Mask : public MaskBase, public IMaterialModifier {
public:
    PROPERTY SERIALIZED bool showMaskGraphic() const { return showsGraphic; }
    void showMaskGraphic(bool value);
    PROPERTY Ref<Graphic> graphic() const { return GetComponent<Graphic>(); }
    /// A mask without an active graphic cuts nothing.
    bool MaskEnabled() const { return IsActive() && IsInEffect(graphic()); }

    /// Leaves the material as it is, and has the canvas renderer undo the masking after the children.
    Ref<Material> GetModifiedMaterial(const Ref<Material>& baseMaterial) override;

private:
    bool showsGraphic = true;
};

/// Cuts what lies below its scene object to its rectangle, taken upright in the canvas. It needs no graphic.
class REFLECT WRAPPED RectMask2D final : public MaskBase {};

}
