/*
 * Lets rows, columns, grids and fitters place their children and compares the resulting rectangles
 * on the screen. Layout happens when a frame runs, so each change is followed by RunFrames()
 * before anything is measured.
 */
#include "canvas_fixture.h"
#include "platform/engine/canvas/layout/content_size_fitter.h"
#include "platform/engine/canvas/layout/grid_layout_group.h"
#include "platform/engine/canvas/layout/layout_element.h"
#include "platform/engine/canvas/layout/linear_layout_groups.h"
#include "platform/engine/canvas/text/text.h"

namespace qx::Engine::UI {
namespace {

using Layouts = CanvasFixture;

TEST_F(Layouts, ARowGivesLeastThenPreferredThenFlexibleRoom) {
    const auto row = Add<HorizontalLayoutGroup>({0, 0, 0, 50});
    row->padding({10, 10, 5, 15});
    row->spacing(10);
    // Otherwise the first element would also get a share of the spare room.
    row->childForceExpandWidth(false);
    const auto first = Add<LayoutElement>({}, row);
    first->minWidth(20);
    first->preferredWidth(60);
    const auto second = Add<LayoutElement>({}, row);
    second->preferredWidth(40);
    second->flexibleWidth(1);
    // Takes neither width nor spacing.
    Add<LayoutElement>({}, row)->ignoreLayout(true);

    // Padding and one gap use 30. A width of 10 leaves less than nothing, so the minimums 20 and 0
    // hold. At 90 there are 60: 40 beyond the minimums, half of the 80 still wanted, so each gets
    // half its way to the preferred size. At 200 the spare 70 goes to the flexible one, 40 + 70 =
    // 110.
    const std::array<float, 3> cases[] = {{10, 20, 0}, {90, 40, 20}, {200, 60, 110}};
    for (const auto [width, firstWidth, secondWidth] : cases) {
        row->rectTransform()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, width);
        RunFrames();
        EXPECT_EQ(OnScreen(first), Rect(10, 15, firstWidth, 30));
        EXPECT_EQ(OnScreen(second), Rect(20 + firstWidth, 15, secondWidth, 30));
    }
}

TEST_F(Layouts, NestedFittersSettleInOneFrameAndThenRest) {
    const auto column = Add<VerticalLayoutGroup>({0, 0, 65, 10});
    // Leaves the heights of the children alone, so that the label's own fitter can set its height.
    column->childControlHeight(false);
    const auto label = Add<Text>({}, column);
    const auto spacer = Add({0, 0, 10, 30}, column);
    for (const Ref<SceneObject>& object : {column->sceneObject(), label->sceneObject()})
        object->AddComponent<ContentSizeFitter>()->verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    label->fontSize(20);
    label->text("one two three");
    // One frame must do: the column's width decides how the label wraps, and the label's height
    // then decides the column's height.
    RunFrames();
    EXPECT_EQ(label->cachedTextGenerator()->lineCount(), 3);
    EXPECT_EQ(OnScreen(column).height, label->preferredHeight() + 30);

    spacer->sceneObject()->SetActive(false);
    RunFrames();
    EXPECT_EQ(OnScreen(column), OnScreen(label));
    Canvas::ForceUpdateCanvases();
    // False means nothing is marked any more, so a settled layout doesn't cause new passes by
    // itself.
    EXPECT_FALSE(LayoutRebuilder::RebuildMarked());
}

TEST_F(Layouts, AGridFillsFromItsCornerAlongItsAxis) {
    using Grid = GridLayoutGroup;
    const auto grid = Add<Grid>({0, 0, 100, 100});
    grid->cellSize({20, 20});
    grid->spacing({10, 10});
    Ref<RectTransform> last;
    for (int count = 0; count < 5; ++count)
        last = Add({}, grid);
    // Cells lie 30 apart. Flexible fits three columns into 100, so the fifth cell is in column 1
    // of row 1, at (30, 100 - 30 - 20). The fixed counts are 2, which puts it at the start of the
    // third row or column. From the lower right, that is the right cell of the top row.
    const std::tuple<Grid::Corner, Grid::Axis, Grid::Constraint, Vector2> cases[] = {
        {Grid::Corner::UpperLeft, Grid::Axis::Horizontal, Grid::Constraint::Flexible, {30, 50}},
        {Grid::Corner::UpperLeft, Grid::Axis::Horizontal, Grid::Constraint::FixedColumnCount, {0, 20}},
        {Grid::Corner::LowerRight, Grid::Axis::Horizontal, Grid::Constraint::FixedColumnCount, {30, 80}},
        {Grid::Corner::UpperLeft, Grid::Axis::Vertical, Grid::Constraint::FixedRowCount, {60, 80}}};
    for (const auto& [corner, axis, constraint, place] : cases) {
        grid->startCorner(corner);
        grid->startAxis(axis);
        grid->constraint(constraint);
        RunFrames();
        EXPECT_EQ(OnScreen(last), Rect(place, {20, 20}));
    }
    // The last case has three columns: 3 * 20 + 2 * 10.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(grid->rectTransform()), 80);

    grid->constraint(Grid::Constraint::Flexible);
    // A side of -10 and the spacing of 10 cancel to a step of 0, which can't be used to count
    // columns. The frames only have to finish without a logged error.
    for (const float side : {-10.0f, NAN}) {
        grid->cellSize({side, side});
        RunFrames();
    }
}

}
}
