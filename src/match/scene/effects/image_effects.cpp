/*
 * Holds camera image effects, which turn a source picture into a destination, and two components
 * that act on materials and textures. The blur passes its cleaned settings to the engine's filter,
 * while the colour adjustment draws through a material it creates when needed and destroys when
 * disabled.
 */
#include "match/scene/effects/image_effects.h"

#include "foundation/quality/quality_manager.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/render/image_filters.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/system/system_info.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;

int RapidBlurEffect::downSample() const {
    return std::clamp(DownSampleNum, 0, 4);
}

// Clamping alone would let a NaN through, since each comparison with it is false.
float RapidBlurEffect::spread() const {
    return std::isnan(BlurSpreadSize) ? 6.0f : std::clamp(BlurSpreadSize, 0.0f, 16.0f);
}

int RapidBlurEffect::iterations() const {
    return std::clamp(BlurIterations, 0, 8);
}

void RapidBlurEffect::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    // Works on a copy, so the public colour keeps the value it was given.
    Color tint = color;
    for (float* channel : {&tint.r, &tint.g, &tint.b, &tint.a})
        if (std::isnan(*channel))
            *channel = 0;
    ImageFilters::Blur(source, destination, downSample(), spread(), iterations(), tint);
}

void ColorAdjustEffect::Start() {
    if (!SystemInfo::supportsImageEffects() || !shader || !shader->isSupported())
        enabled(false);
}

void ColorAdjustEffect::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    // The picture is still copied without a shader, so the destination is written either way.
    if (!shader) {
        Graphics::Blit(source, destination);
        return;
    }
    // Made for the first picture and then reused. OnDisable destroys it, so the first picture
    // after enabling again makes a new one.
    if (!material) {
        material = New<Material>(shader);
        material->name("ColorAdjustEffect");
    }
    material->SetFloat("_Brightness", brightness);
    material->SetFloat("_Saturation", saturation);
    material->SetFloat("_Contrast", contrast);
    Graphics::Blit(source, destination, material);
}

void ColorAdjustEffect::OnDisable() {
    if (material)
        EngineObject::DestroyImmediate(material);
    material = nullptr;
}

void DummyEffect::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    Graphics::Blit(source, destination);
}

void BuildingShaderLOD::Start() {
    if (QualityManager::GetLevel() != static_cast<int>(MatchConstants::QualityLevel::Low))
        return;
    if (const Ref<Renderer> renderer = GetComponent<Renderer>())
        if (const Ref<Material> own = renderer->material())
            own->shader(Shader::Find(BuiltInShaders::MobileDiffuse));
}

void GenerateMipmap::Start() {
    // An empty list leaves no texture, so that Generate has nothing to write.
    texture = mipmapList && mipmapList.Count() > 0 ? mipmapList[0] : nullptr;
}

void GenerateMipmap::Generate() {
    if (!texture)
        return;
    // Stops at the first level that does not fit; levels written before it stay written. A list
    // longer than the texture's mip chain ends early and counts as success.
    for (int level = 0; level < mipmapList.Count(); ++level) {
        if (level >= texture->mipmapCount()) {
            resultStr = "generate success!";
            break;
        }
        const Ref<Texture2D> picture = mipmapList[level];
        const auto [width, height] = texture->MipSize(level);
        // Compares pixel counts, not shapes: a 32 by 8 picture passes for a 16 by 16 level, both
        // having 256 pixels.
        if (!picture || picture->width() * picture->height() != width * height) {
            resultStr = "第" + std::to_string(level) + "级mipmap和第" + std::to_string(level) + "张贴图像素数量不相等";
            break;
        }
        texture->SetPixels(picture->GetPixels(), level);
        // False keeps the engine from rebuilding the smaller levels out of level 0, which would
        // overwrite the supplied pictures.
        texture->Apply(false);
        resultStr = "生成成功";
    }
    if (textError)
        textError->text(resultStr);
}

}
