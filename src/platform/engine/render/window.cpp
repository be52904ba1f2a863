/*
 * Opens an SDL window with an OpenGL ES 3.0 context and shows the engine's screen texture in it
 * each frame. Open sets up video, window and context in that order, then hooks event polling into
 * Input and Present into the frame loop, and leaves Close to the shutdown. The window, its context
 * and the settings last applied are shared by all the functions here. PictureArea ties output to
 * input: it places the picture for drawing and maps events back to screen positions.
 */
#include "platform/engine/render/window.h"

#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/window_events.h"
#include "platform/engine/render/device/context.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/screen.h"
#include "platform/runtime/threads/threads.h"

#include <SDL.h>
#include <fmt/format.h>

namespace qx::Engine {

namespace {

/// What the game has asked of the window.
struct Wishes {
    bool isFullScreen = false;
    bool staysAwake = false;
    bool waitsForDisplay = false;

    friend bool operator==(Wishes, Wishes) = default;
};

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
// Empty until the first grant, so the first comparison differs and the settings are applied even
// when every wish is false.
std::optional<Wishes> granted;

// Also cleans up after an Open that failed halfway, so each handle is tested. The context goes
// before its window, and both are nulled, which makes IsOpen false again.
void Close() {
    if (context)
        SDL_GL_DeleteContext(std::exchange(context, nullptr));
    if (window)
        SDL_DestroyWindow(std::exchange(window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Takes the reason by value: the caller has built it from SDL's error text before Close makes
// further SDL calls.
[[noreturn]] void Fail(std::string reason) {
    Close();
    throw NotSupportedException(std::move(reason));
}

void StartVideo() {
    // Signals are the launcher's, and the mouse is a finger already.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Left to choose, SDL falls back on a driver that shows nothing.
    const bool hasDisplay = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    // At default priority the hint gives way to an SDL_VIDEODRIVER set in the environment. That is
    // why the variable also lets the start go on without a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if ((!hasDisplay && !SDL_getenv("SDL_VIDEODRIVER")) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NotSupportedException("There is no display.");
}

/// The largest area of the screen's shape in the middle of a window whose size `measure` gives.
Rect PictureArea(void (*measure)(SDL_Window*, int*, int*)) {
    int width = 0;
    int height = 0;
    measure(window, &width, &height);
    const Vector2 room(width, height);
    const Vector2 screen(Screen::width(), Screen::height());
    // The smaller ratio makes both sides fit. A 500 by 1000 screen in a 1000 by 1000 window has
    // ratios 2 and 1, so it stays 500 by 1000 and starts at x 250, with empty bars beside it.
    const Vector2 size = screen * std::min(room.x / screen.x, room.y / screen.y);
    return {(room - size) / 2, size};
}

void GrantWishes() {
    const Wishes wishes{Screen::fullScreen(), Screen::sleepTimeout == SleepTimeout::NeverSleep,
                        QualitySettings::vSyncCount > 0};
    // Runs every frame, but calls SDL only when a wish has changed.
    if (std::exchange(granted, wishes) == wishes)
        return;
    SDL_SetWindowFullscreen(window, wishes.isFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    wishes.staysAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    // The flag becomes an interval of 0 or 1, so a vSyncCount above 1 still waits for one refresh.
    SDL_GL_SetSwapInterval(wishes.waitsForDisplay);
}

void Present() {
    GrantWishes();
    Drawing::CatchUp();
    // Measured in pixels, whereas PollEvents measures in window units, as mouse events do. On a
    // high-density display the two differ.
    Device::Get().Show(*Drawing::ScreenTexture(), PixelArea::Of(PictureArea(SDL_GL_GetDrawableSize)));
    SDL_GL_SwapWindow(window);
}

void PollEvents() {
    const WindowMapping mapping{PictureArea(SDL_GetWindowSize), Vector2(Screen::width(), Screen::height())};
    for (SDL_Event event; SDL_PollEvent(&event);)
        HandleWindowEvent(event, mapping);
}

}

void Window::Open(const std::string& title) {
    MainThread::Require("The window");
    if (IsOpen())
        return;
    PrepareForGraphicsDriver();
    StartVideo();
    // These attributes take effect only if set before the window and context are created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                              Screen::height(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    // Catches a failed window as well as a failed context, since the context stays null in both
    // cases.
    if (!context)
        Fail(fmt::format("No window can be opened: {}.", SDL_GetError()));

    // Registered only once the context exists; on the failing path above, Fail has already closed
    // everything.
    Shutdown::At(Shutdown::Stage::Last, Close);
    Input::SetPoll(PollEvents);
    // Drawing before the hook is added puts the hook behind the one that marks each frame as not drawn.
    Present();
    FrameLoop::Add(FrameLoop::Phase::Drawing, "drawing", Drawing::CatchUp);
    FrameLoop::Add(FrameLoop::Phase::Present, "the window", Present);
}

bool Window::IsOpen() {
    return context;
}

}
