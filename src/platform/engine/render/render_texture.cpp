/*
 * Pools released temporaries, so that a later request of the same shape takes one back instead of
 * creating a texture. ReleaseTemporary stamps each entry with the frame number, GetTemporary takes
 * entries out, and a frame loop callback drops those left too long. Release and WritePixels both
 * flag the texture for upload.
 */
#include "platform/engine/render/render_texture.h"

#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/threads/kept.h"

namespace qx::Engine {

namespace {

constexpr size_t MaxSpares = 4;
/// A released temporary that nobody asks for again within this many frames lets go of its device memory: what one
/// screen drew into at its own size must not stay on the device for as long as the client runs.
constexpr int SpareFrames = 30;

struct Spare {
    Ref<RenderTexture> texture;
    int releasedAt = 0;
};

struct RenderTextures {
    Ref<RenderTexture> active;
    /// Released temporaries, the oldest first.
    std::vector<Spare> spares;
};

// A spare released at frame 100 is still kept at frame 130 and goes when this runs at 131.
void DropStaleSpares() {
    std::vector<Spare>& spares = Kept<RenderTextures>().spares;
    const int now = Time::frameCount();
    std::erase_if(spares, [&](const Spare& spare) { return now - spare.releasedAt > SpareFrames; });
}

std::vector<Spare>& Spares() {
    // The static's initializer runs once, so the first use of the pool registers the ageing
    // callback and later ones do not.
    [[maybe_unused]] static const bool isAging =
        (FrameLoop::Add(FrameLoop::Phase::Present, "spare render textures", DropStaleSpares), true);
    return Kept<RenderTextures>().spares;
}

}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat /*format*/)
    : Texture(width, height), hasDepth(depth > 0) {
    keepsPixels = false;
    wrapMode = TextureWrapMode::Clamp;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat /*format*/) {
    std::vector<Spare>& spares = Spares();
    // Width and height must match exactly, depth only in being positive: a request for 16 takes a
    // spare made with 24.
    const auto spare = std::ranges::find_if(spares, [&](const Spare& held) {
        const Ref<RenderTexture>& texture = held.texture;
        return texture && texture->width() == width && texture->height() == height && texture->hasDepth == (depth > 0);
    });
    if (spare == spares.end())
        return New<RenderTexture>(width, height, depth);
    // Moved out before the erase, which invalidates `spare`.
    const Ref<RenderTexture> texture = std::move(spare->texture);
    spares.erase(spare);
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}

bool RenderTexture::Supports(RenderTextureFormat format) {
    return format == RenderTextureFormat::ARGB32 || format == RenderTextureFormat::Default;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    std::vector<Spare>& spares = Spares();
    // A texture released twice must not be pooled twice, or two callers would get the same one.
    if (!texture || std::ranges::count(spares, texture, &Spare::texture))
        return;
    if (spares.size() == MaxSpares)
        spares.erase(spares.begin());
    spares.push_back({texture, Time::frameCount()});
}

void RenderTexture::ReleaseSpares() {
    Spares().clear();
}

Ref<RenderTexture> RenderTexture::active() {
    return Kept<RenderTextures>().active;
}

void RenderTexture::active(const Ref<RenderTexture>& value) {
    Kept<RenderTextures>().active = value;
}

void RenderTexture::Release() {
    // The qualified call skips virtual dispatch; a plain TearDown() would come back here through
    // the override without end.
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

// depth() gives 24 or 0, which the constructor turns back into the same flag.
Ref<EngineObject> RenderTexture::CopyAsset() const {
    return New<RenderTexture>(width(), height(), depth());
}

void RenderTexture::TearDown() {
    Release();
}

}
