/*
 * Stateless float helpers serve the vectors, colours, quaternions and curves. The trigonometric
 * and rounding functions hand over to the standard library, while the comparisons and
 * interpolations are constexpr and build on each other: Lerp is Clamp01 followed by LerpUnclamped.
 * LerpAngle goes through DeltaAngle and so takes the short way round.
 */
#pragma once

#include "platform/runtime/markers.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace qx::Engine {

/// 32-bit maths. Angles are radians for the trigonometric functions and degrees elsewhere.
class REFLECT WRAPPED Mathf {
public:
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180;
    static constexpr float Rad2Deg = 180 / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float, not the gap between 1 and the next one: adding it to 1 still
    // gives 1.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float angle) { return std::sin(angle); }
    static float Cos(float angle) { return std::cos(angle); }
    static float Tan(float angle) { return std::tan(angle); }
    static float Asin(float value) { return std::asin(value); }
    static float Acos(float value) { return std::acos(value); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float value) { return std::sqrt(value); }
    static float Pow(float base, float exponent) { return std::pow(base, exponent); }
    static float Abs(float value) { return std::abs(value); }
    static float Floor(float value) { return std::floor(value); }
    static float Ceil(float value) { return std::ceil(value); }
    /// Halves go to the even neighbour.
    static float Round(float value) { return std::nearbyint(value); }
    static int FloorToInt(float value);
    static int CeilToInt(float value);
    static int RoundToInt(float value);

    /// 1 for zero.
    static constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
    // If either argument is NaN the comparison fails and `b` comes back, here and in Max, so the
    // order of the arguments then matters.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    // NaN fails both tests and passes through unchanged. The lower bound is tested first.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : value > max ? max : value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    // Goes on past the ends: from 10 to 20 at 1.5 gives 25, where Lerp stops at 20.
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// 0 when the ends are equal.
    static constexpr float InverseLerp(float a, float b, float value) {
        // The test keeps 0 / 0 out. The ends may run downwards: from 20 to 10, the value 15 gives
        // -5 / -10 = 0.5.
        return a == b ? 0 : Clamp01((value - a) / (b - a));
    }
    static float MoveTowards(float current, float target, float maxStep);
    /// Wraps into 0 to `length`.
    static float Repeat(float value, float length);
    // Rises from 0 to `length` and falls back: with a length of 3, the value 4 gives 2 and 6 gives
    // 0.
    static float PingPong(float value, float length);
    /// The shortest turn from one angle to another, from -180 to 180.
    static float DeltaAngle(float from, float to);
    // The result is not wrapped: from 350 to 10 at 1 it is 370.
    static float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }
    /// Equal but for rounding.
    static bool Approximately(float a, float b);
};

}
