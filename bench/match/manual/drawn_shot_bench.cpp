#include "match/animation/maths/geometry_util.h"
#include "match/manual/gesture/path_renderer.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "support/timing.h"

#include <cmath>
#include <vector>

namespace qx {
namespace {

using namespace Engine;

constexpr int strokePoints = 400;
constexpr int steps = 100;

// A long wavering stroke that never crosses itself, its points 6 canvas units apart.
Vector3 StrokePoint(int i) {
    return {6.0f * i, 20 * std::sin(0.05f * i), 0};
}

// A drag step adds a point to a stroke of 400 and shows the stroke again; the baseline is one bare pass of the
// crossing test over the stroke's segments, which the step cannot do without.
void DragStepAgainstOneCrossingPass(benchmark::State& state) {
    const auto path = New<PathRenderer>(New<SceneObject>("Line")->AddComponent<LineRenderer>());
    for (int i = 0; i < strokePoints; ++i)
        path->AddPoint(StrokePoint(i));
    const float angle = path->AccumulatedAngle();
    const auto dragging = [&] {
        for (int step = 0; step < steps; ++step) {
            path->AddPoint(StrokePoint(strokePoints + step));
            path->UpdateLines();
        }
        for (int step = 0; step < steps; ++step)
            path->Points.RemoveAt(path->Points.Count() - 1);
        path->AccumulatedAngle(angle);
    };
    std::vector<Vector2> flat;
    flat.reserve(strokePoints + steps);
    for (int i = 0; i < strokePoints + steps; ++i)
        flat.emplace_back(StrokePoint(i).x, StrokePoint(i).y);
    volatile int crossings = 0;
    const auto bare = [&] {
        for (int step = 0; step < steps; ++step) {
            const int n = strokePoints + step + 1;
            int found = 0;
            for (int i = 0; i + 1 <= n - 4; ++i)
                found += GeometryUtil::IsIntersect(flat[n - 2], flat[n - 1], flat[i], flat[i + 1]);
            crossings = crossings + found;
        }
    };
    Bench::ReportRatio(state,
                       {.what = "a drag step of a drawn shot on a 400-point stroke",
                        .against = "one bare pass of the crossing test over its segments",
                        .limit = 1.5},
                       steps, dragging, bare);
}
QX_BENCHMARK(DragStepAgainstOneCrossingPass);

}
}
