/*
 * Builds a material of its own for the image in two steps: waking measures the sprite within its
 * texture, and the start combines those shares with the settings and writes them to the shader.
 * Without an image no material is made, and the start does nothing.
 */
#include "ui/toolkit/effects/set_flow_tex_material.h"

#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

void SetFlowTexMaterial::Awake() {
    const Ref<UI::Image> image = TryCast<UI::Image>(GetComponent<UI::MaskableGraphic>());
    if (!image)
        return;
    imageMat = New<Material>(ResManager::LoadRes<Shader>("Assets/QuarrixRes/Common/Shaders/UI/UIFlowLight.shader"));
    if (const Ref<Sprite> sprite = image->sprite(); sprite && sprite->texture()) {
        // A sprite that spans 0.25 to 0.75 across its texture gets a width share of 0.5 and an
        // offset of 0.25. Without a sprite the defaults stand for the whole texture.
        const auto [left, bottom, right, top] = sprite->outerUV();
        widthRate = right - left;
        heightRate = top - bottom;
        xOffsetRate = left;
        yOffsetRate = bottom;
    }
    image->material(imageMat);
}

void SetFlowTexMaterial::Start() {
    if (!imageMat)
        return;
    skewRadio = Mathf::Clamp01(skewRadio);
    length = Mathf::Clamp(length, 0, 0.5f);
    const std::pair<const char*, float> parameters[] = {
        {"_Power", power},
        {"_MoveSpeed", speed},
        {"_LargeWidth", largeWidth},
        {"_LittleWidth", littleWidth},
        {"_SkewRadio", skewRadio},
        {"_Lengthlitandlar", length},
        {"_WidthRate", widthRateScale * widthRate},
        {"_HeightRate", heightRateScale * heightRate},
        {"_XOffset", xOffsetRateScale * xOffsetRate},
        {"_YOffset", yOffsetRateScale * yOffsetRate},
    };
    imageMat->SetColor("_FlowlightColor", color);
    for (const auto& [parameter, value] : parameters)
        imageMat->SetFloat(parameter, value);
}

}
