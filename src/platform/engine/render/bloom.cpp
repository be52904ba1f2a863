#include "platform/engine/render/bloom.h"

#include "platform/engine/render/image_filters.h"

#include <algorithm>

namespace qx::Engine {

void Bloom::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!brightPass)
        brightPass = ImageFilters::MaterialFor(ImageShaders::BrightPass);
    if (!addBloom)
        addBloom = ImageFilters::MaterialFor(ImageShaders::AddBloom);
    const Ref<RenderTexture> glow =
        RenderTexture::GetTemporary(std::max(source->width() / 2, 1), std::max(source->height() / 2, 1));
    try {
        brightPass->SetFloat("_Threshold", threshold);
        Graphics::Blit(source, glow, brightPass);
        ImageFilters::BlurInPlace(glow, radius, blurIterations);
        addBloom->SetTexture("_Bloom", glow);
        addBloom->SetFloat("_Intensity", intensity);
        Graphics::Blit(source, destination, addBloom);
    } catch (...) {
        RenderTexture::ReleaseTemporary(glow);
        throw;
    }
    addBloom->SetTexture("_Bloom", nullptr);
    RenderTexture::ReleaseTemporary(glow);
}

}
