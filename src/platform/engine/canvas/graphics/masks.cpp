/*
 * Masks report to the canvas batches when they are switched or their graphic is shown or hidden,
 * and keep raycasts inside their rectangle.
 */
#include "platform/engine/canvas/graphics/masks.h"

#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/canvas/surface/canvas_batches.h"

namespace qx::Engine::UI {

bool MaskBase::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) {
    // A switched-off mask accepts every point.
    return !IsActive() || RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void MaskBase::OnEnable() {
    CanvasBatches::NoteStructureChange();
}

void MaskBase::OnDisable() {
    CanvasBatches::NoteStructureChange();
}

void Mask::showMaskGraphic(bool value) {
    if (Store(showsGraphic, value))
        CanvasBatches::NoteStructureChange();
}

Ref<Material> Mask::GetModifiedMaterial(const Ref<Material>& baseMaterial) {
    // The flag is set only while the mask cuts; MaskEnabled also ensures that there is a graphic.
    if (MaskEnabled())
        graphic()->canvasRenderer()->hasPopInstruction(true);
    return baseMaterial;
}

}
