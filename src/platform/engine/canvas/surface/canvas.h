#pragma once

#include "platform/engine/canvas/ui_behaviour.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/draw_source.h"

namespace qx::Engine {

class CanvasBatches;

/// A camera canvas without a camera is an overlay.
enum class REFLECT RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// Draws the canvas renderers on and below its scene object, parents first. The topmost canvas is the root: it alone
/// decides mode, camera and scale, and in the screen modes it keeps its rectangle fitted to the screen.
/// A disabled canvas hides all below it.
class REFLECT WRAPPED Canvas final : public Behaviour, public DrawSource {
public:
    // These read as the root's.
    PROPERTY SERIALIZED RenderMode renderMode() const { return Root().mode; }
    void renderMode(RenderMode value);
    PROPERTY SERIALIZED Ref<Camera> worldCamera() const { return Root().camera; }
    void worldCamera(const Ref<Camera>& value);
    /// Pixels for each unit. Only a positive number is taken.
    PROPERTY SERIALIZED float scaleFactor() const { return Root().scale; }
    void scaleFactor(float value);
    /// The pixels per unit of a sprite whose pixels take one unit each.
    PROPERTY SERIALIZED float referencePixelsPerUnit() const { return Root().spriteDensity; }
    void referencePixelsPerUnit(float value);
    /// How far in front of its camera a camera canvas stands.
    float planeDistance = 100;

    /// Has a nested canvas drawn by its own order, and outside the masks above it.
    PROPERTY SERIALIZED bool overrideSorting() const { return hasOwnOrder; }
    void overrideSorting(bool value);
    // A nested canvas that does not override sorting reads as the canvas that draws it.
    PROPERTY SERIALIZED int sortingOrder() const { return Sorter().order; }
    void sortingOrder(int value) { order = value; }
    PROPERTY SERIALIZED std::string sortingLayerName() const { return Sorter().layerName; }
    void sortingLayerName(std::string value) { layerName = std::move(value); }

    PROPERTY bool isRootCanvas() const { return !Parent(); }
    PROPERTY Ref<Canvas> rootCanvas() const { return const_cast<Canvas*>(&Root()); }

    /// Does the pending layout and graphic rebuilds now.
    static void ForceUpdateCanvases();

    /// The camera through which screen points reach it; none for an overlay.
    HIDDEN Ref<Camera> EventCamera() const;
    HIDDEN bool SortsItself() const { return hasOwnOrder || isRootCanvas(); }
    /// Of two canvases of equal order, the one with the higher number is on top.
    HIDDEN uint64_t EnableNumber() const { return enableNumber; }
    /// In the order in which they were enabled.
    HIDDEN static const std::vector<Ref<Canvas>>& Enabled();
    HIDDEN static void FitAllToScreen();

private:
    /// What the rectangle was last fitted to.
    struct Fit {
        Vector3 position;
        Vector3 up;
        Vector3 forward;
        float scale;
        Vector2 size;
        uint32_t worldVersion;

        bool operator==(const Fit&) const = default;
    };

    void OnAttached() override { sceneObject()->EnsureComponent<RectTransform>(); }
    void OnEnable() override;
    void OnDisable() override;
    std::optional<DrawOrder> OrderIn(const Camera* viewer) const override;
    void PrepareFor(const Camera& viewer) override;
    void Draw(const DrawPass& pass) override;

    const Canvas* Parent() const;
    const Canvas& Root() const { return Parent() ? Parent()->Root() : *this; }
    const Canvas& Sorter() const { return SortsItself() ? *this : Parent()->Sorter(); }
    bool IsShown() const { return isActiveAndEnabled() && (!Parent() || Parent()->IsShown()); }
    bool IsOverlay() const;
    void FitToScreen();
    void Rescale(float& setting, float value);
    void RebuildGraphics() const;

    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera;
    float scale = 1;
    float spriteDensity = 100;
    bool hasOwnOrder = false;
    int order = 0;
    std::string layerName = "Default";
    uint64_t enableNumber = 0;
    /// Good while the hierarchy has the version `parentVersion`.
    mutable const Canvas* knownParent = nullptr;
    mutable std::optional<uint64_t> parentVersion;
    std::optional<Fit> fit;
    std::shared_ptr<CanvasBatches> batches;
};

}
