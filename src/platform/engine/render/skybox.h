#pragma once

#include "platform/engine/render/material.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// For the camera beside it, while enabled and given a material: the sky drawn in place of RenderSettings::skybox
/// when the camera clears to the skybox.
class REFLECT WRAPPED Skybox final : public Behaviour {
public:
    Ref<Material> material;
};

}
