#pragma once

#include "platform/engine/canvas/graphics/image.h"

namespace qx {

/// Scrolls the texture of the image on its scene object sideways in a loop, in real time. Without an image, or a
/// shader that the device can run, it disables itself.
class REFLECT ScrollEffect : public Engine::Behaviour {
public:
    /// Loops for each second.
    float xScrollSpeed = 0;
    /// By default "Custom/UI/Scroll Packed Sprites". It is given the float "_XScrollValue", from 0 to 1.
    Ref<Engine::Shader> shader;

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void CreateMaterial();

    Ref<Engine::Material> material;
    Ref<Engine::UI::Image> img;
    /// Seconds into the loop, and of the whole loop.
    float moveTime = 0;
    float loopTime = 0;
};

}
