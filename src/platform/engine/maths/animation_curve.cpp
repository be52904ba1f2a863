/*
 * Evaluates a curve by finding the keys on either side of a time and blending them with a cubic
 * Hermite polynomial. The setter drops NaN times and sorts the rest, an order that the binary
 * search depends on.
 */
#include "platform/engine/maths/animation_curve.h"

namespace qx::Engine {

namespace {

// Needs `from` to be earlier than `to`, or the span would be 0. From (0, 0) to (2, 4) with level
// tangents, time 1 gives 2.
float Between(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    const float done = (time - from.time) / span;
    const float left = 1 - done;
    return left * left * ((1 + 2 * done) * from.value + done * span * from.outTangent) +
           done * done * ((1 + 2 * left) * to.value - left * span * to.inTangent);
}

}

Ref<AnimationCurve> AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float slope = timeStart == timeEnd ? 0 : (valueEnd - valueStart) / (timeEnd - timeStart);
    return New<AnimationCurve>(
        Array<Keyframe>{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

void AnimationCurve::keys(const Array<Keyframe>& value) {
    sorted = value ? value.Items() : std::vector<Keyframe>();
    std::erase_if(sorted, [](const Keyframe& key) { return std::isnan(key.time); });
    std::ranges::stable_sort(sorted, {}, &Keyframe::time);
}

float AnimationCurve::Evaluate(float time) const {
    if (sorted.empty())
        return 0;
    // Finds the first key later than `time`, so where keys share a time, the last of them counts
    // from that time on.
    const auto next = std::ranges::upper_bound(sorted, time, {}, &Keyframe::time);
    if (next == sorted.begin())
        return next->value;
    return next == sorted.end() ? sorted.back().value : Between(*std::prev(next), *next, time);
}

}
