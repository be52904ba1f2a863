#pragma once

#include "platform/engine/canvas/surface/canvas.h"

namespace qx {

/// Gives a panel or an effect a sorting order and layer, and applies them again when they change. Where these
/// components are nested, the topmost applies them all.
class REFLECT SortingOrder : public Engine::Behaviour {
public:
    /// A change is noticed only when something else has the order applied.
    int order = 0;
    /// Orders a canvas on this scene object, which is added if need be; otherwise the renderers on and below it.
    bool isUI = true;
    std::string sortingLayerName = "Default";
    /// Counts from the order of the nearest canvas above.
    bool isNeedRootSort = false;
    /// The order that results.
    int rorder = 0;

    /// Works out `rorder`.
    void GetRootOrder();
    /// Notes the settings for IsDirty.
    void RecordLastValue();
    /// Hands `rorder` and the layer to the canvas or the renderers.
    void ResetOrder();
    /// The three above, in turn.
    void ApplySortingOrder();
    /// Applies this one and the active ones below it, unless there is one above.
    void ApplyChildrenSortingOrder();
    bool IsDirty() const;

private:
    void OnEnable() override { ApplyChildrenSortingOrder(); }
    void Start() override { ApplyChildrenSortingOrder(); }
    void Update() override;
    /// Follows a move to another canvas within this frame: a panel is often placed only after it is made.
    Engine::Routine WaitForSort();

    Ref<Engine::Canvas> parentCanvas;
    int _order = 0;
    bool _isUI = true;
    std::string _sortingLayerName = "Default";
    bool _isNeedRootSort = false;
};

}
