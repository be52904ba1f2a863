#pragma once

#include "platform/engine/canvas/layout/layout_group.h"

namespace qx::Engine::UI {

/// Puts its children in a line. Each gets its least size, then as much of its preferred size as there is room for,
/// and then its share of the rest.
class REFLECT WRAPPED HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    PROPERTY SERIALIZED float spacing() const { return gap; }
    void spacing(float value) { SetLayoutSetting(gap, value); }
    /// Makes every child flexible.
    PROPERTY SERIALIZED bool childForceExpandWidth() const { return expands[0]; }
    void childForceExpandWidth(bool value) { SetLayoutSetting(expands[0], value); }
    PROPERTY SERIALIZED bool childForceExpandHeight() const { return expands[1]; }
    void childForceExpandHeight(bool value) { SetLayoutSetting(expands[1], value); }
    /// When false, children keep their size and are aligned in the room that they get.
    PROPERTY SERIALIZED bool childControlWidth() const { return controls[0]; }
    void childControlWidth(bool value) { SetLayoutSetting(controls[0], value); }
    PROPERTY SERIALIZED bool childControlHeight() const { return controls[1]; }
    void childControlHeight(bool value) { SetLayoutSetting(controls[1], value); }

    LayoutSizes MeasureLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis(mainAxis) {}

private:
    struct Member {
        Ref<RectTransform> rect;
        LayoutSizes sizes;
    };

    void Arrange(int axis) override;
    std::vector<Member> MeasureMembers(int axis) const;
    /// With the spacing, and without the padding.
    LayoutSizes Total(const std::vector<Member>& members, int axis) const;
    void PlaceInSlot(const Member& member, int axis, float start, float room) const;

    int mainAxis;
    float gap = 0;
    std::array<bool, 2> expands{true, true};
    std::array<bool, 2> controls{true, true};
};

class REFLECT WRAPPED HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class REFLECT WRAPPED VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}
