/*
 * Turns a progress into an animated value. Nearly every curve has the same form: a share from
 * Engine::Easing, scaled by end - start and added to start, so equal ends give start back. The In
 * versions call the base curve directly, while Out and InOut receive it as a function and reshape
 * it. No state is kept between calls.
 */
#include "match/animation/maths/ease_type.h"

#include "platform/engine/maths/easing.h"

namespace qx {

using Engine::Mathf;
using namespace Engine::Easing;

float EaseType::linear(float start, float end, float value) {
    return Mathf::Lerp(start, end, value);
}

float EaseType::clerp(float start, float end, float value) {
    const float turn = end - start;
    // A single correction of 360 picks the shorter arc, so the angles must lie within 540 degrees
    // of each other. From 350 to 10 the turn of -340 becomes 20, and half way gives 360. The
    // result is not wrapped: at 1 it is 370.
    return start + (turn < -180 ? turn + 360 : turn > 180 ? turn - 360 : turn) * value;
}

float EaseType::spring(float start, float end, float value) {
    // Without the clamp, a progress above 1 would give std::pow a negative base with a fractional
    // exponent, which is NaN.
    const float u = Mathf::Clamp01(value);
    const float wave = std::sin(u * Mathf::PI * (0.2f + 2.5f * Power<3>(u))) * std::pow(1 - u, 2.2f);
    // At 1 the wave is 0 and the last factor 1, which lands on end. Before that it overshoots: at
    // 0.5 the wave is about 0.16, and 0.66 * 1.6 gives a share of about 1.05.
    return start + (end - start) * (wave + u) * (1 + 1.2f * (1 - u));
}

float EaseType::punch(float amplitude, float value) {
    // The envelope halves with every 0.1 of progress but is still 1/1024 at 1, so both ends are
    // set to 0 explicitly.
    return value == 0 || value == 1 ? 0 : amplitude * std::exp2(-10 * value) * Swing(value);
}

float EaseType::easeInQuad(float start, float end, float value) {
    return start + (end - start) * Power<2>(value);
}

float EaseType::easeOutQuad(float start, float end, float value) {
    return start + (end - start) * Out(Power<2>, value);
}

float EaseType::easeInOutQuad(float start, float end, float value) {
    return start + (end - start) * InOut(Power<2>, value);
}

float EaseType::easeInCubic(float start, float end, float value) {
    return start + (end - start) * Power<3>(value);
}

float EaseType::easeOutCubic(float start, float end, float value) {
    return start + (end - start) * Out(Power<3>, value);
}

float EaseType::easeInOutCubic(float start, float end, float value) {
    return start + (end - start) * InOut(Power<3>, value);
}

float EaseType::easeInQuart(float start, float end, float value) {
    return start + (end - start) * Power<4>(value);
}

float EaseType::easeOutQuart(float start, float end, float value) {
    return start + (end - start) * Out(Power<4>, value);
}

float EaseType::easeInOutQuart(float start, float end, float value) {
    return start + (end - start) * InOut(Power<4>, value);
}

float EaseType::easeInQuint(float start, float end, float value) {
    return start + (end - start) * Power<5>(value);
}

float EaseType::easeOutQuint(float start, float end, float value) {
    return start + (end - start) * Out(Power<5>, value);
}

float EaseType::easeInOutQuint(float start, float end, float value) {
    return start + (end - start) * InOut(Power<5>, value);
}

float EaseType::easeInSine(float start, float end, float value) {
    return start + (end - start) * Sine(value);
}

float EaseType::easeOutSine(float start, float end, float value) {
    return start + (end - start) * Out(Sine, value);
}

float EaseType::easeInOutSine(float start, float end, float value) {
    return start + (end - start) * InOut(Sine, value);
}

float EaseType::easeInExpo(float start, float end, float value) {
    return start + (end - start) * Exponential(value);
}

float EaseType::easeOutExpo(float start, float end, float value) {
    return start + (end - start) * Out(Exponential, value);
}

float EaseType::easeInOutExpo(float start, float end, float value) {
    return start + (end - start) * InOut(Exponential, value);
}

float EaseType::easeInCirc(float start, float end, float value) {
    return start + (end - start) * Circle(value);
}

float EaseType::easeOutCirc(float start, float end, float value) {
    return start + (end - start) * Out(Circle, value);
}

float EaseType::easeInOutCirc(float start, float end, float value) {
    return start + (end - start) * InOut(Circle, value);
}

float EaseType::easeInBounce(float start, float end, float value) {
    // Bounce itself has the ease-in shape; easeOutBounce passes it through Out.
    return start + (end - start) * Bounce(value);
}

float EaseType::easeOutBounce(float start, float end, float value) {
    return start + (end - start) * Out(Bounce, value);
}

float EaseType::easeInOutBounce(float start, float end, float value) {
    return start + (end - start) * InOut(Bounce, value);
}

float EaseType::easeInBack(float start, float end, float value) {
    return start + (end - start) * Back(value);
}

float EaseType::easeOutBack(float start, float end, float value) {
    return start + (end - start) * Out(Back, value);
}

float EaseType::easeInOutBack(float start, float end, float value) {
    // The In and Out versions use Back, but this one uses WideBack, so tuning the family involves
    // both curves.
    return start + (end - start) * InOut(WideBack, value);
}

float EaseType::easeInElastic(float start, float end, float value) {
    return start + (end - start) * Elastic(value);
}

float EaseType::easeOutElastic(float start, float end, float value) {
    return start + (end - start) * Out(Elastic, value);
}

float EaseType::easeInOutElastic(float start, float end, float value) {
    return start + (end - start) * InOut(Elastic, value);
}

float EaseType::easeOutInCirc(float start, float end, float value) {
    // The root is real only for a progress from 0 to 1. Both branches meet at 0.5 half way: 0.1
    // gives a share of 0.3, and 0.9 gives 1 - 0.3 = 0.7.
    const float rise = std::sqrt(value - value * value);
    return start + (end - start) * (value < 0.5f ? rise : 1 - rise);
}

}
