/*
 * Checks the two ability charts by the triangles they emit: one with corners evenly spaced on a
 * circle, one with corners on axes given by markers and an outline drawn by a child object. The
 * tests change plain fields and then call SetVerticesDirty, so that the next drawing builds the
 * mesh anew.
 */
#include "toolkit_fixture.h"
#include "ui/toolkit/charts/polygon.h"
#include "ui/toolkit/charts/polygon_custom.h"

namespace qx::Engine::UI {
namespace {

using UIExt::PolygonCustom;

class Charts : public ToolkitFixture {
protected:
    /// Its axes run 100 units to the right, up and to the left from a marker at (10, 0).
    Ref<PolygonCustom> CustomChart(const Array<float>& values) {
        const auto chart = Add<PolygonCustom>({100, 50, 200, 200});
        const auto marker = [&](Vector2 place) {
            const auto rect = New<SceneObject>()->AddComponent<RectTransform>();
            rect->anchoredPosition(place);
            return rect;
        };
        chart->originPoint = marker({10, 0});
        chart->customVectex = {marker({110, 0}), marker({10, 100}), marker({-90, 0})};
        chart->abilityValues = values;
        chart->maxValue = 10;
        return chart;
    }
    static Ref<Transform> OutlineOf(const Ref<PolygonCustom>& chart) { return chart->transform()->Find("borderLine"); }
};

TEST_F(Charts, ARegularChartHasATriangleForEachValue) {
    const auto chart = Add<Polygon>({0, 0, 200, 200});
    chart->radius = 100;
    chart->maxValue = 2;
    chart->abilityValues = {2, 2, 1};
    chart->texture = New<Texture2D>(400, 100);
    const auto stream = Drawn(chart);
    // The corners stand 120 degrees apart, at radius times value / maximum: 100, 100 and 50.
    // Texture coordinates count texels from the middle: (-50, 86.6) in 400 by 100 gives -50/400 +
    // 0.5 = 0.375 and 86.6/100 + 0.5 = 1.366.
    EXPECT_EQ(Positions(stream), "0,0 100,0 -50,86.6 -50,86.6 -25,-43.3 0,0 0,0 -25,-43.3 100,0");
    EXPECT_THAT(stream[0].uv0, IsAt(0.5f, 0.5f));
    EXPECT_THAT(stream[2].uv0, IsAt(0.375f, 1.366f));

    chart->maxValue = 0;
    chart->SetVerticesDirty();
    EXPECT_THAT(Drawn(chart), testing::IsEmpty());
    EXPECT_EQ(chart->GetVerticies()[1], Vector3::zero());
}

TEST_F(Charts, CornersLieBetweenTheMarkersAndAreOutlined) {
    const auto chart = CustomChart({10, 5, 0});
    chart->color(Color::red());
    // Each corner lies value / 10 of the way from the origin marker to its own marker: 5 gives
    // (10, 50), and 0 the origin marker itself. The triangles still start at (0, 0), not at that
    // marker.
    EXPECT_EQ(Positions(Drawn(chart)), "0,0 110,0 10,50 10,50 10,0 0,0 0,0 10,0 110,0");
    EXPECT_THAT(chart->indexPositionArray[1], IsAt(10, 50));
    const auto outline = Drawn(OutlineOf(chart));
    // The closing edge, from the third corner back to the first, 3 units thick.
    EXPECT_EQ(Positions(std::span(outline).last(6)), "10,1.5 110,1.5 110,-1.5 110,-1.5 10,-1.5 10,1.5");
    EXPECT_EQ(OutlineOf(chart)->GetComponent<CanvasRenderer>()->GetColor(), Color::red());
    // The chart's centre is at (200, 150), so these are (30, 10), within the edge from (110, 0) to
    // (10, 50), and (80, 40), beyond it.
    EXPECT_EQ(ColorsAt({{230, 160}, {280, 190}}), "rk");

    chart->enabled(false);
    EXPECT_THAT(Drawn(OutlineOf(chart)), testing::IsEmpty());
}

TEST_F(Charts, ZerosGiveNoInvalidVertices) {
    const auto chart = CustomChart({0, 0, 10});
    RunFrames();
    const auto outline = Drawn(OutlineOf(chart));
    // The first two corners coincide, so the edge between them has no direction, and dividing by
    // its length would give NaN.
    EXPECT_EQ(Positions(std::span(outline).first(6)), "10,0 10,0 10,0 10,0 10,0 10,0");
    EXPECT_FALSE(std::isnan(outline[0].position.x));

    chart->maxValue = 0;
    chart->SetVerticesDirty();
    EXPECT_THAT(Drawn(chart), testing::IsEmpty());
    EXPECT_THAT(Drawn(OutlineOf(chart)), testing::IsEmpty());
}

TEST_F(Charts, IncompleteInputLeavesTheOutlineWhichFollowsMoreAxes) {
    const auto chart = CustomChart({1, 2, 3});
    RunFrames();
    // No values, too few and too many for three markers: the chart draws nothing, while the
    // outline keeps three edges of six vertices.
    for (const Array<float>& values : {Array<float>(nullptr), Array<float>{1.f}, Array<float>{1, 2, 3, 4}}) {
        chart->abilityValues = values;
        chart->SetVerticesDirty();
        EXPECT_THAT(Drawn(chart), testing::IsEmpty());
        EXPECT_EQ(Drawn(OutlineOf(chart)).size(), 3u * 6);
    }
    // The four values left from the loop now match four axes.
    chart->customVectex.Items().push_back(chart->originPoint);
    chart->SetVerticesDirty();
    EXPECT_EQ(Drawn(OutlineOf(chart)).size(), 4u * 6);
}

TEST_F(Charts, TheOutlineIsChosenAtTheStart) {
    const auto chart = CustomChart({1, 2, 3});
    chart->isUseAA = false;
    RunFrames();
    // This comes too late: the first frame has settled that there is no outline.
    chart->isUseAA = true;
    chart->SetVerticesDirty();
    EXPECT_EQ(Drawn(chart).size(), 9u);
    EXPECT_FALSE(OutlineOf(chart));
}

}
}
