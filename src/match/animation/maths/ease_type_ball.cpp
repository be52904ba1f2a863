/*
 * Computes the ball's flight, bounces and roll as closed formulas of the progress, so a frame
 * needs none of the frames before it. Drag along the way comes from DraggedShare, which bends the
 * progress, and flight heights pass through AboveGround. Motions with a bounce threshold split the
 * progress there and rescale each leg to its own 0 to 1 and its own duration.
 */
#include "match/animation/maths/ease_type.h"

#include <algorithm>

namespace qx {

using Engine::Vector3;

namespace {

constexpr float groundHeight = 0.1f;
constexpr float airDrag = -0.65f;

float AboveGround(float height) {
    return std::max(height, groundHeight);
}

/// The share of the way covered by something whose speed changes as e^(rate * t).
float DraggedShare(float value, float duration, float rate) {
    // The integral of e^(rate * t) so far is divided by that over the whole time. At a rate of
    // -0.65 over 1 s, half the time covers about 0.58 of the way. A rate or duration of 0 makes
    // this 0, and the motion is then uniform instead of 0 / 0.
    const float whole = std::expm1(rate * duration);
    return whole == 0 ? value : std::expm1(rate * value * duration) / whole;
}

float Hop(float speed, float time) {
    // The hop lands after speed / 4.9 seconds, and later times stay at 0.
    return std::max(speed * time - 4.9f * time * time, 0.0f);
}

template <class Point>
Point Bezier(Point origin, Point handle, Point destination, float v) {
    return (1 - v) * (1 - v) * origin + 2 * v * (1 - v) * handle + v * v * destination;
}

}

float EaseType::easeYCurve_Drop(float start, float end, float value) {
    // As 6 * 0.1666666 is about 1, the first curve still arrives at end, after a peak of about
    // twice the rise at 0.58. The other adds a bump of 0.5 at half way.
    return AboveGround(end - start > 0.5f ? start + (end - start) * 6 * value * (1.1666666f - value)
                                          : linear(start, end, value) + 2 * value * (1 - value));
}

float EaseType::easeWindDragMove(float start, float end, float value, float duration, float dragCoefficient) {
    return start + (end - start) * DraggedShare(value, duration, dragCoefficient);
}

float EaseType::easeWindDragMoveBounceOnce(float start, float end, float percent, float duration, float timeThreshold,
                                           float distThreshold) {
    const float bounce = start + (end - start) * distThreshold;
    if (percent < timeThreshold)
        return easeWindDragMove(start, bounce, percent / timeThreshold, duration * timeThreshold, airDrag);
    const float rest = 1 - timeThreshold;
    // With a time threshold of 0.6, a percent of 0.8 is half of this leg.
    return easeWindDragMove(bounce, end, (percent - timeThreshold) / rest, rest * duration, airDrag);
}

float EaseType::easeVariablyRetardedVerticalUpwardProjectile(float start, float v0, float percent, float duration,
                                                             float gravity) {
    const float time = percent * duration;
    // Solves dv/dt = -gravity - v / 2 with a positive gravity, so the speed tends to -2 * gravity.
    // The height below follows from the same equation.
    const float speed = (2 * gravity + v0) * std::exp(-0.5f * time) - 2 * gravity;
    return AboveGround(2 * (v0 - speed - time * gravity) + start);
}

float EaseType::easeVariablyRetardedVerticalUpwardProjectileBounceOnce(float start, float /*end*/, float percent,
                                                                       float duration, float threshold,
                                                                       float verticalInitialSpeed,
                                                                       float verticalInitialSpeedBounce,
                                                                       float gravity) {
    if (percent < threshold)
        return easeVariablyRetardedVerticalUpwardProjectile(start, verticalInitialSpeed, percent / threshold,
                                                            duration * threshold, gravity);
    const float rest = 1 - threshold;
    // This leg starts from the ground, not from the first leg's last height, so the first speed
    // must bring the ball down by the threshold or the height jumps.
    return easeVariablyRetardedVerticalUpwardProjectile(groundHeight, verticalInitialSpeedBounce,
                                                        (percent - threshold) / rest, rest * duration, gravity);
}

float EaseType::easeDropBounceOnce_Small(float start, float end, float value) {
    // The 1.029 is 4.116 / 4, and the 0.60025 below is 2.401 / 4. They cancel the squared terms,
    // giving 0.1 at half way and end at 1, so each pair must change together.
    if (value <= 0.5f)
        return AboveGround(start + 2 * (groundHeight - start + 1.029f) * value - 4.116f * value * value);
    const float hop = value - 0.5f;
    return AboveGround(2 * (end - groundHeight + 0.60025f) * hop - 2.401f * hop * hop + groundHeight);
}

float EaseType::easeVariablyRetardedMotion(float start, float end, float value, float duration) {
    constexpr float timeConstant = 1.3333333f;
    return easeWindDragMove(start, end, value, duration, -1 / timeConstant);
}

float EaseType::easeUniformlyHeight(float percent, float duration, float distance) {
    constexpr float highHopSpeed = 2.45f;
    constexpr float highHopTime = 0.5f;
    constexpr float lowHopSpeed = 1.47f;
    // Hops run in real seconds: 2.45 lands at 0.5 s, when the second hop starts, and 1.47 lasts
    // 0.3 s, so they finish within the shortest duration admitted.
    const float time = percent * duration;
    if (duration >= 1 && distance >= 8)
        return time <= highHopTime ? Hop(highHopSpeed, time) : Hop(lowHopSpeed, time - highHopTime);
    return duration > 0.5f && distance >= 5 ? Hop(lowHopSpeed, time) : 0;
}

float EaseType::easeUniformlyRetardedMotionForDribble(float start, float end, float value, float acceleration) {
    // The first speed per unit of progress, chosen so that its mean with the last speed covers the
    // way. From 0 to 3 at 0.5 it is 4, falls to 2, and gives 1.75 at half way.
    const float speed = 2 * (end - start) / (acceleration + 1);
    return start + speed * value - 0.5f * (1 - acceleration) * speed * value * value;
}

Vector3 EaseType::easeBezierCurve(Vector3 origin, Vector3 bezierPoint, Vector3 destination, float value) {
    return Bezier(origin, bezierPoint, destination, value);
}

float EaseType::easeBezierCurve(float origin, float bezierPoint, float destination, float value) {
    return Bezier(origin, bezierPoint, destination, value);
}

float EaseType::easeBezierCurveWithWindDrag(float origin, float bezierPoint, float destination, float value,
                                            float duration) {
    // Drag changes only the pace along the curve, not its shape.
    return Bezier(origin, bezierPoint, destination, DraggedShare(value, duration, airDrag));
}

}
