/*
 * Plain functions shape a progress value from 0 to 1. Those that fit Curve can be handed to Out or
 * InOut, which derive the other forms from the same formula. Overshoot takes a second argument, so
 * Back and WideBack fix it.
 */
#pragma once

#include "platform/engine/maths/mathf.h"

/// Each family is given by its "in" curve from 0 to 1. The "out" curve is that one turned about its middle.
namespace qx::Engine::Easing {

using Curve = float (*)(float);

// With Power<2> at 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
inline float Out(Curve in, float v) {
    return 1 - in(1 - v);
}

// Each half runs the curve at double speed and half height, so both meet at 0.5.
inline float InOut(Curve in, float v) {
    return v < 0.5f ? in(2 * v) / 2 : 1 - in(2 - 2 * v) / 2;
}

// The exponent must be at least 1, where the recursion ends.
template <int Exponent>
float Power(float v) {
    if constexpr (Exponent == 1)
        return v;
    else
        return v * Power<Exponent - 1>(v);
}

inline float Sine(float v) {
    return 1 - std::cos(v * Mathf::PI / 2);
}

inline float Exponential(float v) {
    return std::exp2(10 * (v - 1));
}

inline float Circle(float v) {
    return 1 - std::sqrt(1 - v * v);
}

inline float Bounce(float v) {
    const float fall = 1 - v;
    const auto arc = [&](float middle, float lowest) { return 1 - (7.5625f * Power<2>(fall - middle) + lowest); };
    if (fall < 0.36363637f)
        return arc(0, 0);
    if (fall < 0.72727275f)
        return arc(0.54545456f, 0.75f);
    return fall < 0.9090909090909091 ? arc(0.8181818f, 0.9375f) : arc(0.95454544f, 0.984375f);
}

// Negative while v is below strength / (strength + 1), about 0.63 for Back.
inline float Overshoot(float v, float strength) {
    return v * v * ((strength + 1) * v - strength);
}

inline float Back(float v) {
    return Overshoot(v, 1.70158f);
}

inline float WideBack(float v) {
    return Overshoot(v, 2.5949094f);
}

inline float Swing(float v) {
    constexpr float period = 0.3f;
    return std::sin(v * 2 * Mathf::PI / period);
}

inline float Elastic(float v) {
    // The ends are returned as they are because Exponential(0) is 2^-10, not 0.
    return v == 0 || v == 1 ? v : -Exponential(v) * Swing(v - 1 - 0.075f);
}

}
