/*
 * Turns arrays of key times and values into checked key sets, and samples them. The setters pass
 * their input through ReadKeys, which refuses malformed curves and works out unit rotations and
 * arcs ahead of sampling. Sampling has two steps: Find places a time among the keys and SampleAt
 * blends there, so that one span can serve several curves with equal times. Setting the transform
 * curves also takes a new revision number and groups the curves by their key times.
 */
#include "platform/engine/animator/animation_clip.h"

#include "platform/engine/animator/state_hash.h"

#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/console.h"

#include <atomic>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace qx::Engine {

namespace {

// The arc and the interpolation along it are those of the quaternion's own slerp, split in two so that what depends on
// the keys alone is worked out once: a sample gives the same numbers as that slerp would.
AnimationClip::Arc ArcBetween(Quaternion from, Quaternion to) {
    AnimationClip::Arc arc;
    // glm's constructor takes w first, while Quaternion takes it last.
    float cosTheta = glm::dot(glm::quat(from.w, from.x, from.y, from.z), glm::quat(to.w, to.x, to.y, to.z));
    // A quaternion and its negative are the same rotation, and a negative cosine means that the
    // pair lies the long way round. A cosine of -0.8 becomes 0.8, and the angle about 0.64 instead
    // of 2.5.
    if (cosTheta < 0) {
        arc.isFlipped = true;
        cosTheta = -cosTheta;
    }
    // Close to a cosine of 1 the sine nears 0, and Slerp would divide by it. The angle and its
    // sine stay 0 for such a pair and are not read.
    arc.isStraight = cosTheta > 1 - glm::epsilon<float>();
    if (!arc.isStraight) {
        arc.angle = std::acos(cosTheta);
        arc.sinAngle = std::sin(arc.angle);
    }
    return arc;
}

Quaternion Slerp(Quaternion from, Quaternion to, const AnimationClip::Arc& arc, float t) {
    const float a = Mathf::Clamp01(t);
    const glm::quat x(from.w, from.x, from.y, from.z);
    const glm::quat z = arc.isFlipped ? -glm::quat(to.w, to.x, to.y, to.z) : glm::quat(to.w, to.x, to.y, to.z);
    // With an angle of pi/2 and a share of 0.5 both keys weigh about 0.707. The straight mix comes
    // out a little short of unit length, which the normalising below makes good.
    const glm::quat blended =
        arc.isStraight
            ? glm::quat(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a), glm::mix(x.z, z.z, a))
            : (std::sin((1 - a) * arc.angle) * x + std::sin(a * arc.angle) * z) / arc.sinAngle;
    return Quaternion(blended.x, blended.y, blended.z, blended.w).normalized();
}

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
    // Looks for a neighbour that is not later than the one before it, so equal times are refused
    // too: 0, 0.5, 0.5 fails. This keeps the divisor in Find above 0. Comparisons with NaN are
    // false and would slip through, hence the separate test for finite times.
    const bool rises = std::ranges::adjacent_find(keys.times, std::greater_equal<>()) == keys.times.end();
    if (keys.times.empty() || keys.values.size() != keys.times.size() * width || !rises ||
        !std::ranges::all_of(keys.times, [](float time) { return std::isfinite(time); })) {
        Console::Error(fmt::format("The clip \"{}\" has a curve {} whose keys do not fit its values.", clip, what));
        return std::nullopt;
    }
    if (width == 4) {
        // The later keys.arcs needs these first: n keys give n rotations and n - 1 arcs, so a
        // single key has a rotation and no arc.
        for (size_t key = 0; key < keys.times.size(); ++key)
            keys.rotations.push_back(ToRotation(keys.values.data() + key * 4));
        for (size_t key = 0; key + 1 < keys.rotations.size(); ++key)
            keys.arcs.push_back(ArcBetween(keys.rotations[key], keys.rotations[key + 1]));
    }
    return keys;
}

Array<float> ToArray(const std::vector<float>& values) {
    return Array<float>(values);
}

}

void AnimationClip::Keys::Sample(float time, float* out) const {
    SampleAt(Find(time), out);
}

AnimationClip::KeySpan AnimationClip::Keys::Find(float time) const {
    // Finds the first key strictly after the time. With keys at 0, 1 and 3, the time 1.5 gives
    // next 2, previous 1 and a share of 0.25; the time 1 gives the same keys with a share of 0.
    // Before the first key the empty span stands for key 0.
    const auto after = std::ranges::upper_bound(times, time);
    if (after == times.begin())
        return {};
    const auto next = static_cast<uint32_t>(after - times.begin());
    if (after == times.end())
        return {next - 1, next - 1, 0};
    return {next - 1, next, (time - times[next - 1]) / (times[next] - times[next - 1])};
}

void AnimationClip::Keys::SampleAt(KeySpan span, float* out) const {
    // Find gives a span on key 0 even when there are no keys, so this must come before the values
    // are touched.
    const size_t count = times.size();
    if (count == 0) {
        std::fill_n(out, width, 0.0f);
        return;
    }
    const float* a = values.data() + static_cast<size_t>(span.previous) * width;
    if (span.previous == span.next) {
        std::copy_n(a, width, out);
        return;
    }
    const float t = span.share;
    const float* b = values.data() + static_cast<size_t>(span.next) * width;
    if (width == 4) {
        // The stored rotations serve only when they and the arcs are complete. Keys put together
        // without them are turned into rotations here, with the same result.
        const Quaternion blended = rotations.size() == count && arcs.size() + 1 == count
                                       ? Slerp(rotations[span.previous], rotations[span.next], arcs[span.previous], t)
                                       : Quaternion::Slerp(ToRotation(a), ToRotation(b), t);
        out[0] = blended.x, out[1] = blended.y, out[2] = blended.z, out[3] = blended.w;
        return;
    }
    for (int i = 0; i < width; ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
}

Array<TransformCurve> AnimationClip::curves() const {
    std::vector<TransformCurve> all;
    all.reserve(transformCurves.size());
    for (const PropertyKeys& curve : transformCurves)
        all.push_back({curve.path, curve.property, ToArray(curve.keys.times), ToArray(curve.keys.values)});
    return Array<TransformCurve>(all);
}

uint64_t AnimationClip::NextCurvesRevision() {
    static std::atomic<uint64_t> last = 0;
    // The first number handed out is 1, and the atomic increment keeps numbers distinct when clips
    // are made on several threads.
    return ++last;
}

void AnimationClip::curves(const Array<TransformCurve>& value) {
    // Taken even when the new value is null, because the old curves are gone then as well.
    curvesRevision = NextCurvesRevision();
    transformCurves.clear();
    keyTimes.clear();
    if (value == nullptr)
        return;
    // A refused curve leaves no gap, so an index into transformCurves need not be the index in the
    // given array.
    for (const TransformCurve& curve : value.Items())
        if (auto keys = ReadKeys(curve.times, curve.values, WidthOf(curve.property),
                                 curve.path.empty() ? "of its root" : curve.path, name()))
            transformCurves.push_back({curve.path, curve.property, std::move(*keys)});
    // For curves with the times A, B, A, keyTimes becomes 0, 1 and the timelines 0, 1, 0. When no
    // earlier curve matches, the timeline equals the old size of keyTimes, which is just where the
    // push puts the new entry. The indices hold because transformCurves no longer changes after
    // this.
    for (PropertyKeys& curve : transformCurves) {
        const auto same = std::ranges::find_if(
            keyTimes, [&](uint32_t first) { return transformCurves[first].keys.times == curve.keys.times; });
        curve.timeline = static_cast<uint32_t>(same - keyTimes.begin());
        if (same == keyTimes.end())
            keyTimes.push_back(static_cast<uint32_t>(&curve - transformCurves.data()));
    }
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
    // The name is hashed once here, by the function behind Animator::StringToHash, so the hash can
    // be compared with parameter ids.
    for (const FloatCurve& curve : value.Items())
        if (auto keys = ReadKeys(curve.times, curve.values, 1, curve.attribute, name()))
            parameterCurves.push_back({curve.attribute, StateHash(curve.attribute), std::move(*keys)});
}

RootMotionCurve AnimationClip::rootMotion() const {
    return {ToArray(travel.times), ToArray(travel.values)};
}

void AnimationClip::rootMotion(const RootMotionCurve& value) {
    // Null or empty arrays on both sides mean no travel and raise no error. When only one side has
    // numbers, ReadKeys reports it and the travel stays empty.
    travel = {};
    if ((value.times != nullptr && !value.times.IsEmpty()) || (value.values != nullptr && !value.values.IsEmpty()))
        travel = ReadKeys(value.times, value.values, 3, "of its root's travel", name()).value_or(Keys{});
}

Vector3 AnimationClip::TravelAt(float time) const {
    if (travel.times.empty())
        return {};
    Vector3 point;
    // Writes three floats from x onwards, so it relies on y and z lying right behind it and on the
    // travel's width being 3.
    travel.Sample(time, &point.x);
    return point;
}

void AnimationClip::SampleAnimation(const Ref<SceneObject>& root, float time) const {
    if (!root)
        throw ArgumentNullException("root");
    const Ref<Transform> top = root->transform();
    // Each path is looked up anew on each call, and a curve whose transform is not found is passed
    // over. Parameter curves, events and root travel are not applied here.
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
