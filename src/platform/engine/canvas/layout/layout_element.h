/*
 * Offers sizes set by hand to LayoutUtility, and can take its scene object out of the parent's
 * group. Its sizes are weighed one by one, so a set minimum width can win while the preferred
 * width still comes from another element.
 */
#pragma once

#include "platform/engine/canvas/layout/layout.h"

namespace qx::Engine::UI {

/// States sizes in place of those of the scene object's other elements. Negative ones leave those in force.
class REFLECT WRAPPED LayoutElement final : public LayoutBehaviour, public ILayoutElement {
public:
    /// Keeps the scene object out of its parent's group.
    PROPERTY SERIALIZED bool ignoreLayout() const { return isIgnored; }
    // The mark climbs by parents and not by membership, so the parent's group is rebuilt both when
    // the child leaves and when it returns.
    void ignoreLayout(bool value) { SetLayoutSetting(isIgnored, value); }
    PROPERTY SERIALIZED float minWidth() const { return widths.min; }
    void minWidth(float value) { SetLayoutSetting(widths.min, value); }
    PROPERTY SERIALIZED float minHeight() const { return heights.min; }
    void minHeight(float value) { SetLayoutSetting(heights.min, value); }
    PROPERTY SERIALIZED float preferredWidth() const { return widths.preferred; }
    void preferredWidth(float value) { SetLayoutSetting(widths.preferred, value); }
    PROPERTY SERIALIZED float preferredHeight() const { return heights.preferred; }
    void preferredHeight(float value) { SetLayoutSetting(heights.preferred, value); }
    PROPERTY SERIALIZED float flexibleWidth() const { return widths.flexible; }
    void flexibleWidth(float value) { SetLayoutSetting(widths.flexible, value); }
    PROPERTY SERIALIZED float flexibleHeight() const { return heights.flexible; }
    void flexibleHeight(float value) { SetLayoutSetting(heights.flexible, value); }

    LayoutSizes MeasureLayout(int axis) override { return axis == 0 ? widths : heights; }
    // Above the default of 0: a minimum of 50 here beats 200 from an element with that default.
    int layoutPriority() const override { return 1; }

private:
    // Both start with -1 throughout, which offers nothing.
    LayoutSizes widths;
    LayoutSizes heights;
    bool isIgnored = false;
};

}
