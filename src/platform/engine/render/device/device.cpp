#include "platform/engine/render/device/device.h"

#include "platform/engine/render/device/context.h"
#include "platform/engine/render/device/program.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/render/window.h"
#include "platform/runtime/threads/threads.h"

#include <GLES3/gl3.h>

namespace qx::Engine {

namespace {

GpuHandle Generate(GpuHandle::Kind kind, void (*generate)(GLsizei, GLuint*)) {
    GLuint id = 0;
    generate(1, &id);
    return {kind, id};
}

}

Device& Device::Get() {
    MainThread::Require("Drawing");
    static Device device;
    return device;
}

Device::Device() {
    if (!Window::IsOpen())
        MakeWindowlessContext();
    KeepDriverLoaded();

    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

std::string Device::Name() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void Device::SetTarget(RenderTexture& texture, PixelArea area) {
    GpuHandle::DeleteDropped();
    DrawInto(FramebufferOf(texture));
    glViewport(area.x, area.y, area.width, area.height);
    glScissor(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    viewport = area;
    scissor = area;
    targetId = texture.GetInstanceID();
    isShadowTarget = false;
}

GpuHandle Device::MakeDepthTexture(int size) {
    GpuHandle texture = Generate(GpuHandle::Kind::Texture, glGenTextures);
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    // Sixteen bits tell depths apart to a 65,536th of the casters' depth, far finer than the bias that keeps a surface
    // from shadowing itself, and take half the memory of 24 for the rasterizer to test and write.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering compares the four nearest texels and blends the answers.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return texture;
}

namespace {

/// The side of the shadow map's texture for `used` texels of a map of `size`: one texel more, so that lookups
/// sampling past the edge find nothing there, in steps of 128. It only grows, up to `size`, so that textures of
/// ever other sizes do not come and go on the heap, unless a lower resolution takes it down to that.
int ShadowTextureSide(int size, int used, int current) {
    constexpr int Step = 128;
    const int needed = std::min(size, (used + 1 + Step - 1) / Step * Step);
    return current >= needed && current <= size ? current : std::max(needed, std::min(current, size));
}

}

void Device::SetShadowTarget(int size, int used) {
    GpuHandle::DeleteDropped();
    size = std::clamp(size, 16, Texture::MaxSide);
    used = std::clamp(used, 1, size);
    // The texture holds only the part of the map in use, and is cleared whole, which costs far less than clearing a
    // part of a larger one.
    const int side = ShadowTextureSide(size, used, shadowMapSize);
    if (side != shadowMapSize) {
        shadowFramebuffer = GpuHandle();
        shadowMap = MakeDepthTexture(side);
        shadowFramebuffer = Generate(GpuHandle::Kind::Framebuffer, glGenFramebuffers);
        DrawInto(shadowFramebuffer.Id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap.Id(), 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw NotSupportedException("The graphics device cannot draw a shadow map.");
        shadowMapSize = side;
    }
    shadowMapScale = static_cast<float>(size) / static_cast<float>(side);
    // Nothing reads the shadow map while it is drawn into.
    glActiveTexture(GL_TEXTURE0 + Program::ShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    DrawInto(shadowFramebuffer.Id());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, used, used);
    glScissor(0, 0, used, used);
    glEnable(GL_SCISSOR_TEST);
    viewport = {0, 0, used, used};
    scissor = viewport;
    targetId = 0;
    isShadowTarget = true;
}

void Device::Clear(std::optional<Color> color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
    // The depth is back at the far plane in the scissor rectangle, which may reach into another viewport's pixels.
    for (Covering& covering : coverings)
        if (covering.targetId == targetId && !isShadowTarget) {
            if (covering.viewport == viewport && scissor == viewport)
                covering.pixels.Reset(viewport);
            else
                covering.isKnown = false;
        }
}

void Device::BeginCovering() {
    Covering& covering = coverings.emplace_back();
    covering.targetId = isShadowTarget ? -1 : targetId;
    covering.viewport = viewport;
    covering.pixels.Reset(viewport);
}

std::optional<PixelArea> Device::EndCovering() {
    if (coverings.empty())
        throw InvalidOperationException("No covering was begun.");
    const Covering covering = std::move(coverings.back());
    coverings.pop_back();
    return covering.isKnown ? covering.pixels.Uncovered() : std::optional(covering.viewport);
}

void Device::Scissor(std::optional<PixelArea> area) {
    scissor = area;
    if (area)
        glScissor(area->x, area->y, area->width, area->height);
    area ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
}

std::vector<Color32> Device::Read(RenderTexture& texture, PixelArea area) {
    texture.RequireBlock(area.x, area.y, area.width, area.height);
    SetTarget(texture, area);
    std::vector<Color32> pixels(area.width * area.height);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void Device::Copy(RenderTexture& from, PixelArea fromArea, RenderTexture& to, PixelArea toArea) {
    Stretch(FramebufferOf(from), fromArea, FramebufferOf(to), toArea);
}

void Device::Show(RenderTexture& texture, PixelArea area) {
    const GLuint from = FramebufferOf(texture);
    DrawInto(0);
    glDisable(GL_SCISSOR_TEST);
    scissor.reset();
    isShadowTarget = false;
    Clear(Color::black());
    Stretch(from, PixelArea::Of(texture), 0, area);
}

void Device::AwaitShadowMap() {
    // Only the fence of the target after which the map was last drawn can still be waiting; it is deleted once waited
    // for by the switch of target after the next.
    if (shadowDrawn)
        glClientWaitSync(static_cast<GLsync>(shadowDrawn), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    shadowDrawn = nullptr;
}

void Device::HandOver() {
    glFlush();
}

void Device::DrawInto(unsigned framebuffer) {
    // The software rasterizer keeps each batch of drawing that it has finished, with every texture that batch read,
    // until it fills that batch again, and takes a new one whenever the others are still being drawn. Drawing that
    // runs far ahead of it so leaves batches behind that hold old frames, tens of megabytes at times, for as long as
    // nothing runs that far ahead again. Waiting for the target before last keeps it to two batches, and the drawing
    // of one target still overlaps the next.
    if (framebuffer != drawnInto) {
        void* const ended = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (drawnInto == shadowFramebuffer.Id() && shadowFramebuffer)
            shadowDrawn = ended;
        if (const auto before = static_cast<GLsync>(std::exchange(targetDrawn, ended))) {
            glClientWaitSync(before, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
            glDeleteSync(before);
            if (before == shadowDrawn)
                shadowDrawn = nullptr;
        }
    }
    drawnInto = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void Device::Stretch(unsigned from, PixelArea fromArea, unsigned to, PixelArea toArea) {
    glDisable(GL_SCISSOR_TEST);
    scissor.reset();
    DrawInto(to);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(fromArea.x, fromArea.y, fromArea.x + fromArea.width, fromArea.y + fromArea.height, toArea.x,
                      toArea.y, toArea.x + toArea.width, toArea.y + toArea.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void Device::Bind(Texture& texture) {
    if (!texture.gpuTexture)
        texture.gpuTexture = Generate(GpuHandle::Kind::Texture, glGenTextures);
    glBindTexture(GL_TEXTURE_2D, texture.gpuTexture.Id());
    if (texture.needsUpload) {
        // A render texture that nothing was written to has no pixels, and must still start blank.
        texture.pixels.resize(texture.PixelCount());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels.data());
        for (size_t level = 0; level < texture.mipLevels.size(); ++level) {
            const int shift = static_cast<int>(level) + 1;
            glTexImage2D(GL_TEXTURE_2D, shift, GL_RGBA8, std::max(texture.width() >> shift, 1),
                         std::max(texture.height() >> shift, 1), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture.mipLevels[level].data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture.mipLevels.size()));
        // A picture that is drawn into changes without being sent again.
        texture.isOneWhiteTexel = dynamic_cast<const Texture2D*>(&texture) && texture.pixels.size() == 1 &&
                                  texture.mipLevels.empty() && texture.pixels[0] == Color32(255, 255, 255, 255);
        texture.needsUpload = false;
        if (!texture.keepsPixels) {
            texture.pixels = std::vector<Color32>();
            texture.mipLevels.clear();
        }
    }
    const bool point = texture.filterMode == FilterMode::Point;
    const bool chain = texture.levelCount > 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    chain ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                          : (point ? GL_NEAREST : GL_LINEAR));
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

unsigned Device::FramebufferOf(RenderTexture& texture) {
    texture.RequireAlive();
    Bind(texture);
    if (!texture.framebuffer)
        CreateFramebuffer(texture);
    return texture.framebuffer.Id();
}

void Device::CreateFramebuffer(RenderTexture& texture) {
    GpuHandle framebuffer = Generate(GpuHandle::Kind::Framebuffer, glGenFramebuffers);
    DrawInto(framebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.gpuTexture.Id(), 0);
    if (texture.hasDepth) {
        texture.depthBuffer = Generate(GpuHandle::Kind::Renderbuffer, glGenRenderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, texture.depthBuffer.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.width(), texture.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  texture.depthBuffer.Id());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw NotSupportedException("The graphics device cannot draw into that render texture.");
    glDisable(GL_SCISSOR_TEST);
    scissor.reset();
    Clear(std::nullopt);
    texture.framebuffer = std::move(framebuffer);
}

}
