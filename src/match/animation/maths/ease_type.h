#pragma once

#include "platform/engine/maths/vector3.h"

namespace qx {

/// Curves from `start` at a progress of 0 to `end` at 1. Only `linear` and `spring` clamp the progress.
/// Times are seconds and heights metres. Any thread may call them.
class REFLECT EaseType {
public:
    static float linear(float start, float end, float value);
    /// Angles in degrees, along the shorter arc.
    static float clerp(float start, float end, float value);
    static float spring(float start, float end, float value);
    /// An offset that swings and dies away, not a point between two values.
    static float punch(float amplitude, float value);
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
    /// A quarter circle up to half way, and its mirror image from there.
    static float easeOutInCirc(float start, float end, float value);

    // The ball's motion. A height is never below 0.1, where the ball lies on the ground.
    /// The height of a lob.
    static float easeYCurve_Drop(float start, float end, float value);
    /// Speed changes as e^(dragCoefficient * t).
    static float easeWindDragMove(float start, float end, float value, float duration, float dragCoefficient);
    /// The drag starts anew at the bounce, which comes at those shares of the time and of the distance.
    static float easeWindDragMoveBounceOnce(float start, float end, float percent, float duration, float timeThreshold,
                                            float distThreshold);
    /// The height of a ball thrown up at `v0`, with drag in proportion to its speed.
    static float easeVariablyRetardedVerticalUpwardProjectile(float start, float v0, float percent, float duration,
                                                              float gravity);
    /// Two such throws. The caller chooses the second speed so that the ball arrives at `end`.
    static float easeVariablyRetardedVerticalUpwardProjectileBounceOnce(float start, float end, float percent,
                                                                        float duration, float threshold,
                                                                        float verticalInitialSpeed,
                                                                        float verticalInitialSpeedBounce,
                                                                        float gravity);
    /// Falls to the ground at half way, and hops up to `end`.
    static float easeDropBounceOnce_Small(float start, float end, float value);
    /// A ground ball that slows exponentially.
    static float easeVariablyRetardedMotion(float start, float end, float value, float duration);
    /// The hops of a ground pass above the ground: two for a long one, one for a shorter, else none.
    static float easeUniformlyHeight(float percent, float duration, float distance);
    /// Slows evenly to `acceleration` times its first speed.
    static float easeUniformlyRetardedMotionForDribble(float start, float end, float value, float acceleration);
    static Engine::Vector3 easeBezierCurve(Engine::Vector3 origin, Engine::Vector3 bezierPoint,
                                           Engine::Vector3 destination, float value);
    static float easeBezierCurve(float origin, float bezierPoint, float destination, float value);
    static float easeBezierCurveWithWindDrag(float origin, float bezierPoint, float destination, float value,
                                             float duration);
};

}
