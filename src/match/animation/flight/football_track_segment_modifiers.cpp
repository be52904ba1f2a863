/*
 * Adds optional shapes on top of the plain motion: each Modify method works out its parameters
 * once and stores them, and the position queries read them through HopHeight, LiftBallHump and
 * PointOnSpline. Hops show only on a segment that is not flying and the hump only on a flying one,
 * while the spline replaces the horizontal path of either.
 */
#include "match/animation/flight/football_track_segment.h"

// The touches that make a pass look as its kind should: hops, a hump, an S-shaped path.
namespace qx {

using namespace Engine;

namespace {

constexpr int mostHops = 64;
constexpr float runOutLength = 5;

Vector2 TurnedLeft(Vector2 v) {
    return {-v.y, v.x};
}

}

void FootballTrackSegment::ModifyRollingTrackBounced(float time) {
    const float e = ball.bounceFactor;
    const float lowestHop = ball.ballRadius * 0.2f;
    // The length of a series of hops that shrink by e in speed, chosen so that the hop after the
    // last would rise only to lowestHop. The geometric sum needs e below 1.
    const auto timeOfHops = [&](float count) {
        const float firstRise = std::sqrt(2 * lowestHop / (ball.gravity * std::pow(e, 2 * count)));
        return 2 * firstRise * (1 - std::pow(e, count)) / (1 - e);
    };
    int hops = 0;
    // Takes as many hops as fit in the time. With the defaults, 1, 2 and 3 hops last 0.21, 0.57
    // and 1.16 s, so a time of 1 s gives two, the first 0.15 m high.
    while (hops < mostHops && timeOfHops(static_cast<float>(hops + 1)) < time)
        ++hops;

    rollingBounceMaxHeight = lowestHop / std::pow(e, 2.0f * static_cast<float>(hops));
    rollingBounceTime = {0};
    for (int hop = 0; hop < hops; ++hop)
        rollingBounceTime.push_back(rollingBounceTime.back() + 2 * HopSpeed(hop) / ball.gravity);
    // The ball spins freely during the first hop and rolls from its landing on.
    rollingSlipTime = hops > 0 ? rollingBounceTime[1] : 0;
}

float FootballTrackSegment::HopSpeed(int hop) const {
    return std::sqrt(rollingBounceMaxHeight * std::pow(ball.bounceFactor, 2.0f * static_cast<float>(hop)) * 2 *
                     ball.gravity);
}

float FootballTrackSegment::HopHeight(float elapsed) const {
    // Finds the end of the current hop. At elapsed 0, after the last hop or with no hops at all
    // there is none, and the ball stays on the ground.
    const auto next = std::ranges::find_if(rollingBounceTime, [&](float start) { return start >= elapsed; });
    if (next == rollingBounceTime.begin() || next == rollingBounceTime.end())
        return 0;
    const float airborne = elapsed - *std::prev(next);
    const int hop = static_cast<int>(next - rollingBounceTime.begin()) - 1;
    return HopSpeed(hop) * airborne - ball.gravity / 2 * airborne * airborne;
}

void FootballTrackSegment::ModifyLiftBall(float distance, float time) {
    liftBallControl = true;
    liftBallControlHeight = 0.04f * distance;
    liftBallControlTimeFactor = 0.8f;
    liftBallControlTime = time;
}

float FootballTrackSegment::LiftBallHump(float elapsed) const {
    if (!liftBallControl)
        return 0;
    const float share = elapsed / liftBallControlTime;
    const float peak = liftBallControlTimeFactor;
    // Stretches the two sides of a parabola so that its top falls at 80% of the time. The product
    // below peaks at a quarter of liftBallControlHeight: a 20 m pass rises by 0.2 m.
    const float phase = share <= peak ? share * 0.5f / peak : (share - peak) * 0.5f / (1 - peak) + 0.5f;
    return (1 - phase) * (phase * liftBallControlHeight);
}

void FootballTrackSegment::ModifySBall(Vector2 startPos, Vector2 endPos, float /*time*/, bool isLeftCurve) {
    // Relative to the start: the path bends one way up to the turn, the other way up to the end, and then runs out.
    const float side = isLeftCurve ? 1 : -1;
    const Vector2 end = endPos - startPos;
    const Vector2 turn = end * 0.8f;
    const Vector2 rest = end + end.normalized() * runOutLength;
    const Array<Vector3> points;
    // The order must match bezierProportions. For a 20 m pass the turn is at 16 m, the bulges are
    // 0.8 m to one side and 0.06 m to the other, and the path runs out at 25 m.
    for (const Vector2 point : {Vector2::zero(), turn / 2 + TurnedLeft(turn) * (0.05f * side), turn,
                                (turn + end) / 2 - TurnedLeft(end - turn) * (0.015f * side), end,
                                (end + rest) / 2 + TurnedLeft(end).normalized() * (0.1f * side), rest})
        points.Items().push_back(Vector3::FromXY(point));

    horizontalBezierFix = true;
    horizontalBezierDist = rest.magnitude();
    bezierSpline = New<BezierSpline>(points);
    const float atTurn = turn.magnitude() / horizontalBezierDist;
    const float atEnd = end.magnitude() / horizontalBezierDist;
    // In the same example: 0, 0.32, 0.64, 0.72, 0.8, 0.9 and 1.
    bezierProportions = {0, atTurn / 2, atTurn, (atTurn + atEnd) / 2, atEnd, (atEnd + 1) / 2, 1};
}

Vector2 FootballTrackSegment::PointOnSpline(float elapsed) const {
    constexpr int pieces = 6;
    // The cap holds the ball at the last point once it has covered the whole distance.
    const float share = std::min(GetHorizontalShifting(elapsed) / horizontalBezierDist, 1.0f);
    for (int piece = 0; piece < pieces; ++piece) {
        const float from = bezierProportions[piece];
        const float to = bezierProportions[piece + 1];
        // Each piece takes an equal sixth of the spline's parameter, whatever its length: a share
        // of 0.68 lies halfway through the third piece and gives 2.5 / 6. A share of 0 matches no
        // piece and falls through to the start point.
        if (from < share && share <= to)
            return bezierSpline->GetPoint((static_cast<float>(piece) + (share - from) / (to - from)) / pieces).xy();
    }
    return Vector2::zero();
}

}
