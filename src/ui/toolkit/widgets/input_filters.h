#pragma once

#include "platform/engine/canvas/graphics/masks.h"
#include "platform/engine/canvas/widgets/input_field.h"

namespace qx {

/// A mask whose masking stays in force after its children are drawn: its canvas renderer pops nothing.
class REFLECT DirtyMask final : public Engine::UI::Mask {
public:
    Ref<Engine::Material> GetModifiedMaterial(const Ref<Engine::Material>& baseMaterial) override;

private:
    void OnEnable() override;
    void KeepMasking();
};

/// Lets touches fall through to what lies below wherever one of the listed areas would take them itself.
class REFLECT InverseRaycastLocationValid final : public Engine::UI::UIBehaviour, public Engine::ICanvasRaycastFilter {
public:
    Array<Ref<Engine::SceneObject>> InvalidAreas = nullptr;

    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const Ref<Engine::Camera>& eventCamera) override;
};

/// Keeps characters outside the basic multilingual plane, which are most emoji, out of the input field beside it.
class REFLECT FilterEmojiText final : public Engine::Behaviour {
public:
    Ref<Engine::UI::InputField> inputField;

    /// The character, or 0 for either half of a surrogate pair.
    static char16_t ValidateInput(const std::string& text, int charIndex, char16_t addedChar);

private:
    void Start() override;
};

}
