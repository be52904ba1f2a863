#pragma once

#include "platform/engine/canvas/ui_behaviour.h"

namespace qx::Engine::UI {

/// What something asks for along one axis. A negative size says nothing.
struct REFLECT LayoutSizes {
    float min = -1;
    float preferred = -1;
    /// Its weight when spare room is shared out.
    float flexible = -1;
};

class REFLECT ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Axis 0 is the width. Widths are settled before heights are asked for.
    virtual LayoutSizes MeasureLayout(int axis) = 0;
    /// Among the elements of a scene object the highest priority decides, and among equals the largest size.
    PROPERTY virtual int layoutPriority() const { return 0; }
};

/// Sets the size of its own rectangle.
class REFLECT ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// Sets the rectangles of its children.
class REFLECT ILayoutGroup : public ILayoutController {};

/// What the layout elements of a scene object ask for together; never negative.
class REFLECT WRAPPED LayoutUtility {
public:
    static LayoutSizes Measure(const Ref<RectTransform>& rect, int axis);
    static float GetPreferredWidth(const Ref<RectTransform>& rect) { return Measure(rect, 0).preferred; }
    static float GetPreferredHeight(const Ref<RectTransform>& rect) { return Measure(rect, 1).preferred; }
};

class REFLECT WRAPPED LayoutRebuilder {
public:
    /// Has the layout that the rectangle is part of rebuilt before the next drawing.
    static void MarkLayoutForRebuild(const Ref<RectTransform>& rect);
    /// Lays out the rectangle and the groups below it now.
    static void ForceRebuildLayoutImmediate(const Ref<RectTransform>& rect);

    /// Rebuilds what is marked, outer layouts first; false when nothing was.
    HIDDEN static bool RebuildMarked();
};

/// A component whose settings and surroundings bear on the layout.
class REFLECT LayoutBehaviour : public UIBehaviour {
protected:
    LayoutBehaviour() = default;

    void SetDirty() const;
    template <class T>
    void SetLayoutSetting(T& setting, const T& value) {
        if (Store(setting, value))
            SetDirty();
    }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
};

}
