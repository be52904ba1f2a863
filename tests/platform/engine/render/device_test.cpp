#include "platform/engine/render/device/device.h"
#include "platform/engine/render/render_texture.h"
#include "support/testing.h"

#include <GLES3/gl3.h>

namespace qx::Engine {
namespace {

// The software rasterizer keeps each batch of drawing it has finished, with the textures it read, until it fills that
// batch again: the device lets at most two targets' drawing run at once, so that no more batches pile up. Checked with
// a fence set after heavy drawing: it has passed once the device is two targets further, without being waited for.
TEST(Device, EndsTheDrawingOfATargetBeforeTheTargetAfterTheNextStarts) {
    Device& device = Device::Get();
    const auto large = New<RenderTexture>(4096, 4096, 24);
    const auto small = New<RenderTexture>(16, 16, 24);
    const auto other = New<RenderTexture>(16, 16, 24);
    device.SetTarget(*large, PixelArea::Of(*large));
    for (int i = 0; i < 8; ++i)
        device.Clear(Color(0.1f * static_cast<float>(i), 0, 0, 1));
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    device.SetTarget(*small, PixelArea::Of(*small));
    device.Clear(Color::black());
    device.SetTarget(*other, PixelArea::Of(*other));
    GLint status = 0;
    glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
    EXPECT_EQ(status, GL_SIGNALED);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(10'000'000'000));
    glDeleteSync(fence);
}

}
}
