#pragma once

#include "platform/engine/maths/shapes.h"

union SDL_Event;

namespace qx::Engine {

/// Where the screen's picture lies in the window, which it is centred in.
struct WindowMapping {
    /// In the window's coordinates, whose y runs down.
    Rect picture;
    Vector2 screenSize;

    Vector2 WindowSize() const { return picture.center() * 2; }
    Vector2 ToScreen(Vector2 point) const {
        return {(point.x - picture.x) / picture.width * screenSize.x,
                (picture.yMax() - point.y) / picture.height * screenSize.y};
    }
};

/// Passes one of the window's events on to Input or Application.
void HandleWindowEvent(const SDL_Event& event, const WindowMapping& mapping);

}
