#include "platform/engine/animator/animator_playback.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

#include <deque>
#include <typeinfo>
#include <unordered_map>

namespace qx::Engine {

namespace {

using Weights = std::vector<std::pair<const CompiledMotion*, float>>;

/// Whether a component of that class is told of the IK pass. That depends on the class alone, and a cross cast to the
/// interface for every component of every posed object each frame costs more than this look-up. The key is the class's
/// own record, not its name, which would be compared as text: a class with two records only takes two entries.
bool TakesIKPass(const Component& component) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const auto [entry, isNew] = known.try_emplace(&typeid(component), false);
    if (isNew)
        entry->second = dynamic_cast<const IAnimatorIKHandler*>(&component) != nullptr;
    return entry->second;
}

/// The object's components that are told of the IK pass, found again only once a component has come or gone.
const std::vector<std::pair<Weak<Component>, IAnimatorIKHandler*>>& KnownIKHandlers(Animator::Playback& p,
                                                                                    const SceneObject& object) {
    const uint64_t version = Transform::HierarchyVersion();
    if (p.ikHandlersVersion == version)
        return p.ikHandlers;
    p.ikHandlers.clear();
    for (const Ref<Component>& component : object.Components())
        if (component && TakesIKPass(*component))
            p.ikHandlers.emplace_back(component, dynamic_cast<IAnimatorIKHandler*>(component.Get()));
    p.ikHandlersVersion = version;
    return p.ikHandlers;
}

using HeldHandlers = std::vector<std::pair<Ref<Component>, IAnimatorIKHandler*>>;

/// Those of them that are not destroyed, held apart from the object's list and from the playback, which their calls
/// may change. A handler may pose another animator in its call: each depth of IK passes keeps a list of its own, so
/// that a pose allocates nothing once the lists have grown.
class IKHandlers {
public:
    IKHandlers(Animator::Playback& p, const SceneObject& object) : handlers(List(depth++)) {
        for (const auto& [weak, handler] : KnownIKHandlers(p, object))
            if (Ref<Component> component = weak.Lock())
                handlers.emplace_back(std::move(component), handler);
    }
    ~IKHandlers() {
        handlers.clear();
        --depth;
    }
    IKHandlers(const IKHandlers&) = delete;
    IKHandlers& operator=(const IKHandlers&) = delete;

    auto begin() const { return handlers.begin(); }
    auto end() const { return handlers.end(); }

private:
    static HeldHandlers& List(size_t at) {
        // A deque, whose elements stay where they are as it grows.
        thread_local std::deque<HeldHandlers> lists;
        while (lists.size() <= at)
            lists.emplace_back();
        return lists[at];
    }

    static inline thread_local size_t depth = 0;
    HeldHandlers& handlers;
};

bool MaskHolds(const std::vector<std::string>& mask, std::string_view path) {
    if (mask.empty())
        return true;
    return std::ranges::any_of(mask, [&](const std::string& entry) {
        return entry.empty() || path == entry ||
               (path.starts_with(entry) && path.size() > entry.size() && path[entry.size()] == '/');
    });
}

/// The first transform of that name below `root`, breadth first.
Ref<Transform> FindByName(const Ref<Transform>& root, std::string_view name) {
    std::vector<Ref<Transform>> level{root};
    for (int depth = 0; depth <= Transform::MaxDepth && !level.empty(); ++depth) {
        std::vector<Ref<Transform>> below;
        for (const Ref<Transform>& transform : level) {
            if (transform->sceneObject()->name() == name)
                return transform;
            below.insert(below.end(), transform->Children().begin(), transform->Children().end());
        }
        level = std::move(below);
    }
    return nullptr;
}

/// Names joined with "/" from below `root` down to `target`.
std::string PathBelow(const Transform& root, const Transform& target) {
    std::string path;
    for (Ref<Transform> step(const_cast<Transform*>(&target)); step && step.Get() != &root; step = step->parent()) {
        if (!path.empty())
            path.insert(0, "/");
        path.insert(0, step->sceneObject()->name());
    }
    return path;
}

/// Rotations are summed on the side of the reference, so that q and -q do not cancel.
/// The time within the clip of a state that has run `rounds` times its length: a looping clip starts over, another
/// holds its ends.
float ClipTime(const AnimationClip& clip, double rounds) {
    const double within = clip.isLooping ? rounds - std::floor(rounds) : std::clamp(rounds, 0.0, 1.0);
    return static_cast<float>(within * std::max(0.0f, clip.length));
}

/// Finds `at` once among each of the clip's sets of key times.
const std::vector<AnimationClip::KeySpan>& FindKeys(const AnimationClip& clip, float at,
                                                    std::vector<AnimationClip::KeySpan>& spans) {
    const auto& curves = clip.TransformKeys();
    const auto& keyTimes = clip.KeyTimes();
    spans.resize(keyTimes.size());
    for (size_t i = 0; i < keyTimes.size(); ++i)
        spans[i] = curves[keyTimes[i]].keys.Find(at);
    return spans;
}

void AddRotation(Quaternion& sum, Quaternion value, float weight, Quaternion reference) {
    if (Quaternion::Dot(value, reference) < 0)
        value = {-value.x, -value.y, -value.z, -value.w};
    sum = {sum.x + value.x * weight, sum.y + value.y * weight, sum.z + value.z * weight, sum.w + value.w * weight};
}

}

int Animator::Playback::Bind(const std::string& path, Transform& root) {
    if (const auto found = bindingByPath.find(path); found != bindingByPath.end())
        return found->second;
    const Ref<Transform> target = path.empty() ? Ref<Transform>(&root) : root.Find(path);
    int number = -1;
    if (target) {
        number = static_cast<int>(bindings.size());
        bindings.push_back({target, path, target->localPosition(), target->localRotation(), target->localScale()});
        rest.positions.push_back(bindings.back().position);
        rest.rotations.push_back(bindings.back().rotation);
        rest.scales.push_back(bindings.back().scale);
    }
    bindingByPath.emplace(path, number);
    return number;
}

const ClipTargets* Animator::Playback::FindTargets(const AnimationClip& clip) const {
    const auto found = targets.find(&clip);
    return found != targets.end() && found->second.revision == clip.CurvesRevision() ? &found->second : nullptr;
}

const ClipTargets& Animator::Playback::TargetsOf(const AnimationClip& clip, Transform& root, const Animator& owner) {
    if (const ClipTargets* bound = FindTargets(clip))
        return *bound;
    std::vector<int> numbers;
    for (const AnimationClip::PropertyKeys& curve : clip.TransformKeys()) {
        const int number = Bind(curve.path, root);
        if (number < 0)
            Console::Error(fmt::format("The animator of \"{}\" has no bone \"{}\" for the clip \"{}\".", owner.name(),
                                       curve.path, clip.name()));
        else
            bindings[number].animated[static_cast<size_t>(curve.property)] = true;
        numbers.push_back(number);
    }
    ClipTargets& bound = targets[&clip];
    bound = {clip.CurvesRevision(), std::move(numbers)};
    return bound;
}

void Animator::FindHead(Playback& p, Transform& root) const {
    p.head = FindByName(transform(), headBoneName);
    p.spine.clear();
    p.eyes.clear();
    if (!p.head)
        return;
    const auto bindTurned = [&](const Transform& bone) {
        const int number = p.Bind(PathBelow(root, bone), root);
        if (number >= 0)
            p.bindings[number].animated[1] = true;
    };
    p.headForward = Quaternion::Inverse(p.head->rotation()) * root.forward();
    bindTurned(*p.head);
    for (Ref<Transform> bone = p.head->parent(); bone && bone.Get() != &root; bone = bone->parent())
        if (const std::string& name = bone->sceneObject()->name();
            name.find("Spine") != std::string::npos || name.find("Neck") != std::string::npos) {
            p.spine.insert(p.spine.begin(), bone);
            bindTurned(*bone);
        }
    std::vector<Ref<Transform>> below(p.head->Children().begin(), p.head->Children().end());
    while (!below.empty()) {
        const Ref<Transform> bone = below.back();
        below.pop_back();
        below.insert(below.end(), bone->Children().begin(), bone->Children().end());
        if (bone->sceneObject()->name().find("Eye") == std::string::npos)
            continue;
        p.eyes.emplace_back(bone, Quaternion::Inverse(bone->rotation()) * root.forward());
        bindTurned(*bone);
    }
}

namespace {

/// Turns `bone` about the world's `axis` by `degrees`, and with it all below.
void Turn(Transform& bone, Vector3 axis, float degrees) {
    bone.rotation(Quaternion::AngleAxis(degrees, axis) * bone.rotation());
}

/// Turns `bone`, which faces `facing` in its own space, towards `target` by `share` of the way, limited to `largest`
/// degrees.
void TurnTowards(Transform& bone, Vector3 facing, Vector3 target, float share, float largest) {
    const Vector3 from = bone.rotation() * facing;
    const Vector3 wanted = (target - bone.position()).normalized();
    if (wanted == Vector3() || !(share > 0))
        return;
    const float angle = Vector3::Angle(from, wanted);
    const float turn = std::min(angle, largest) * share;
    if (angle > 0 && turn > 0)
        bone.rotation(
            Quaternion::Slerp(Quaternion::identity(), Quaternion::FromToRotation(from, wanted), turn / angle) *
            bone.rotation());
}

}

void Animator::LookAt(Playback& p) {
    const bool isHeadThere = p.head && p.head->HasSceneObject();
    if (!(p.lookAtWeight > 0) || !isHeadThere ||
        !(p.lookAtBodyWeight > 0 || p.lookAtHeadWeight > 0 || p.lookAtEyesWeight > 0))
        return;
    const float largest = (1 - p.lookAtClampWeight) * 180;
    const Vector3 facing = p.head->rotation() * p.headForward;
    const Vector3 wanted = (p.lookAtPosition - p.head->position()).normalized();
    if (wanted == Vector3())
        return;
    const float angle = Vector3::Angle(facing, wanted);
    const float whole = std::min(angle, largest) * p.lookAtWeight;
    float bodyTurn = 0;
    if (whole > 0 && p.lookAtBodyWeight > 0 && !p.spine.empty()) {
        Vector3 axis = Vector3::Cross(facing, wanted).normalized();
        if (axis == Vector3())
            axis = Vector3::up();
        bodyTurn = whole * p.lookAtBodyWeight;
        for (const Ref<Transform>& bone : p.spine)
            if (bone->HasSceneObject())
                Turn(*bone, axis, bodyTurn / static_cast<float>(p.spine.size()));
    }
    // The head finishes the turn, from where the spine has taken it.
    const float rest = std::max(0.0f, whole - bodyTurn);
    TurnTowards(*p.head, p.headForward, p.lookAtPosition, 1, rest * p.lookAtHeadWeight);
    for (const auto& [eye, eyeForward] : p.eyes)
        if (eye->HasSceneObject())
            TurnTowards(*eye, eyeForward, p.lookAtPosition, p.lookAtWeight * p.lookAtEyesWeight, largest);
}

namespace {

/// Samples the transform curves of the clips that the layer plays, where its mask lets them drive their binding, and
/// hands each to `take` with its binding, its clip's weight and its values at the clip's time.
template <class Take>
void SampleLayer(Animator::Playback& p, size_t layer, Take&& take) {
    const uint8_t* const inMask = p.masks.data() + layer * p.bindings.size();
    for (const PosedClip& posed : p.layerClips[layer]) {
        if (!(posed.weight > 0))
            continue;
        const AnimationClip& clip = *posed.motion->clip;
        const auto& curves = clip.TransformKeys();
        // Bound in this pose's first pass. Were the curves set since, the bindings would not be theirs.
        const ClipTargets& bound = *posed.targets;
        if (bound.revision != clip.CurvesRevision())
            throw InvalidOperationException(
                fmt::format("The curves of the clip \"{}\" changed after it was bound.", clip.name()));
        const int* const targets = bound.numbers.data();
        const AnimationClip::KeySpan* const spans = FindKeys(clip, ClipTime(clip, posed.rounds), p.spans).data();
        for (size_t c = 0; c < curves.size(); ++c) {
            const int b = targets[c];
            if (b < 0 || !inMask[b])
                continue;
            const AnimationClip::PropertyKeys& curve = curves.data()[c];
            float values[4];
            curve.keys.SampleAt(spans[curve.timeline], values);
            take(curve, static_cast<size_t>(b), posed.weight, values);
        }
    }
}

}

void Animator::AddLayer(Playback& p, size_t layer) const {
    const float layerWeight = p.layers[layer].weight;
    auto& pose = p.pose;
    auto& sum = p.layerPose;
    std::fill(sum.positions.begin(), sum.positions.end(), Vector3());
    std::fill(sum.rotations.begin(), sum.rotations.end(), Quaternion::identity());
    std::fill(sum.scales.begin(), sum.scales.end(), Vector3());
    std::fill(p.touched.begin(), p.touched.end(), 0.0f);
    SampleLayer(p, layer, [&](const AnimationClip::PropertyKeys& curve, size_t b, float weight, const float* now) {
        // What the clip moves away from its first frame.
        float first[4];
        curve.keys.Sample(0, first);
        p.touched[b * 3 + static_cast<size_t>(curve.property)] += weight;
        const Vector3 moved = Vector3(now[0], now[1], now[2]) - Vector3(first[0], first[1], first[2]);
        switch (curve.property) {
        case AnimatedProperty::localPosition:
            sum.positions[b] += moved * weight;
            break;
        case AnimatedProperty::localRotation:
            sum.rotations[b] =
                sum.rotations[b] * Quaternion::Slerp(Quaternion::identity(),
                                                     Quaternion::Inverse(ToRotation(first)) * ToRotation(now), weight);
            break;
        case AnimatedProperty::localScale:
            sum.scales[b] += moved * weight;
            break;
        }
    });
    for (size_t b = 0; b < p.bindings.size(); ++b) {
        if (p.touched[b * 3] > 0)
            pose.positions[b] += sum.positions[b] * layerWeight;
        if (p.touched[b * 3 + 1] > 0)
            pose.rotations[b] =
                (pose.rotations[b] * Quaternion::Slerp(Quaternion::identity(), sum.rotations[b], layerWeight))
                    .normalized();
        if (p.touched[b * 3 + 2] > 0)
            pose.scales[b] += sum.scales[b] * layerWeight;
    }
}

void Animator::WritePendingPose() {
    if (isPosePending)
        Pose();
}

bool Animator::CanPoseLater() {
    if (!playback || !playback->compiled || IsDestroyed())
        return false;
    Playback& p = *playback;
    if (p.lookAtWeight > 0 || !KnownIKHandlers(p, *sceneObject()).empty())
        return false;
    const auto& layers = p.compiled->layers;
    if (p.holdsCheckedFor != p.compiled) {
        p.holdsCheckedFor = p.compiled;
        p.holdsTransforms = !layers.empty() && std::ranges::any_of(layers[0].states, [](const CompiledState& state) {
            return state.motions.empty();
        });
    }
    if (p.holdsTransforms)
        return false;
    const auto hasEvents = [](const CompiledState* state) {
        return state && std::ranges::any_of(state->motions, [](const CompiledMotion& motion) {
                   return motion.clip && motion.clip->events != nullptr && !motion.clip->events.IsEmpty();
               });
    };
    // A step plays on the states that play now; only a transition takes it to another, and a request writes the pose
    // before it is made.
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        const LayerRun& run = p.layers[layer];
        const auto index = static_cast<int>(layer);
        if (!layers[layer].transitions.empty()) {
            for (const CompiledState& state : layers[layer].states)
                if (hasEvents(&state))
                    return false;
        } else if (hasEvents(p.StateOf(index, run.current)) ||
                   (run.inTransition && hasEvents(p.StateOf(index, run.next)))) {
            return false;
        }
    }
    return true;
}

bool Animator::MarkPoseDue(bool isDue) {
    if (isDue && !isPosePending)
        for (Ref<Transform> above = transform()->parent(); above && above->HasSceneObject(); above = above->parent())
            if (above->GetComponent<Animator>())
                return false;
    if (!playback)
        return false;
    // What the pose writes, and all below it; the rest stands where it is, the pose or not. A transform that is marked
    // as asked already has been walked below.
    thread_local std::vector<const Transform*> below;
    below.clear();
    for (const Binding& binding : playback->bindings)
        if (binding.transform && binding.transform->HasSceneObject())
            below.push_back(binding.transform.Get());
    while (!below.empty()) {
        const Transform* bone = below.back();
        below.pop_back();
        if (!bone->HasSceneObject() || bone->IsPoseDue() == isDue)
            continue;
        if (isDue && bone != transform().Get() && bone->GetComponent<Animator>()) {
            below.clear();
            MarkPoseDue(false);
            return false;
        }
        bone->MarkPoseDue(isDue);
        for (const Ref<Transform>& child : bone->Children())
            below.push_back(child.Get());
    }
    return true;
}

void Animator::PoseWhenUsed() {
    if (!playback || IsDestroyed() || !CanPoseLater()) {
        Pose();
        return;
    }
    // The clips that play are bound now, as the pose would bind them: a bone's rest is where it stands when first
    // bound, and a missing one is told at once. A step that binds more marks them too.
    Playback& p = *playback;
    Transform& root = *transform();
    static thread_local Weights weights;
    const auto eachPlaying = [&](const auto& take) {
        for (size_t index = 0; index < p.layers.size(); ++index) {
            const LayerRun& run = p.layers[index];
            for (const StateRun* state : {&run.current, run.inTransition ? &run.next : nullptr})
                if (const CompiledState* compiled = state ? p.StateOf(static_cast<int>(index), *state) : nullptr) {
                    p.WeightsOf(*compiled, state->normalized, weights);
                    for (const auto& [motion, weight] : weights)
                        take(*motion->clip);
                }
        }
    };
    // Binding reads the bones, which must not write the pose of the last step: this step's replaces it.
    bool bindsMore = false;
    eachPlaying([&](const AnimationClip& clip) { bindsMore = bindsMore || !p.FindTargets(clip); });
    // The marks of the last step stand for this one's pose, which writes the same transforms.
    if (isPosePending && !bindsMore)
        return;
    if (std::exchange(isPosePending, false))
        MarkPoseDue(false);
    eachPlaying([&](const AnimationClip& clip) { p.TargetsOf(clip, root, *this); });
    if (MarkPoseDue(true))
        isPosePending = true;
    else
        Pose();
}

void Animator::WritePoseAbove(const Transform& used) {
    for (Ref<Transform> at(const_cast<Transform*>(&used)); at && at->HasSceneObject(); at = at->parent())
        if (const Ref<Animator> animator = at->GetComponent<Animator>(); animator && animator->isPosePending) {
            Guarded("an animator", [&] { animator->WritePendingPose(); });
            return;
        }
}

void Animator::Pose() {
    // The marks go first: the writes below use the transforms.
    if (std::exchange(isPosePending, false))
        MarkPoseDue(false);
    if (!playback || IsDestroyed())
        return;
    isPosed = true;
    Playback& p = *playback;
    Transform& root = *transform();
    // The head is posed afresh each time, so that the look-at turns it from where the clips have it.
    if (p.lookAtWeight > 0 && (!p.head || !p.head->HasSceneObject()))
        FindHead(p, root);
    static thread_local Weights weights;

    // Bind every clip that may play now before sizing the working space.
    const auto collect = [&](std::vector<PosedClip>& clips, int layer, const StateRun& run, float share) {
        if (const CompiledState* state = p.StateOf(layer, run)) {
            p.WeightsOf(*state, run.normalized, weights);
            for (const auto& [motion, weight] : weights)
                clips.push_back({motion, weight * share, run.normalized, &p.TargetsOf(*motion->clip, root, *this)});
        }
    };
    const size_t layerCount = p.layers.size();
    p.layerClips.resize(layerCount);
    // The share of the first layer that states playing nothing hold where the transforms stand.
    float heldShare = 0;
    for (size_t index = 0; index < layerCount; ++index) {
        const LayerRun& run = p.layers[index];
        std::vector<PosedClip>& clips = p.layerClips[index];
        clips.clear();
        const float nextShare = run.inTransition && run.transitionDuration > 0
                                    ? std::min(1.0f, run.transitionElapsed / run.transitionDuration)
                                    : (run.inTransition ? 1.0f : 0.0f);
        if (index == 0) {
            const auto playsNothing = [&](const StateRun& state) {
                const CompiledState* compiled = p.StateOf(0, state);
                return compiled && compiled->motions.empty();
            };
            heldShare = (playsNothing(run.current) ? 1 - nextShare : 0) +
                        (run.inTransition && playsNothing(run.next) ? nextShare : 0);
        }
        collect(clips, static_cast<int>(index), run.current, 1 - nextShare);
        if (run.inTransition)
            collect(clips, static_cast<int>(index), run.next, nextShare);
    }

    const size_t count = p.bindings.size();
    auto& pose = p.pose;
    pose.positions.resize(count);
    pose.rotations.resize(count);
    pose.scales.resize(count);
    const bool areMasksKnown = p.masks.size() == layerCount * count;
    if (!areMasksKnown)
        p.masks.assign(layerCount * count, 0);
    // Known masks are those of every binding as it stands: a new binding or a new controller clears them.
    if (!areMasksKnown)
        for (size_t b = 0; b < count; ++b) {
            Binding& binding = p.bindings[b];
            if (binding.inMask.size() != layerCount) {
                binding.inMask.resize(layerCount);
                for (size_t layer = 0; layer < layerCount; ++layer)
                    binding.inMask[layer] = MaskHolds(p.compiled->layers[layer].mask, binding.path);
            }
            for (size_t layer = 0; layer < layerCount; ++layer)
                p.masks[layer * count + b] = binding.inMask[layer];
        }
    std::ranges::copy(p.rest.positions, pose.positions.begin());
    std::ranges::copy(p.rest.rotations, pose.rotations.begin());
    std::ranges::copy(p.rest.scales, pose.scales.begin());

    auto& sum = p.layerPose;
    sum.positions.resize(count);
    sum.rotations.resize(count);
    sum.scales.resize(count);
    // Each layer clears it before use.
    p.touched.resize(count * 3);
    // The loops below run over every binding, or over those of every curve: they index the working space, which is
    // sized to the bindings just above, directly.
    Vector3* const positions = pose.positions.data();
    Quaternion* const rotations = pose.rotations.data();
    Vector3* const scales = pose.scales.data();
    Vector3* const sumPositions = sum.positions.data();
    Quaternion* const sumRotations = sum.rotations.data();
    Vector3* const sumScales = sum.scales.data();
    float* const touched = p.touched.data();
    for (size_t layer = 0; layer < layerCount; ++layer) {
        const float layerWeight = p.layers[layer].weight;
        const float held = layer == 0 ? heldShare : 0;
        if (!(layerWeight > 0) || (p.layerClips[layer].empty() && !(held > 0)))
            continue;
        if (p.compiled->layers[layer].blending == AnimatorLayerBlendingMode::Additive) {
            AddLayer(p, layer);
            continue;
        }
        std::fill_n(sumPositions, count, Vector3());
        std::fill_n(sumRotations, count, Quaternion(0, 0, 0, 0));
        std::fill_n(sumScales, count, Vector3());
        std::fill_n(touched, count * 3, 0.0f);
        if (held > 0)
            for (size_t b = 0; b < count; ++b) {
                const Binding& binding = p.bindings[b];
                if (!p.masks[layer * count + b] || !binding.transform || !binding.transform->HasSceneObject())
                    continue;
                // As the clips last left it, before the look-at: a transform bound since stands as it is.
                const bool isWritten = b < p.written.positions.size();
                const Transform& bone = *binding.transform;
                const Vector3 position = isWritten ? p.written.positions[b] : bone.localPosition();
                const Quaternion rotation = isWritten ? p.written.rotations[b] : bone.localRotation();
                const Vector3 scale = isWritten ? p.written.scales[b] : bone.localScale();
                sumPositions[b] += position * held;
                AddRotation(sumRotations[b], rotation, held, rotations[b]);
                sumScales[b] += scale * held;
                for (size_t property = 0; property < 3; ++property)
                    touched[b * 3 + property] += held;
            }
        SampleLayer(p, layer,
                    [&](const AnimationClip::PropertyKeys& curve, size_t b, float weight, const float* values) {
                        touched[b * 3 + static_cast<size_t>(curve.property)] += weight;
                        switch (curve.property) {
                        case AnimatedProperty::localPosition:
                            sumPositions[b] += Vector3(values[0], values[1], values[2]) * weight;
                            break;
                        case AnimatedProperty::localRotation:
                            AddRotation(sumRotations[b], ToRotation(values), weight, rotations[b]);
                            break;
                        case AnimatedProperty::localScale:
                            sumScales[b] += Vector3(values[0], values[1], values[2]) * weight;
                            break;
                        }
                    });
        // What a clip leaves alone keeps the pose below it, for the share of the clips that leave it alone.
        const bool isWhole = layerWeight >= 1;
        for (size_t b = 0; b < count; ++b) {
            const float* const weights = touched + b * 3;
            if (isWhole && weights[1] >= 1 && weights[0] == 0 && weights[2] == 0) {
                rotations[b] = sumRotations[b].normalized();
                continue;
            }
            if (const float w = weights[0]; w > 0) {
                const Vector3 layerValue = sumPositions[b] + positions[b] * std::max(0.0f, 1 - w);
                positions[b] = Vector3::Lerp(positions[b], layerValue, layerWeight);
            }
            if (const float w = weights[1]; w > 0) {
                Quaternion layerValue = sumRotations[b];
                AddRotation(layerValue, rotations[b], std::max(0.0f, 1 - w), rotations[b]);
                rotations[b] = Quaternion::Slerp(rotations[b], layerValue.normalized(), layerWeight);
            }
            if (const float w = weights[2]; w > 0) {
                const Vector3 layerValue = sumScales[b] + scales[b] * std::max(0.0f, 1 - w);
                scales[b] = Vector3::Lerp(scales[b], layerValue, layerWeight);
            }
        }
    }

    // Which transforms can still be written, in a pass of its own: they lie apart in memory, and with nothing else
    // in the loop their look-ups overlap.
    p.writable.resize(count);
    const Binding* const bindings = p.bindings.data();
    uint8_t* const writable = p.writable.data();
    for (size_t b = 0; b < count; ++b)
        writable[b] = bindings[b].transform && bindings[b].transform->HasSceneObject();
    for (size_t b = 0; b < count; ++b) {
        if (!writable[b])
            continue;
        const Binding& binding = bindings[b];
        Transform& bone = *binding.transform.Get();
        if (binding.animated[0] && bone.localPosition() != positions[b])
            bone.localPosition(positions[b]);
        if (binding.animated[1])
            bone.localRotation(rotations[b]);
        if (binding.animated[2] && bone.localScale() != scales[b])
            bone.localScale(scales[b]);
    }
    // The next pose starts its working space afresh from the bindings, so the two can trade places.
    std::swap(p.written, p.pose);

    for (size_t layer = 0; layer < layerCount; ++layer) {
        if (!p.compiled->layers[layer].iKPass)
            continue;
        if (!p.inIKPass && std::exchange(p.lookAtFromIK, false))
            p.lookAtWeight = 0;
        p.inIKPass = true;
        for (const auto& [component, handler] : IKHandlers(p, *sceneObject()))
            Guarded("OnAnimatorIK", [&] { handler->OnAnimatorIK(static_cast<int>(layer)); });
        if (!playback || &p != playback.get() || IsDestroyed())
            return;
    }
    p.inIKPass = false;
    if (p.lookAtWeight > 0 && (!p.head || !p.head->HasSceneObject()))
        FindHead(p, root);
    LookAt(p);
}

}
