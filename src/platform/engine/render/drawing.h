#pragma once

#include "platform/engine/render/draw_source.h"

#include <vector>

namespace qx::Engine {

class RenderTexture;

/// Draws the frame: the cameras by depth, and then the overlay. Main thread only.
class Drawing {
public:
    /// A source is held weakly; it adds itself when enabled and removes itself when disabled.
    static void Add(const Ref<DrawSource>& source);
    static void Remove(const Ref<DrawSource>& source);

    /// Draws now. The window does so in every frame.
    static void DrawFrame();
    static void DrawCamera(Camera& camera);
    /// Draws unless this frame has been drawn or is being drawn, so that nothing is spent on frames nobody sees.
    static void CatchUp();
    /// The same, before `texture` is read or drawn into, but only where the frame may write it: it writes the screen,
    /// and only a frame that draws a camera writes other render textures (by the cameras' pictures, their image
    /// effects and what their renderers' listeners render) or the sun's shadow map.
    static void CatchUpFor(const RenderTexture& texture);
    /// What the screen shows, at the screen's size.
    static Ref<RenderTexture> ScreenTexture();

    /// The camera whose picture is being drawn, or none.
    static Camera* CurrentCamera();

    /// How many batches the last DrawFrame drew.
    static int DrawCallCount();
};

}
