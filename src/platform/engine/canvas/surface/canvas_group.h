#pragma once

#include "platform/engine/canvas/ui_behaviour.h"

namespace qx::Engine {

/// Fades, disables or lets touches through everything on and below its scene object.
class REFLECT WRAPPED CanvasGroup final : public Behaviour {
public:
    /// Kept from 0 to 1.
    PROPERTY SERIALIZED float alpha() const { return opacity; }
    void alpha(float value);
    PROPERTY SERIALIZED bool interactable() const { return allowsInteraction; }
    void interactable(bool value);
    PROPERTY SERIALIZED bool ignoreParentGroups() const { return standsAlone; }
    void ignoreParentGroups(bool value);
    bool blocksRaycasts = true;

    /// What the groups on and above a transform come to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    HIDDEN static Effect EffectOn(const Transform& transform);
    /// The same for a scene object whose parent has the effect `inherited`.
    HIDDEN static Effect EffectOn(const SceneObject& object, Effect inherited);

private:
    void OnEnable() override { Announce(); }
    void OnDisable() override { Announce(); }
    void Announce();

    float opacity = 1;
    bool allowsInteraction = true;
    bool standsAlone = false;
};

}
