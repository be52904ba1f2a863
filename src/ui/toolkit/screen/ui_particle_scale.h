#pragma once

#include "platform/engine/canvas/surface/canvas_scaler.h"

namespace qx {

/// Shrinks the particle effects on and below its scene object once, at the start, if the screen is narrower in shape
/// than the one that they were designed for.
class REFLECT UIParticleScale : public Engine::Behaviour {
public:
    /// When set, its reference resolution is the design size.
    Ref<Engine::UI::CanvasScaler> currCanvasScaler;
    float designWidth = 1334;
    float designHeight = 750;

private:
    struct ScaleData {
        Weak<Engine::Transform> transform;
        Engine::Vector3 beginScale = Engine::Vector3::one();
    };

    void Awake() override;
    void Start() override;

    std::vector<ScaleData> scaleDatas;
};

}
