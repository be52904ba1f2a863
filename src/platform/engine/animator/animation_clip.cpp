#include "platform/engine/animator/animation_clip.h"

#include "platform/engine/animator/state_hash.h"

#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

int WidthOf(AnimatedProperty property) {
    return property == AnimatedProperty::localRotation ? 4 : 3;
}

/// The keys, or none with an error when their numbers do not fit together or their times do not rise.
std::optional<AnimationClip::Keys> ReadKeys(const Array<float>& times, const Array<float>& values, int width,
                                            std::string_view what, std::string_view clip) {
    AnimationClip::Keys keys;
    keys.width = width;
    keys.times = times == nullptr ? std::vector<float>() : times.Items();
    keys.values = values == nullptr ? std::vector<float>() : values.Items();
    const bool rises = std::ranges::adjacent_find(keys.times, std::greater_equal<>()) == keys.times.end();
    if (keys.times.empty() || keys.values.size() != keys.times.size() * width || !rises ||
        !std::ranges::all_of(keys.times, [](float time) { return std::isfinite(time); })) {
        Console::Error(fmt::format("The clip \"{}\" has a curve {} whose keys do not fit its values.", clip, what));
        return std::nullopt;
    }
    if (width == 4)
        for (size_t key = 0; key < keys.times.size(); ++key)
            keys.rotations.push_back(ToRotation(keys.values.data() + key * 4));
    return keys;
}

Array<float> ToArray(const std::vector<float>& values) {
    return Array<float>(values);
}

}

void AnimationClip::Keys::Sample(float time, float* out) const {
    const size_t count = times.size();
    if (count == 0) {
        std::fill_n(out, width, 0.0f);
        return;
    }
    const auto after = std::ranges::upper_bound(times, time);
    if (after == times.begin() || after == times.end()) {
        const size_t key = after == times.begin() ? 0 : count - 1;
        std::copy_n(values.begin() + static_cast<ptrdiff_t>(key * width), width, out);
        return;
    }
    const auto next = static_cast<size_t>(after - times.begin());
    const size_t previous = next - 1;
    const float t = (time - times[previous]) / (times[next] - times[previous]);
    const float* a = values.data() + previous * width;
    const float* b = values.data() + next * width;
    if (width == 4) {
        const bool isMade = rotations.size() == count;
        const Quaternion blended = Quaternion::Slerp(isMade ? rotations[previous] : ToRotation(a),
                                                     isMade ? rotations[next] : ToRotation(b), t);
        out[0] = blended.x, out[1] = blended.y, out[2] = blended.z, out[3] = blended.w;
        return;
    }
    for (int i = 0; i < width; ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
}

Quaternion ToRotation(const float* values) {
    return Quaternion(values[0], values[1], values[2], values[3]).normalized();
}

Array<TransformCurve> AnimationClip::curves() const {
    std::vector<TransformCurve> all;
    all.reserve(transformCurves.size());
    for (const PropertyKeys& curve : transformCurves)
        all.push_back({curve.path, curve.property, ToArray(curve.keys.times), ToArray(curve.keys.values)});
    return Array<TransformCurve>(all);
}

void AnimationClip::curves(const Array<TransformCurve>& value) {
    transformCurves.clear();
    if (value == nullptr)
        return;
    for (const TransformCurve& curve : value.Items())
        if (auto keys = ReadKeys(curve.times, curve.values, WidthOf(curve.property), curve.path, name()))
            transformCurves.push_back({curve.path, curve.property, std::move(*keys)});
}

Array<FloatCurve> AnimationClip::floatCurves() const {
    std::vector<FloatCurve> all;
    all.reserve(parameterCurves.size());
    for (const ParameterKeys& curve : parameterCurves)
        all.push_back({curve.attribute, ToArray(curve.keys.times), ToArray(curve.keys.values)});
    return Array<FloatCurve>(all);
}

void AnimationClip::floatCurves(const Array<FloatCurve>& value) {
    parameterCurves.clear();
    if (value == nullptr)
        return;
    for (const FloatCurve& curve : value.Items())
        if (auto keys = ReadKeys(curve.times, curve.values, 1, curve.attribute, name()))
            parameterCurves.push_back({curve.attribute, StateHash(curve.attribute), std::move(*keys)});
}

RootMotionCurve AnimationClip::rootMotion() const {
    return {ToArray(travel.times), ToArray(travel.values)};
}

void AnimationClip::rootMotion(const RootMotionCurve& value) {
    travel = {};
    if ((value.times != nullptr && !value.times.IsEmpty()) || (value.values != nullptr && !value.values.IsEmpty()))
        travel = ReadKeys(value.times, value.values, 3, "of its root's travel", name()).value_or(Keys{});
}

Vector3 AnimationClip::TravelAt(float time) const {
    if (travel.times.empty())
        return {};
    Vector3 point;
    travel.Sample(time, &point.x);
    return point;
}

void AnimationClip::SampleAnimation(const Ref<SceneObject>& root, float time) const {
    if (!root)
        throw ArgumentNullException("root");
    const Ref<Transform> top = root->transform();
    for (const PropertyKeys& curve : transformCurves) {
        const Ref<Transform> target = curve.path.empty() ? top : top->Find(curve.path);
        if (!target)
            continue;
        float values[4];
        curve.keys.Sample(time, values);
        switch (curve.property) {
        case AnimatedProperty::localPosition:
            target->localPosition({values[0], values[1], values[2]});
            break;
        case AnimatedProperty::localRotation:
            target->localRotation(ToRotation(values));
            break;
        case AnimatedProperty::localScale:
            target->localScale({values[0], values[1], values[2]});
            break;
        }
    }
}

}
