#pragma once

#include "ui/toolkit/images/picture_source.h"

namespace qx {

/// From the start on, has a second picture's alpha cut the image or raw image on its scene object. It replaces their
/// material only if that is the default one or one for packed sprites.
class REFLECT AlphaMask : public PictureSource {
public:
    /// The mask itself, which comes before `Source` and `Path`.
    Ref<Engine::Sprite> Sprite;
    /// The mask's scale in x and y, and then its offset.
    Engine::Vector4 MaskTillingAndOffset{1, 1, 0, 0};

    void ApplySource();
    /// A material whose mask switches suit the mask already is left as it is, and so does not get the mask.
    Ref<Engine::Material> GetModifiedMaterial(const Ref<Engine::Material>& baseMaterial) override;

private:
    void Start() override { ApplySource(); }
    bool NeedsOwnCopy(const Ref<Engine::Material>& material) const;

    Ref<Engine::Sprite> _RealSprite;
};

}
