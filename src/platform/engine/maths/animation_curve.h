#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// A point of a curve, with the slopes at which the curve arrives and leaves.
struct REFLECT WRAPPED Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

/// Runs through its keys in cubic pieces, and is level before the first and after the last.
class REFLECT WRAPPED SERIALIZED AnimationCurve final : public Object {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(VARIADIC const Array<Keyframe>& points) { keys(points); }

    static Ref<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// The array is copied in and out, and sorted by time. A key whose time is NaN is dropped.
    PROPERTY SERIALIZED Array<Keyframe> keys() const { return Array<Keyframe>(sorted); }
    void keys(const Array<Keyframe>& value);
    /// 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> sorted;
};

}
