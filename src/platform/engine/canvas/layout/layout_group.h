#pragma once

#include "platform/engine/canvas/layout/layout.h"
#include "platform/engine/canvas/text/text_style.h"

namespace qx::Engine {

struct REFLECT WRAPPED RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int left, int right, int top, int bottom)
        : left(left), right(right), top(top), bottom(bottom) {}

    friend constexpr bool operator==(RectOffset, RectOffset) = default;
};

}

namespace qx::Engine::UI {

/// Places its active children, anchored to its top left corner. Places count from the left and from the top.
class REFLECT WRAPPED LayoutGroup : public LayoutBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    PROPERTY SERIALIZED RectOffset padding() const { return margins; }
    void padding(RectOffset value) { SetLayoutSetting(margins, value); }
    PROPERTY SERIALIZED TextAnchor childAlignment() const { return alignment; }
    void childAlignment(TextAnchor value) { SetLayoutSetting(alignment, value); }

    void SetLayoutHorizontal() override { Arrange(0); }
    void SetLayoutVertical() override { Arrange(1); }

protected:
    LayoutGroup() = default;

    virtual void Arrange(int axis) = 0;

    std::vector<Ref<RectTransform>> Members() const;
    /// Of both sides together.
    float Padding(int axis) const;
    float InnerSize(int axis) const;
    float Alignment(int axis) const;
    /// Where content of that size begins.
    float StartFor(int axis, float size) const;
    static void Place(RectTransform& child, int axis, float start, float size);

    void OnTransformChildrenChanged() override { SetDirty(); }

private:
    void LateUpdate() override;

    RectOffset margins;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Children without components of their own say nothing when they are shown, hidden or resized, so the group looks.
    uint64_t childFingerprint = 0;
};

}
