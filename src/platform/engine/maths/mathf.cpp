/*
 * Rounding to int, stepping and wrapping are worked out here. PingPong and DeltaAngle both rest on
 * Repeat, so a change to its range reaches them too.
 */
#include "platform/engine/maths/mathf.h"

#include "platform/runtime/numbers.h"

namespace qx::Engine {

int Mathf::FloorToInt(float value) {
    return Truncate(Floor(value));
}

int Mathf::CeilToInt(float value) {
    return Truncate(Ceil(value));
}

int Mathf::RoundToInt(float value) {
    return RoundToEven(value);
}

float Mathf::MoveTowards(float current, float target, float maxStep) {
    return Abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

// Floor makes negatives wrap upwards: -30 in 360 gives -30 + 360 = 330. The clamp catches rounding
// at the edges.
float Mathf::Repeat(float value, float length) {
    return Clamp(value - Floor(value / length) * length, 0, length);
}

float Mathf::PingPong(float value, float length) {
    return length - Abs(Repeat(value, 2 * length) - length);
}

// From 10 to 350 the wrapped turn is 340, which becomes -20.
float Mathf::DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The second term lets two zeros pass the strict comparison.
bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), 8 * Epsilon);
}

}
