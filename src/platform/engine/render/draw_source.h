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

/// One camera's picture, or the overlay, or the sun's shadow map, while it is drawn.
class DrawPass {
public:
    /// None in the overlay pass, which comes after all cameras and ignores depth. In the shadow pass, the camera
    /// whose view the shadow map covers.
    const Camera* camera = nullptr;
    Matrix4x4 viewProjection;
    /// Only depth counts: sources draw what casts a shadow, with the shadow caster's material.
    bool isShadowPass = false;
    /// In the shadow pass, how far in the world a caster's surface may stray from where it stands, as the map cannot
    /// show finer shapes: a mesh may then cast with fewer triangles. 0: every caster draws all of its triangles.
    float casterTolerance = 0;
    /// In the shadow pass, its number among the shadow passes drawn, from 1.
    uint64_t shadowPass = 0;
    /// In a camera's picture, how far in the world a surface at a distance of one from the camera may stray from
    /// where it stands without moving its edge by more than QualitySettings::detailTolerance pixels: a skinned mesh
    /// seen from farther may then draw fewer triangles. 0: everything draws all of its triangles.
    float detailReach = 0;
    /// In a camera's picture, its number among the pictures drawn, from 1.
    uint64_t picture = 0;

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
    /// Whether it takes part in the shadow pass, which comes before the cameras' and heeds no layers.
    virtual bool CastsShadows() const { return false; }
    /// Whether all that it draws in a camera's picture is opaque, so that nothing drawn later behind it can show.
    virtual bool DrawsOnlyOpaque() const { return false; }
    /// A box in the world around all that it draws in the shadow pass, as it stands now. None when it cannot tell,
    /// which makes the sun's shadow map cover the whole view.
    virtual std::optional<Bounds> ShadowBounds() const { return std::nullopt; }
    /// Boxes in the world, each inside ShadowBounds, that hold between them all that it draws in the shadow pass, each
    /// around a part of it that lies apart from the others, as it stands now: its shadow falls only where theirs do.
    /// Adds none when it cannot tell, and ShadowBounds stands for all of it.
    virtual void AddShadowParts(std::vector<Bounds>& /*into*/) const {}
    /// A box in the world around all that it draws for a camera, as it stands now; a camera that sees none of it
    /// leaves it out, and does not tell it that it is about to draw it. None when it cannot tell: it is then drawn by
    /// every camera whose pass it takes part in.
    virtual std::optional<Bounds> SeenBounds() const { return std::nullopt; }
};

}
