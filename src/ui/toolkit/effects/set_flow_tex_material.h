#pragma once

#include "platform/engine/canvas/graphics/image.h"

namespace qx {

/// Has two slanting bands of light sweep across the image on its scene object. It takes the sprite's place in its
/// atlas on waking and the settings at the start; later changes have no effect.
class REFLECT SetFlowTexMaterial : public Engine::Behaviour {
public:
    Engine::Color color{1, 0.921569f, 0.0156863f, 1};
    float power = 0.55f;
    float speed = 5;
    float largeWidth = 0.003f;
    float littleWidth = 0.0003f;
    /// The distance between the bands, from 0 to 0.5.
    float length = 0.1f;
    /// Their slant, from 0 to 1.
    float skewRadio = 0.2f;
    /// These multiply the sprite's size and corner, for a light that covers another part of the atlas.
    float widthRateScale = 1;
    float heightRateScale = 1;
    float xOffsetRateScale = 1;
    float yOffsetRateScale = 1;

private:
    void Awake() override;
    void Start() override;

    /// The sprite's size and corner, as shares of its texture.
    float widthRate = 1;
    float heightRate = 1;
    float xOffsetRate = 0;
    float yOffsetRate = 0;
    Ref<Engine::Material> imageMat;
};

}
