/*
 * Translates SDL events into injected input and application signals, and ignores other kinds.
 * Mouse and finger positions pass through the mapping, so that Input receives screen pixels with y
 * running up. Two things are remembered between events: which place each finger has, and whether
 * the window is minimised. The mouse and the finger in place 0 both arrive as finger 0.
 */
#include "platform/engine/input/window_events.h"

#include "platform/engine/frame/application.h"
#include "platform/engine/input/input.h"

#include <SDL.h>

namespace qx::Engine {

namespace {

// SDL sets a high bit in the codes of keys that have no character, which puts them beyond the
// ASCII range and makes this table necessary.
constexpr std::pair<SDL_Keycode, KeyCode> KeysBeyondAscii[] = {
    {SDLK_UP, KeyCode::UpArrow},      {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},  {SDLK_HOME, KeyCode::Home},      {SDLK_END, KeyCode::End},
    {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_AC_BACK, KeyCode::Escape},
};

void HandleKey(const SDL_KeyboardEvent& event) {
    // The code of "a", 97, is kept as it is; an arrow starts as None and gets its meaning from the
    // table; a key found in neither way stays None and is dropped.
    KeyCode key = event.keysym.sym < 128 ? static_cast<KeyCode>(event.keysym.sym) : KeyCode::None;
    for (const auto& [code, meaning] : KeysBeyondAscii)
        if (code == event.keysym.sym)
            key = meaning;
    if (key != KeyCode::None)
        Input::InjectKey(key, event.type == SDL_KEYDOWN);
}

void HandleFinger(const SDL_TouchFingerEvent& event, const WindowMapping& mapping) {
    // The system's finger numbers are arbitrary; a finger takes the lowest free place here as its own.
    static std::array<std::optional<SDL_FingerID>, 10> places;
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    // A new finger looks for an empty place, any other event for the place that holds its number.
    // With fingers in places 0 and 1, lifting the first frees 0 for the next one, while the second
    // remains 1.
    const auto place =
        std::ranges::find(places, phase == TouchPhase::Began ? std::nullopt : std::optional(event.fingerId));
    // Reached by an eleventh finger, and by the later events of a finger that never got a place.
    if (place == places.end())
        return;
    *place = phase == TouchPhase::Ended ? std::nullopt : std::optional(event.fingerId);
    // SDL gives finger positions as fractions of the window: (0.5, 0.25) in a window of 800 by 600
    // is the point (400, 150), which ToScreen can then map.
    Input::InjectTouch(static_cast<int>(place - places.begin()), phase,
                       mapping.ToScreen(Vector2::Scale({event.x, event.y}, mapping.WindowSize())));
}

void HandleStateChange(const SDL_WindowEvent& event) {
    static bool isMinimized = false;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Application::SignalFocus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // Only a change is signalled, so maximising or restoring a window that was not minimised
        // does not count as a resume.
        if (const bool isNow = event.event == SDL_WINDOWEVENT_MINIMIZED; std::exchange(isMinimized, isNow) != isNow)
            Application::SignalPause(isNow);
        break;
    default:
        break;
    }
}

}

void HandleWindowEvent(const SDL_Event& event, const WindowMapping& mapping) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            Input::InjectTouch(0, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                               mapping.ToScreen(Vector2(event.button.x, event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Sent whether or not the button is down; without a touch it only moves the mouse.
        Input::InjectTouch(0, TouchPhase::Moved, mapping.ToScreen(Vector2(event.motion.x, event.motion.y)));
        break;
    case SDL_MOUSEWHEEL:
        Input::InjectScroll({event.wheel.preciseX, event.wheel.preciseY});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger, mapping);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        Input::InjectText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        HandleStateChange(event.window);
        break;
    case SDL_APP_LOWMEMORY:
        Application::SignalLowMemory();
        break;
    case SDL_QUIT:
        Application::Quit();
        break;
    default:
        break;
    }
}

}
