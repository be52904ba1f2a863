#pragma once

#include "platform/engine/render/draw_call.h"
#include "platform/runtime/object.h"

namespace qx::Engine {

class Camera;

/// Opaque things are drawn first; then lower layers, lower orders, farther things and those added earlier.
struct DrawOrder {
    /// From SortingLayer::GetLayerValueFromName.
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// In the world; gives the distance from the camera.
    Vector3 position;
    bool isOpaque = false;
};

/// One camera's picture, or the overlay, while it is drawn.
class DrawPass {
public:
    /// None in the overlay pass, which comes after all cameras and ignores depth.
    const Camera* camera = nullptr;
    Matrix4x4 viewProjection;

    void Draw(const DrawCall& call) const;
};

/// Something that is drawn as a whole: a renderer, or a canvas with an order of its own.
class DrawSource {
public:
    virtual ~DrawSource() = default;

    /// Its place in that camera's pass (without a camera: in the overlay pass), or none to stay out of it.
    /// Heeding the camera's layer mask is up to the source.
    virtual std::optional<DrawOrder> OrderIn(const Camera* camera) const = 0;
    /// Before a camera whose pass it takes part in draws anything: a chance to follow what became of the camera.
    virtual void PrepareFor(const Camera& /*camera*/) {}
    /// Without a window this is called only when somebody reads pixels, perhaps between frames.
    virtual void Draw(const DrawPass& pass) = 0;
};

}
