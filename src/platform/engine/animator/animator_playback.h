#pragma once

#include "platform/engine/animator/animator.h"
#include "platform/engine/animator/animator_compiled.h"
#include "platform/engine/scene/transform.h"

#include <array>
#include <unordered_map>

namespace qx::Engine {

/// One state as it plays: where it is, in rounds.
struct StateRun {
    int state = -1;
    double normalized = 0;
};

/// A request that the next evaluation carries out.
struct LayerRequest {
    int state = -1;
    /// Normalised, or seconds when `isFixedTime`; none: go on, or start at 0.
    std::optional<float> time;
    bool isFixedTime = false;
    bool isCrossFade = false;
    float duration = 0;
    bool isFixedDuration = true;
    float transitionTime = 0;
};

struct LayerRun {
    StateRun current;
    StateRun next;
    bool inTransition = false;
    bool fromAnyState = false;
    float transitionElapsed = 0;
    float transitionDuration = 0;
    float weight = 1;
    std::optional<LayerRequest> request;
    /// Raised by every request, so that the events of a step stop once one of them asks for another state.
    int requests = 0;
    /// Transitions that took no time (no exit time, no duration) in as many steps in a row: a controller whose such
    /// transitions lead back round would restart its states for ever. Past a bound the layer takes no more of them
    /// and plays its state on, until a request plays another.
    int freeTransitions = 0;
    bool holdsFreeTransitions = false;
};

/// The values of the parameters, in the controller's order.
struct ParameterValue {
    float number = 0;
    int integer = 0;
    bool flag = false;
};

/// A transform that some clip moves, with the pose it had when it was first bound.
struct Binding {
    Ref<Transform> transform;
    std::string path;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    /// Which of position, rotation and scale any clip moves.
    std::array<bool, 3> animated{};
    /// Per layer: whether its mask lets it drive this transform.
    std::vector<bool> inMask;
};

/// The binding of each of a clip's transform curves (-1: a bone that is not there), as they were at that revision of
/// its curves: a script may set them anew, and a clip made later may take a dead one's place.
struct ClipTargets {
    uint64_t revision = 0;
    std::vector<int> numbers;
};

/// A clip that a layer plays in the pose under way, as its first pass found it.
struct PosedClip {
    const CompiledMotion* motion = nullptr;
    float weight = 0;
    /// The rounds of the state that plays it.
    double rounds = 0;
    /// Its bindings, as `TargetsOf` gave them in that pass; they serve that pose alone.
    const ClipTargets* targets = nullptr;
};

struct IKGoal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
};

struct Animator::Playback {
    std::shared_ptr<const CompiledController> compiled;
    const RuntimeAnimatorController* source = nullptr;
    uint64_t version = 0;
    /// Without a controller: the clips that the layer was made from.
    std::vector<const AnimationClip*> fromClips;

    std::vector<ParameterValue> parameters;
    /// For each parameter, in the step under way: what the clips' curves gave it times their weights, and the weights.
    std::vector<std::pair<double, double>> curveSums;
    std::vector<LayerRun> layers;

    std::vector<Binding> bindings;
    std::unordered_map<std::string, int> bindingByPath;
    /// For each clip, its bindings as last bound.
    std::unordered_map<const AnimationClip*, ClipTargets> targets;

    Ref<Transform> head;
    Vector3 headForward = Vector3::forward();
    /// The bones between the body and the head that the look-at's body weight turns, the lowest first.
    std::vector<Ref<Transform>> spine;
    /// The eye bones below the head, each with the way it faces in its own space.
    std::vector<std::pair<Ref<Transform>, Vector3>> eyes;
    float lookAtWeight = 0;
    /// A look-at weight set during OnAnimatorIK holds for that pose only, so that a handler that stops setting it
    /// lets the head go; one set at another time holds until changed.
    bool lookAtFromIK = false;
    bool inIKPass = false;
    float lookAtBodyWeight = 0;
    float lookAtHeadWeight = 1;
    float lookAtEyesWeight = 0;
    float lookAtClampWeight = 0.5f;
    Vector3 lookAtPosition;
    std::array<IKGoal, 4> goals{};

    /// Working space of a pose, one entry for each binding.
    struct Pose {
        std::vector<Vector3> positions;
        std::vector<Quaternion> rotations;
        std::vector<Vector3> scales;
    };
    /// Each binding's pose when it was bound, side by side.
    Pose rest;
    Pose pose;
    Pose layerPose;
    /// The pose last put on the transforms, which a state that plays nothing holds.
    Pose written;
    std::vector<float> touched;
    /// For each binding, in the pose under way: whether its transform is there to be written.
    std::vector<uint8_t> writable;
    /// Where the clip being posed stands among each of its sets of key times.
    std::vector<AnimationClip::KeySpan> spans;
    /// Each binding's `inMask`, layer by layer (`masks[layer * bindings + binding]`), close together for the pose's
    /// inner loops; empty until the bindings' masks are known.
    std::vector<uint8_t> masks;
    /// For each layer, the clips that it plays now; kept to save allocations.
    std::vector<std::vector<PosedClip>> layerClips;
    std::vector<std::pair<const CompiledMotion*, float>> stepClips;
    /// The object's components that are told of the IK pass, each as its handler, as of the hierarchy version beside
    /// them: a component added or removed anywhere changes that version. Weak, as the handlers often hold the animator.
    std::vector<std::pair<Weak<Component>, IAnimatorIKHandler*>> ikHandlers;
    std::optional<uint64_t> ikHandlersVersion;
    /// Whether a state of the first layer plays nothing, and so holds the transforms as the last pose left them; known
    /// for the compiled controller beside it.
    std::shared_ptr<const CompiledController> holdsCheckedFor;
    bool holdsTransforms = false;

    void ResetStates();
    void ResetParameters();
    const CompiledState* StateOf(int layer, const StateRun& run) const;
    /// The clips of a state with their weights and their times in seconds, by the blend parameter.
    void WeightsOf(const CompiledState& state, double normalized,
                   std::vector<std::pair<const CompiledMotion*, float>>& out) const;
    float LengthOf(const CompiledState& state) const;
    float SpeedOf(const CompiledState& state) const;
    /// The bindings of a clip's curves, bound on first use and again once they are set anew; a bone that is not there
    /// is told in the name of `owner`.
    const ClipTargets& TargetsOf(const AnimationClip& clip, Transform& root, const Animator& owner);
    /// The bindings of a clip's curves as they stand, or none where `TargetsOf` would bind them.
    const ClipTargets* FindTargets(const AnimationClip& clip) const;
    int Bind(const std::string& path, Transform& root);
};

}
