/*
 * Finds the graphics under a screen point, topmost first. It first walks the enabled root canvases
 * and collects each candidate with the canvas and raycaster that apply to it, then tests the
 * candidates and sorts the hits by drawing height. Collecting ends before testing begins, because
 * the tests may run filters that change the hierarchy.
 */
#include "platform/engine/canvas/events/graphic_raycaster.h"

#include "platform/engine/canvas/graphics/graphic.h"
#include "platform/engine/render/sorting_layer.h"
#include "platform/runtime/console.h"

#include <map>

namespace qx::Engine::UI {

namespace {

/// A graphic that a raycaster serves.
struct Candidate {
    Ref<Graphic> graphic;
    /// The canvas that draws it.
    Ref<Canvas> canvas;
    Ref<GraphicRaycaster> raycaster;
};

/// In the order of drawing. It runs no filter, so the hierarchy stays as it is meanwhile.
void Collect(const Transform& transform, Candidate scope, std::vector<Candidate>& found) {
    const SceneObject& object = *transform.sceneObject();
    if (!object.activeInHierarchy())
        return;
    // A canvas that is not in effect hides its whole subtree, nested canvases included.
    if (const Ref<Canvas> canvas = object.GetComponent<Canvas>()) {
        if (!canvas->isActiveAndEnabled())
            return;
        // A nested canvas that does not sort itself leaves its graphics with the canvas above,
        // whose height they share.
        if (canvas->SortsItself())
            scope.canvas = canvas;
        // Replaces the outer raycaster even when this one is disabled, so disabling it shuts off
        // the graphics below it, down to the next canvas with a raycaster of its own.
        if (const Ref<GraphicRaycaster> raycaster = object.GetComponent<GraphicRaycaster>())
            scope.raycaster = raycaster;
    }
    if (IsInEffect(scope.raycaster))
        for (const Ref<Graphic>& graphic : ComponentsInEffect<Graphic>(object))
            if (graphic->raycastTarget)
                found.push_back({graphic, scope.canvas, scope.raycaster});
    // The scope is passed by value, so what one child's subtree changes does not reach its
    // siblings.
    for (const Ref<Transform>& child : transform.Children())
        Collect(*child, scope, found);
}

bool ShowsItsBack(const Graphic& graphic, const Ref<Camera>& camera) {
    const Vector3 sight = camera ? camera->transform()->forward() : Vector3::forward();
    // A graphic turned half around has a forward opposite to the sight, giving -1, and shows its
    // back. One seen exactly edge-on gives 0 and counts as reversed too.
    return Vector3::Dot(sight, graphic.transform()->forward()) <= 0;
}

/// Greater for what is drawn later.
using Height = std::tuple<bool, float, int, int, float, uint64_t>;

Height HeightOf(const Canvas& canvas, const Ref<Camera>& camera) {
    // NaN compares false with everything, which would break the ordering that the map relies on.
    const auto ordered = [](float number) { return std::isnan(number) ? 0 : number; };
    const Vector3 position = canvas.rootCanvas()->transform()->position();
    // Compared from left to right: a canvas without a camera is above all that have one, whatever
    // their sorting orders, and later entries only settle ties.
    return {!camera,
            camera ? ordered(camera->depth) : 0,
            SortingLayer::GetLayerValueFromName(canvas.sortingLayerName()),
            canvas.sortingOrder(),
            camera ? ordered(camera->worldToCameraMatrix().MultiplyPoint3x4(position).z) : 0,
            canvas.EnableNumber()};
}

}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<Candidate> candidates;
    // Nested canvases are reached from their root. Where an object carries several canvases, only
    // the one that GetComponent gives starts a walk, so graphics are not collected twice.
    for (const Ref<Canvas>& canvas : Canvas::Enabled())
        if (canvas->isRootCanvas() && canvas->GetComponent<Canvas>() == canvas)
            Collect(*canvas->transform(), {}, candidates);

    std::multimap<Height, RaycastResult> hits;
    for (const auto& [graphic, canvas, raycaster] : candidates) {
        // Guarded one by one, so an error in a filter costs only that graphic its hit.
        Guarded("a touch filter", [&] {
            const Ref<Camera> camera = canvas->EventCamera();
            // Without a camera, a world-space canvas cannot be hit, as there is no view to place
            // the point in.
            const bool isSeen = camera ? camera->isActiveAndEnabled() && camera->pixelRect().Contains(screenPoint)
                                       : canvas->renderMode() != RenderMode::WorldSpace;
            if (isSeen && graphic->Raycast(screenPoint, camera) &&
                !(raycaster->ignoreReversedGraphics && ShowsItsBack(*graphic, camera)))
                hits.emplace(HeightOf(*canvas, camera), RaycastResult{graphic->sceneObject(), camera, screenPoint});
        });
    }
    std::vector<RaycastResult> results;
    // Equal heights keep their order of insertion, which is the order of drawing. If A is drawn
    // before B on one canvas, walking backwards gives B first.
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
        results.push_back(hit->second);
    return results;
}

void GraphicRaycaster::OnAttached() {
    sceneObject()->EnsureComponent<Canvas>();
}

}
