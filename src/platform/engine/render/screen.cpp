/*
 * Keeps the size and full-screen state of the game's picture, derives the orientation from them,
 * and encodes the current picture as a PNG without alpha.
 */
#include "platform/engine/render/screen.h"

#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/texture2d.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

// Each value is atomic by itself, so the getters need no lock or main thread, unlike
// SetResolution.
std::atomic<int> screenWidth = 1280;
std::atomic<int> screenHeight = 720;
std::atomic<bool> isFullScreen = false;

}

int Screen::width() {
    return screenWidth;
}

int Screen::height() {
    return screenHeight;
}

bool Screen::fullScreen() {
    return isFullScreen;
}

ScreenOrientation Screen::orientation() {
    // A square picture counts as landscape.
    return height() > width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    MainThread::Require("SetResolution");
    // Checked before anything is stored, so a refused size leaves the old one in place.
    Texture::CheckSize(width, height);
    screenWidth = width;
    screenHeight = height;
    isFullScreen = fullScreen;
}

Bytes Screen::CapturePng() {
    Drawing::CatchUp();
    const Ref<RenderTexture> screen = Drawing::ScreenTexture();
    const Ref<Texture2D> picture = New<Texture2D>(screen->width(), screen->height(), TextureFormat::RGB24);
    picture->SetPixels32(Array<Color32>(Device::Get().Read(*screen, PixelArea::Of(*screen))));
    return picture->EncodeToPNG();
}

}
