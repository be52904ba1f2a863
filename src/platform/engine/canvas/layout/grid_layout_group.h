/*
 * Settings for a grid whose cells ignore the sizes its children ask for. Each setter goes through
 * SetLayoutSetting, so a changed value marks the layout for rebuilding, and the base class then
 * calls Arrange for the width and afterwards for the height.
 */
#pragma once

#include "platform/engine/canvas/layout/layout_group.h"

namespace qx::Engine::UI {

/// Puts its children into cells of one size.
class REFLECT WRAPPED GridLayoutGroup final : public LayoutGroup {
public:
    // The order matters: Arrange reads the value's two bits as right and lower.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Arrange compares with Vertical to get the axis number, 0 or 1, along which a line runs.
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    PROPERTY SERIALIZED Vector2 cellSize() const { return cell; }
    void cellSize(Vector2 value) { SetLayoutSetting(cell, value); }
    PROPERTY SERIALIZED Vector2 spacing() const { return gap; }
    void spacing(Vector2 value) { SetLayoutSetting(gap, value); }
    PROPERTY SERIALIZED Corner startCorner() const { return corner; }
    void startCorner(Corner value) { SetLayoutSetting(corner, value); }
    /// Horizontal fills row after row.
    PROPERTY SERIALIZED Axis startAxis() const { return fillAxis; }
    void startAxis(Axis value) { SetLayoutSetting(fillAxis, value); }
    PROPERTY SERIALIZED Constraint constraint() const { return rule; }
    void constraint(Constraint value) { SetLayoutSetting(rule, value); }
    /// At least 1.
    PROPERTY SERIALIZED int constraintCount() const { return fixedCount; }
    // The count is a divisor when lines are worked out, so it must not reach 0.
    void constraintCount(int value) { SetLayoutSetting(fixedCount, std::max(value, 1)); }

    LayoutSizes MeasureLayout(int axis) override;

private:
    void Arrange(int axis) override;
    /// How many columns (axis 0) or rows there is room for, or the constraint gives.
    int Capacity(int axis, int memberCount) const;
    // The length of that many cells with the gaps between them, without padding; 0 for none.
    float Extent(int axis, int cells) const;

    Vector2 cell{100, 100};
    Vector2 gap;
    Corner corner = Corner::UpperLeft;
    Axis fillAxis = Axis::Horizontal;
    Constraint rule = Constraint::Flexible;
    int fixedCount = 2;
};

}
