/*
 * Sizes its own rectangle, axis by axis, from what LayoutUtility measures on the same scene
 * object. The rebuilder calls the horizontal setter before the vertical one, so a height can
 * depend on the new width.
 */
#pragma once

#include "platform/engine/canvas/layout/layout.h"

namespace qx::Engine::UI {

/// Gives its rectangle the size that the scene object's layout elements ask for.
class REFLECT WRAPPED ContentSizeFitter final : public LayoutBehaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    PROPERTY SERIALIZED FitMode horizontalFit() const { return widthMode; }
    void horizontalFit(FitMode value) { SetLayoutSetting(widthMode, value); }
    PROPERTY SERIALIZED FitMode verticalFit() const { return heightMode; }
    void verticalFit(FitMode value) { SetLayoutSetting(heightMode, value); }

    void SetLayoutHorizontal() override { Fit(RectTransform::Axis::Horizontal, widthMode); }
    void SetLayoutVertical() override { Fit(RectTransform::Axis::Vertical, heightMode); }

private:
    void Fit(RectTransform::Axis axis, FitMode mode) const {
        // This axis then keeps the size it has.
        if (mode == FitMode::Unconstrained)
            return;
        const LayoutSizes sizes = LayoutUtility::Measure(rectTransform(), static_cast<int>(axis));
        // Measure never gives a preferred size below the minimum: a minimum of 80 and a preferred
        // 50 yield 80 in either mode.
        rectTransform()->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
    }

    FitMode widthMode = FitMode::Unconstrained;
    FitMode heightMode = FitMode::Unconstrained;
};

}
