/*
 * Adjusts how masks, touches and typed characters are let through, by overriding engine hooks or,
 * for the input field, by wrapping its validator.
 */
#include "ui/toolkit/widgets/input_filters.h"

#include "platform/engine/canvas/rect_transform_utility.h"

namespace qx {

using namespace Engine;
using namespace Engine::UI;
using Engine::ICanvasRaycastFilter;

Ref<Material> DirtyMask::GetModifiedMaterial(const Ref<Material>& baseMaterial) {
    const Ref<Material> modified = Mask::GetModifiedMaterial(baseMaterial);
    // This has to follow the base call, here and in OnEnable, so that it has the last word on the
    // pop instruction.
    KeepMasking();
    return modified;
}

void DirtyMask::OnEnable() {
    Mask::OnEnable();
    KeepMasking();
}

void DirtyMask::KeepMasking() {
    if (graphic())
        graphic()->canvasRenderer()->hasPopInstruction(false);
}

// An area blocks the point only if its rectangle contains it and one of its components is a filter
// that accepts it. Null areas, areas without a RectTransform and areas without a filter block
// nothing.
bool InverseRaycastLocationValid::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) {
    // Areas may list filters like this one, and a scene may make a circle of them.
    const RecursionGuard guard;
    if (!InvalidAreas)
        return true;
    for (const Ref<SceneObject>& area : InvalidAreas) {
        if (!area)
            continue;
        const Ref<RectTransform> rect = TryCast<RectTransform>(area->transform());
        if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, eventCamera))
            continue;
        for (const Ref<Component>& component : area->Components())
            if (const Ref<ICanvasRaycastFilter> filter = TryCast<ICanvasRaycastFilter>(component))
                if (filter->IsRaycastLocationValid(screenPoint, eventCamera))
                    return false;
    }
    return true;
}

char16_t FilterEmojiText::ValidateInput(const std::string&, int, char16_t addedChar) {
    // U+1F600 arrives as 0xD83D and 0xDE00, and both become 0. A symbol with a single unit, such
    // as U+2764, passes.
    return addedChar >= 0xD800 && addedChar <= 0xDFFF ? u'\0' : addedChar;
}

void FilterEmojiText::Start() {
    inputField = GetComponent<InputField>();
    if (!inputField)
        return;
    // A validator set earlier still runs, but its answer is dropped, and the check below sees the
    // character as it was typed.
    const InputField::OnValidateInput before = inputField->onValidateInput;
    inputField->onValidateInput =
        InputField::OnValidateInput([before](const std::string& text, int index, char16_t added) {
            if (before)
                before(text, index, added);
            return ValidateInput(text, index, added);
        });
}

}
