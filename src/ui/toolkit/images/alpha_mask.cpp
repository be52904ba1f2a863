/*
 * Resolves the mask sprite, notes whether it is packed and puts a masking material on the graphics
 * that it may change. When a material is then asked for, GetModifiedMaterial compares its switches
 * with that note and hands back either the same material or a copy that carries the mask's
 * texture, scale, offset and place in its atlas.
 */
#include "ui/toolkit/images/alpha_mask.h"

#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

namespace {

constexpr const char* maskMaterialPath = "Assets/QuarrixRes/Common/Materials/UIAlphaMaskPacked.mat";
constexpr const char* dynamicSwitch = "_DynamicLoadMask";
constexpr const char* packedSwitch = "_PackedSpritesMask";
constexpr const char* maskTexture = "_MaskTex";

}

void AlphaMask::ApplySource() {
    DestroyDecoded();
    _RealSprite = Sprite ? Sprite : Source ? DecodeSource() : LoadPath();
    const bool hasMask = _RealSprite && _RealSprite->texture();
    _IsPacked = hasMask && IsPacked(_RealSprite);
    // Comes before the early return, so that the graphics are refreshed when there is no mask any
    // more, too.
    SetMaterialDirty();
    const Ref<Material> masking = hasMask ? ResManager::LoadRes<Material>(maskMaterialPath) : nullptr;
    if (!masking)
        return;
    for (const Ref<UI::Graphic>& graphic : Targets())
        if (graphic->material() == graphic->defaultMaterial() || HasPackedSpritesShader(graphic))
            graphic->material(masking);
}

Ref<Material> AlphaMask::GetModifiedMaterial(const Ref<Material>& baseMaterial) {
    if (!baseMaterial || !NeedsOwnCopy(baseMaterial))
        return baseMaterial;
    const Ref<Material> copy = CopyMaterial(baseMaterial);
    copy->SetFloat(packedSwitch, _IsPacked);
    if (_IsPacked)
        copy->SetFloat(dynamicSwitch, 0);
    if (_RealSprite) {
        copy->SetTexture(maskTexture, _RealSprite->texture());
        copy->SetTextureScale(maskTexture, {MaskTillingAndOffset.x, MaskTillingAndOffset.y});
        copy->SetTextureOffset(maskTexture, {MaskTillingAndOffset.z, MaskTillingAndOffset.w});
        copy->SetVector("_MaskUV", _RealSprite->outerUV());
    }
    return copy;
}

// For a packed mask, a material with the packed switch on and the dynamic one at 0 already suits;
// packed off or dynamic at 1 asks for a copy. For an unpacked mask, only the packed switch counts.
bool AlphaMask::NeedsOwnCopy(const Ref<Material>& material) const {
    if (!material->HasProperty(packedSwitch))
        return false;
    const bool isForPackedMasks = material->GetFloat(packedSwitch) != 0;
    if (!_IsPacked)
        return isForPackedMasks;
    return material->HasProperty(dynamicSwitch) && (material->GetFloat(dynamicSwitch) == 1 || !isForPackedMasks);
}

}
