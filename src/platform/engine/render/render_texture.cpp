#include "platform/engine/render/render_texture.h"

#include "platform/runtime/threads/kept.h"

namespace qx::Engine {

namespace {

constexpr size_t MaxSpares = 4;

struct RenderTextures {
    Ref<RenderTexture> active;
    /// Released temporaries, the oldest first.
    std::vector<Ref<RenderTexture>> spares;
};

}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat /*format*/)
    : Texture(width, height), hasDepth(depth > 0) {
    keepsPixels = false;
    wrapMode = TextureWrapMode::Clamp;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat /*format*/) {
    std::vector<Ref<RenderTexture>>& spares = Kept<RenderTextures>().spares;
    const auto spare = std::ranges::find_if(spares, [&](const Ref<RenderTexture>& texture) {
        return texture && texture->width() == width && texture->height() == height && texture->hasDepth == (depth > 0);
    });
    if (spare == spares.end())
        return New<RenderTexture>(width, height, depth);
    const Ref<RenderTexture> texture = std::move(*spare);
    spares.erase(spare);
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}

bool RenderTexture::Supports(RenderTextureFormat format) {
    return format == RenderTextureFormat::ARGB32 || format == RenderTextureFormat::Default;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    std::vector<Ref<RenderTexture>>& spares = Kept<RenderTextures>().spares;
    if (!texture || std::ranges::count(spares, texture))
        return;
    if (spares.size() == MaxSpares)
        spares.erase(spares.begin());
    spares.push_back(texture);
}

Ref<RenderTexture> RenderTexture::active() {
    return Kept<RenderTextures>().active;
}

void RenderTexture::active(const Ref<RenderTexture>& value) {
    Kept<RenderTextures>().active = value;
}

void RenderTexture::Release() {
    Texture::TearDown();
    framebuffer = {};
    depthBuffer = {};
    needsUpload = true;
}

void RenderTexture::WritePixels(std::vector<Color32> content) {
    RequireAlive();
    if (content.size() != PixelCount())
        throw ArgumentException("The pixels do not fit the render texture.");
    pixels = std::move(content);
    needsUpload = true;
}

Ref<EngineObject> RenderTexture::CopyAsset() const {
    return New<RenderTexture>(width(), height(), depth());
}

void RenderTexture::TearDown() {
    Release();
}

}
