/*
 * Works out a sorting order, hands it to a canvas or to renderers, and checks each frame whether
 * it must be applied again. Only a component with no other above it starts the work, and it then
 * covers those below as well. After each application a routine looks again at the end of the frame
 * for the canvas above.
 */
#include "ui/toolkit/screen/sorting_order.h"

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/waits.h"

namespace qx {

using namespace Engine;

namespace {

template <class T>
Ref<T> NearestAbove(const Component& component) {
    // Starts at the parent, so that a component on the same scene object is not taken for one
    // above.
    const Ref<Transform> parent = component.transform()->parent();
    return parent ? parent->GetComponentInParent<T>() : nullptr;
}

}

void SortingOrder::GetRootOrder() {
    rorder = order;
    if (!isNeedRootSort || !transform()->parent())
        return;
    parentCanvas = NearestAbove<Canvas>(*this);
    // An order of 5 under a canvas of 100 gives 105.
    if (parentCanvas)
        rorder += parentCanvas->sortingOrder();
}

void SortingOrder::RecordLastValue() {
    _order = rorder;
    _isUI = isUI;
    _sortingLayerName = sortingLayerName;
    _isNeedRootSort = isNeedRootSort;
}

void SortingOrder::ResetOrder() {
    if (isUI) {
        const Ref<Canvas> canvas = sceneObject()->EnsureComponent<Canvas>();
        canvas->overrideSorting(true);
        canvas->sortingOrder(rorder);
        canvas->sortingLayerName(sortingLayerName);
    } else {
        for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
            renderer->sortingOrder = rorder;
            renderer->sortingLayerName = sortingLayerName;
        }
    }
    StartRoutine(WaitForSort());
}

// The order matters: recording before rorder is worked out would leave IsDirty comparing with an
// outdated value.
void SortingOrder::ApplySortingOrder() {
    GetRootOrder();
    RecordLastValue();
    ResetOrder();
}

void SortingOrder::ApplyChildrenSortingOrder() {
    if (NearestAbove<SortingOrder>(*this))
        return;
    for (const Ref<SortingOrder>& each : GetComponentsInChildren<SortingOrder>())
        each->ApplySortingOrder();
}

bool SortingOrder::IsDirty() const {
    return rorder != _order || isUI != _isUI || sortingLayerName != _sortingLayerName ||
           isNeedRootSort != _isNeedRootSort;
}

void SortingOrder::Update() {
    if (IsDirty())
        ApplyChildrenSortingOrder();
}

Routine SortingOrder::WaitForSort() {
    co_yield New<WaitForEndOfFrame>();
    if (!isNeedRootSort)
        co_return;
    const Ref<Canvas> above = NearestAbove<Canvas>(*this);
    // Changes rorder without applying it. When the canvas above went from 100 to 200, an order of
    // 5 now gives 205 against a recorded 105, which IsDirty reports in the next Update.
    if (std::exchange(parentCanvas, above) != above && above)
        rorder = above->sortingOrder() + order;
}

}
