/*
 * Passes an address to SDL, or only logs it in a headless run; when SDL fails, its reason becomes
 * a warning and nothing is thrown.
 */
#include "platform/engine/frame/application.h"
#include "platform/runtime/console.h"

#include <SDL.h>
#include <fmt/format.h>

namespace qx::Engine {

void Application::OpenURL(const std::string& url) {
    if (isHeadless())
        Console::Log(fmt::format("There is no display to open \"{}\" on.", url));
    else if (SDL_OpenURL(url.c_str()) != 0)
        Console::Warning(fmt::format("Cannot open \"{}\": {}", url, SDL_GetError()));
}

}
