#pragma once

#include "platform/engine/maths/quaternion.h"
#include "platform/engine/scene/engine_object.h"

namespace qx::Engine {

class SceneObject;
class Transform;

/// At `time` seconds into a clip, calls the method `functionName` on the components beside the animator. The
/// method's one parameter chooses the value it gets: an int takes `intParameter`, a float `floatParameter`, a text
/// `stringParameter`, an AnimationEvent the whole event; a method without parameters is called as it is.
struct REFLECT WRAPPED AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

/// What a transform curve moves, named as the transform's properties are.
enum class REFLECT AnimatedProperty { localPosition, localRotation, localScale };

/// Keys of one property of one transform below the animated root, found by its path of names joined with "/" (empty:
/// the root itself). `values` holds three numbers a key for positions and scales, four (x, y, z, w) for rotations.
/// Keys are met by straight lines, rotations by the shorter arc; before the first and after the last the curve is
/// level.
struct REFLECT WRAPPED TransformCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::localRotation;
    Array<float> times;
    Array<float> values;
};

/// Keys of a number that drives the animator's float parameter of the same name.
struct REFLECT WRAPPED FloatCurve {
    std::string attribute;
    Array<float> times;
    Array<float> values;
};

/// Where the animated root itself travels in the clip, in its own space, three numbers a key. The animator moves its
/// transform by it only when it applies root motion.
struct REFLECT WRAPPED RootMotionCurve {
    Array<float> times;
    Array<float> values;
};

/// Motion over time: curves on transforms below the animated root, curves on animator parameters, the root's own
/// travel, and events. Content gives it as a data object (".anim"); a model file's animations become clips too.
class REFLECT WRAPPED AnimationClip final : public EngineObject {
public:
    /// What an animator knows the clip by.
    PROPERTY SERIALIZED std::string name() const override { return EngineObject::name(); }
    void name(std::string value) override { EngineObject::name(std::move(value)); }

    /// In seconds; not below 0.
    float length = 1;
    float frameRate = 30;
    bool isLooping = false;
    List<AnimationEvent> events;

    /// The arrays are copied in and out. A curve whose keys do not match its values is dropped with an error.
    PROPERTY SERIALIZED Array<TransformCurve> curves() const;
    void curves(const Array<TransformCurve>& value);
    PROPERTY SERIALIZED Array<FloatCurve> floatCurves() const;
    void floatCurves(const Array<FloatCurve>& value);
    PROPERTY SERIALIZED RootMotionCurve rootMotion() const;
    void rootMotion(const RootMotionCurve& value);
    PROPERTY bool hasRootMotion() const { return !travel.times.empty(); }
    /// Without curves the clip moves nothing; an animator can still time it and send its events.
    PROPERTY bool empty() const { return transformCurves.empty() && parameterCurves.empty(); }

    /// Puts the transforms below `root` where the clip has them at `time` seconds.
    void SampleAnimation(const Ref<SceneObject>& root, float time) const;

    /// Where a time falls among a curve's keys: `share` of the way from the key `previous` to `next`, or on the one
    /// key when the two are the same.
    struct KeySpan {
        uint32_t previous = 0;
        uint32_t next = 0;
        float share = 0;
    };
    /// The way from one rotation key to the next, as the interpolation between them needs it, worked out once.
    struct Arc {
        /// The next key is taken the other way round, for the shorter arc.
        bool isFlipped = false;
        /// The keys lie so close that a straight line stands for the arc.
        bool isStraight = false;
        float angle = 0;
        float sinAngle = 0;
    };
    /// One curve ready for sampling.
    struct Keys {
        std::vector<float> times;
        /// `width` numbers a key.
        std::vector<float> values;
        int width = 3;
        /// For rotations: each key as a unit rotation, made once; empty, they are made as they are sampled.
        std::vector<Quaternion> rotations;
        /// Beside `rotations`: from each key to the next.
        std::vector<Arc> arcs;

        /// Into `out`, `width` numbers.
        void Sample(float time, float* out) const;
        /// Where `time` falls; at a time that is not a number, on the last key.
        KeySpan Find(float time) const;
        /// Into `out`, `width` numbers, at a place found by `Find` on these keys or on keys at the same times.
        void SampleAt(KeySpan span, float* out) const;
    };
    struct PropertyKeys {
        std::string path;
        AnimatedProperty property;
        Keys keys;
        /// The entry of `KeyTimes()` whose keys fall at the same times as this curve's.
        uint32_t timeline = 0;
    };
    struct ParameterKeys {
        std::string attribute;
        int nameHash = 0;
        Keys keys;
    };
    HIDDEN const std::vector<PropertyKeys>& TransformKeys() const { return transformCurves; }
    /// Another number each time the transform curves are set, and never the same for two clips: an animator keeps
    /// what it bound to the curves that it saw as long as the number stays.
    HIDDEN uint64_t CurvesRevision() const { return curvesRevision; }
    /// The transform curves whose key times differ, each given by its first curve: a time is found once among
    /// each's keys, and serves every curve that shares them.
    HIDDEN const std::vector<uint32_t>& KeyTimes() const { return keyTimes; }
    HIDDEN const std::vector<ParameterKeys>& ParameterCurves() const { return parameterCurves; }
    HIDDEN Vector3 TravelAt(float time) const;

private:
    static uint64_t NextCurvesRevision();

    std::vector<PropertyKeys> transformCurves;
    uint64_t curvesRevision = NextCurvesRevision();
    std::vector<uint32_t> keyTimes;
    std::vector<ParameterKeys> parameterCurves;
    Keys travel;
};

/// Of a value read from the keys of a rotation curve. Most such values are of unit length already, and are taken as
/// they are without a call.
inline Quaternion ToRotation(const float* values) {
    const Quaternion rotation(values[0], values[1], values[2], values[3]);
    return Quaternion::Dot(rotation, rotation) == 1 ? rotation : rotation.normalized();
}

}
