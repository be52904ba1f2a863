#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

enum class REFLECT LightType { Spot = 0, Directional = 1, Point = 2 };
enum class REFLECT LightShadows { None = 0, Hard = 1, Soft = 2 };

/// A light of the scene. Only directional lights light anything, and only one at a time: the first that was enabled
/// of those still enabled, which is the scene's sun. Spot and point lights may be placed, and are ignored. The sun
/// shines along its transform's z.
class REFLECT WRAPPED Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    /// Soft shadows are filtered over several texels of the shadow map; the device's quality settings may turn
    /// shadows off whatever the light says.
    LightShadows shadows = LightShadows::None;
    /// 1 leaves only the ambient light in a shadow, 0 makes shadows invisible.
    float shadowStrength = 1;
    /// How far, in world units, a surface must lie behind what the light sees first to be in its shadow.
    float shadowBias = 0.05f;

    /// The light that lights the scene, or none.
    HIDDEN static Ref<Light> Sun();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}
