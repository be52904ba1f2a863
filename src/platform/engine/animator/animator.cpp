/*
 * Steps the enabled animators once a frame, answers questions about their layers, states and
 * parameters, and takes requests to play or cross-fade. Calls that read or change the playback
 * first go through Prepare, which writes a pose still owed to the transforms and then lets Refresh
 * rebuild or patch the playback if the controller, its version or the clips have changed. Play and
 * CrossFade only leave a request on a layer. AdvanceAll evaluates the animators and
 * PoseBeforeDrawing poses those still unposed; the two share the last wholly drawn frame and each
 * animator's isSeen, which decide the culling.
 */
#include "platform/engine/animator/animator.h"

#include "platform/engine/animator/animator_playback.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

#include <deque>

namespace qx::Engine {

namespace {

// In the order of enabling. The references are weak, so the list keeps no animator alive, and a
// pass must lock each entry before using it.
std::vector<Weak<Animator>> enabledAnimators;
/// The frame that was last drawn whole; culling holds only while the frame before this one was.
int lastDrawnFrame = -1;

/// A copy of the enabled animators for a pass over them, which may enable and disable animators as it goes. Each
/// depth of passes keeps its copy, so that a frame allocates nothing once the copies have grown.
class PassCopy {
public:
    // Takes the current depth and raises it in one step: an outer pass works on copy 0, and one
    // started inside it on copy 1. Nothing guards the counter, so passes must stay on one thread
    // and end in the reverse order of their start.
    PassCopy() : animators(Copy(depth++)) { animators.assign(enabledAnimators.begin(), enabledAnimators.end()); }
    ~PassCopy() {
        // Clearing drops the weak references but leaves the vector its capacity for the next pass.
        animators.clear();
        --depth;
    }
    // A copied pass would lower the depth twice.
    PassCopy(const PassCopy&) = delete;
    PassCopy& operator=(const PassCopy&) = delete;

    std::vector<Weak<Animator>>& animators;

private:
    static std::vector<Weak<Animator>>& Copy(size_t at) {
        // A deque, whose elements stay where they are as it grows.
        static std::deque<std::vector<Weak<Animator>>> copies;
        while (copies.size() <= at)
            copies.emplace_back();
        return copies[at];
    }

    static inline size_t depth = 0;
};

// Null for a missing playback, a negative index and one past the end alike, so that callers can
// test all three at once.
const CompiledLayer* LayerAt(const Animator::Playback* playback, int layerIndex) {
    if (!playback || layerIndex < 0 || static_cast<size_t>(layerIndex) >= playback->compiled->layers.size())
        return nullptr;
    return &playback->compiled->layers[layerIndex];
}

/// Whether the layer can be read. An animator without layers, such as one whose controller could not be read, plays
/// nothing and names no state; a layer past those of a controller that has some is the caller's mistake, and raises.
bool IsReadableLayer(const Animator::Playback* playback, int layerIndex) {
    if (LayerAt(playback, layerIndex))
        return true;
    if (!playback || playback->compiled->layers.empty())
        return false;
    throw ArgumentOutOfRangeException("layerIndex");
}

}

bool AnimatorStateInfo::IsName(const std::string& name) const {
    const int hash = Animator::StringToHash(name);
    // Either the full path or the short name will do. A hash of 0 names no state, the rule by
    // which Request ignores it too.
    return hash != 0 && (hash == fullPathHash || hash == shortNameHash);
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const {
    // There is no test for 0 here, unlike in IsName: a tag that hashes to 0 matches a state whose
    // tag hash is 0.
    return Animator::StringToHash(tag) == tagHash;
}

// Both are defined here, where animator_playback.h is included, because destroying the owned
// Playback needs its whole type.
Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(const std::string& name) {
    return StateHash(name);
}

void Animator::runtimeAnimatorController(const Ref<RuntimeAnimatorController>& value) {
    // The owed pose belongs to the old playback, so it has to be written before that is moved
    // away. Nothing compares the new controller with the old one: assigning the same one again
    // also restarts the states and parameters. A second assignment before the next Refresh finds
    // no playback and leaves the previous one in place.
    WritePendingPose();
    controller = value;
    // The next playback starts afresh, but takes over the look-at and the IK goals.
    if (playback)
        previous = std::move(playback);
}

// False means that there is no layer to play. A playback exists even then, so callers that go on
// regardless test the playback or the layer instead.
bool Animator::Prepare() {
    // Whatever the caller asks or changes, the transforms hold the pose of the last step first.
    WritePendingPose();
    return Refresh();
}

// Brings the playback in line with its source and tells whether it has layers. Pointers into the
// old playback, such as those to parameter values, may dangle after this.
bool Animator::Refresh() {
    // Stays empty when a controller is set, since the controller takes precedence over the clips.
    // Null clips are kept in the list, so that filling a gap counts as a change.
    std::vector<const AnimationClip*> fromClips;
    if (!controller && clips != nullptr)
        for (const Ref<AnimationClip>& clip : clips)
            fromClips.push_back(clip.Get());
    const uint64_t version = controller ? controller->Version() : 0;
    // The usual way out: with the same controller, version and list of clips, nothing is compiled.
    if (playback && playback->source == controller.Get() && playback->version == version &&
        playback->fromClips == fromClips)
        return !playback->compiled->layers.empty();
    // The pending pose is of the playback as it stands.
    WritePendingPose();

    std::shared_ptr<const CompiledController> compiled;
    if (controller) {
        compiled = controller->Compiled();
    } else {
        // Without a controller, each clip becomes a state of its own name in a single layer, so a
        // clip named "Run" is started by Play("Run"). Without clips no layer is compiled at all,
        // and Prepare answers false.
        AnimatorControllerLayer layer{.name = "Base Layer"};
        std::vector<AnimatorState> states;
        for (const AnimationClip* clip : fromClips)
            if (clip)
                states.push_back(
                    {.name = clip->name(), .motion = Ref<AnimationClip>(const_cast<AnimationClip*>(clip))});
        layer.states = List<AnimatorState>(states);
        compiled = CompileController(name(), {},
                                     fromClips.empty() ? std::vector<AnimatorControllerLayer>() : std::vector{layer},
                                     [](const std::string&) { return nullptr; });
    }
    // A change of the controller's clips keeps the states where they are; another controller starts afresh.
    const bool sameShape = playback && playback->source == controller.Get() && playback->compiled &&
                           playback->compiled->layers.size() == compiled->layers.size() &&
                           playback->compiled->parameters.size() == compiled->parameters.size();
    // Only the source and the numbers of layers and parameters were compared, not their names. A
    // new version with two layers after two keeps its states running; one with three starts
    // afresh. Without a controller the source is null both times, so a changed clip list keeps the
    // state indices.
    if (!sameShape) {
        auto fresh = std::make_unique<Playback>();
        fresh->compiled = compiled;
        fresh->ResetParameters();
        fresh->ResetStates();
        // The previous playback counts only when the setter has moved the current one away.
        // Parameters and states are not taken over from either.
        if (const Playback* before = playback ? playback.get() : previous.get()) {
            // A weight that an IK pass set held for the last pose only.
            fresh->lookAtWeight = before->lookAtFromIK ? 0 : before->lookAtWeight;
            fresh->lookAtBodyWeight = before->lookAtBodyWeight;
            fresh->lookAtHeadWeight = before->lookAtHeadWeight;
            fresh->lookAtEyesWeight = before->lookAtEyesWeight;
            fresh->lookAtClampWeight = before->lookAtClampWeight;
            fresh->lookAtPosition = before->lookAtPosition;
            fresh->goals = before->goals;
        }
        playback = std::move(fresh);
        // It has handed over its look-at and goals, and is of no use after the first rebuild.
        previous.reset();
    } else {
        playback->compiled = compiled;
        // The states may be others now: what names one that is gone starts again from the default.
        for (size_t index = 0; index < playback->layers.size(); ++index) {
            // States are held by index. If a layer shrinks from five states to three, a run in
            // state 4 goes back to the default, while one in state 2 carries on with whatever
            // state now has that index. Of a run that is reset, only the layer's weight is kept.
            LayerRun& run = playback->layers[index];
            const auto states = static_cast<int>(compiled->layers[index].states.size());
            // A request made before another animator sharing the controller loaded a clip still stands.
            if (run.request && run.request->state >= states)
                run.request.reset();
            if (run.current.state >= states || run.next.state >= states)
                run = {.current = {compiled->layers[index].defaultState}, .weight = run.weight};
        }
        // Drops what was worked out from the old compiled layers. The bindings themselves stay,
        // with the position, rotation and scale that Rebind puts back.
        playback->targets.clear();
        for (Binding& binding : playback->bindings)
            binding.inMask.clear();
        playback->masks.clear();
    }
    // These are what the test at the top compares. They are recorded last, so if compiling throws,
    // the mismatch remains and the next call tries again.
    playback->source = controller.Get();
    playback->version = version;
    playback->fromClips = std::move(fromClips);
    return !compiled->layers.empty();
}

int Animator::layerCount() const {
    // Reading may write a pose and rebuild the playback, which is why the const readers cast their
    // constness away.
    const_cast<Animator*>(this)->Prepare();
    return playback ? static_cast<int>(playback->compiled->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layerIndex) const {
    const_cast<Animator*>(this)->Prepare();
    const CompiledLayer* layer = LayerAt(playback.get(), layerIndex);
    return layer ? layer->name : std::string();
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    const_cast<Animator*>(this)->Prepare();
    // A count above 0 implies a playback, so the loop may use it without a test.
    for (int index = 0; index < layerCount(); ++index)
        if (playback->compiled->layers[index].name == layerName)
            return index;
    return -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
    const_cast<Animator*>(this)->Prepare();
    // An index out of range reads as 0 here and does not raise, unlike in the calls for state and
    // clip information.
    return LayerAt(playback.get(), layerIndex) ? playback->layers[layerIndex].weight : 0;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    Prepare();
    // A weight of 1.7 becomes 1, and one that is not finite becomes 0.
    if (LayerAt(playback.get(), layerIndex))
        playback->layers[layerIndex].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0;
}

Array<AnimatorControllerParameter> Animator::parameters() const {
    const_cast<Animator*>(this)->Prepare();
    return Array<AnimatorControllerParameter>(playback ? playback->compiled->parameters
                                                       : std::vector<AnimatorControllerParameter>());
}

int Animator::parameterCount() const {
    return parameters().Count();
}

namespace {

/// The value of a parameter of that kind, or none with a warning.
ParameterValue* Parameter(Animator& animator, Animator::Playback* playback, int id,
                          std::initializer_list<AnimatorControllerParameterType> kinds) {
    // The compiled parameters and the playback's values run in parallel, so one index serves both.
    // A parameter of another kind is treated like a missing one: SetFloat on an Int parameter
    // changes nothing, and GetFloat on it gives 0.
    const int number = playback ? playback->compiled->FindParameter(id) : -1;
    if (number < 0 || std::ranges::find(kinds, playback->compiled->parameters[number].type) == kinds.end()) {
        // The match sets and reads its animators' parameters at every frame: a controller that lacks one is said once
        // for the animator and the parameter, and counted after that.
        const Ref<RuntimeAnimatorController> controller = animator.runtimeAnimatorController();
        const std::string controllerName = controller ? controller->name() : std::string();
        Console::WriteOnce(
            LogType::Warning, fmt::format("animator parameter {} {} {}", animator.name(), controllerName, id),
            fmt::format("The animator of \"{}\" has no parameter of that kind with the hash {}.", animator.name(), id));
        return nullptr;
    }
    return &playback->parameters[number];
}

}

float Animator::GetFloat(int id) const {
    auto& self = const_cast<Animator&>(*this);
    self.Prepare();
    const ParameterValue* value = Parameter(self, playback.get(), id, {AnimatorControllerParameterType::Float});
    return value ? value->number : 0;
}

void Animator::SetFloat(int id, float value) {
    Prepare();
    if (ParameterValue* parameter = Parameter(*this, playback.get(), id, {AnimatorControllerParameterType::Float}))
        parameter->number = value;
}

int Animator::GetInteger(int id) const {
    auto& self = const_cast<Animator&>(*this);
    self.Prepare();
    const ParameterValue* value = Parameter(self, playback.get(), id, {AnimatorControllerParameterType::Int});
    return value ? value->integer : 0;
}

void Animator::SetInteger(int id, int value) {
    Prepare();
    if (ParameterValue* parameter = Parameter(*this, playback.get(), id, {AnimatorControllerParameterType::Int}))
        parameter->integer = value;
}

bool Animator::GetBool(int id) const {
    auto& self = const_cast<Animator&>(*this);
    self.Prepare();
    // A trigger can be read like a bool, but SetBool does not accept one: its flag is changed
    // through SetTrigger and ResetTrigger.
    const ParameterValue* value = Parameter(
        self, playback.get(), id, {AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Trigger});
    return value && value->flag;
}

void Animator::SetBool(int id, bool value) {
    Prepare();
    if (ParameterValue* parameter = Parameter(*this, playback.get(), id, {AnimatorControllerParameterType::Bool}))
        parameter->flag = value;
}

void Animator::SetTrigger(int id) {
    Prepare();
    if (ParameterValue* parameter = Parameter(*this, playback.get(), id, {AnimatorControllerParameterType::Trigger}))
        parameter->flag = true;
}

void Animator::ResetTrigger(int id) {
    Prepare();
    if (ParameterValue* parameter = Parameter(*this, playback.get(), id, {AnimatorControllerParameterType::Trigger}))
        parameter->flag = false;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    // A duration of 0 makes this a direct change of state, so the flag for a fixed duration has no
    // weight. The name goes along only for the error message; the overload by hash shows the
    // number instead.
    Request(StringToHash(stateName), layer, normalizedTime, false, 0, true, 0, stateName);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Request(stateNameHash, layer, normalizedTime, false, 0, true, 0, {});
}

void Animator::PlayInFixedTime(const std::string& stateName, int layer, float fixedTime) {
    // Differs from Play only in marking the time as fixed. The time itself is passed on
    // unconverted.
    Request(StringToHash(stateName), layer, fixedTime, true, 0, true, 0, stateName);
}

void Animator::PlayInFixedTime(int stateNameHash, int layer, float fixedTime) {
    Request(stateNameHash, layer, fixedTime, true, 0, true, 0, {});
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
    // Request takes the layer and the offset before the duration, while this method takes the
    // duration first. Both are floats, so a mix-up would compile unnoticed.
    Request(StringToHash(stateName), layer, normalizedTimeOffset, false, normalizedTransitionDuration, false,
            normalizedTransitionTime, stateName);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset,
                         float normalizedTransitionTime) {
    Request(stateNameHash, layer, normalizedTimeOffset, false, normalizedTransitionDuration, false,
            normalizedTransitionTime, {});
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
    // Marks both the offset and the duration as fixed, where CrossFade marks neither.
    Request(StringToHash(stateName), layer, fixedTimeOffset, true, fixedTransitionDuration, true,
            normalizedTransitionTime, stateName);
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer, float fixedTimeOffset,
                                    float normalizedTransitionTime) {
    Request(stateNameHash, layer, fixedTimeOffset, true, fixedTransitionDuration, true, normalizedTransitionTime, {});
}

void Animator::Request(int hash, int layer, float time, bool isFixed, float duration, bool isFixedDuration,
                       float transitionTime, std::string_view shownName) {
    // A hash of 0 and an animator without layers are passed over silently. Prepare has to run
    // before the layers are read, because it may replace them.
    if (hash == 0 || !Prepare())
        return;
    const auto& layers = playback->compiled->layers;
    int state = -1;
    // A negative layer means a search through all of them, and the first hit wins: a state found
    // in layers 1 and 2 is played in layer 1.
    if (layer < 0) {
        for (size_t index = 0; index < layers.size() && state < 0; ++index) {
            state = layers[index].Find(hash);
            if (state >= 0)
                layer = static_cast<int>(index);
        }
    } else if (static_cast<size_t>(layer) < layers.size()) {
        // A layer past the end never gets here, so its state stays -1 and ends in the error below
        // rather than in an exception.
        state = layers[layer].Find(hash);
    }
    if (state < 0) {
        // Said once for each controller and state: the athletes that share a controller ask for the same state again
        // and again.
        const std::string controllerName = controller ? controller->name() : std::string();
        Console::WriteOnce(
            LogType::Error,
            fmt::format("animator without state {} {}", controllerName.empty() ? name() : controllerName, hash),
            fmt::format("The animator of \"{}\" has no state \"{}\".", name(),
                        shownName.empty() ? std::to_string(hash) : std::string(shownName)));
        return;
    }
    // A duration of 0, a negative one and one that is not finite all make the change immediate.
    const bool isCrossFade = duration > 0 && std::isfinite(duration);
    LayerRun& run = playback->layers[layer];
    // Replaces a request that is still waiting, so the last of several calls before a step wins. A
    // time that is not finite is stored as no time at all, which remains distinct from a start at
    // 0.
    run.request =
        LayerRequest{.state = state,
                     .time = std::isfinite(time) ? std::optional(time) : std::nullopt,
                     .isFixedTime = isFixed,
                     .isCrossFade = isCrossFade,
                     .duration = isCrossFade ? duration : 0,
                     .isFixedDuration = isFixedDuration,
                     .transitionTime = std::isfinite(transitionTime) ? std::clamp(transitionTime, 0.0f, 1.0f) : 0};
    // Counts replaced requests as well: two calls before a step leave one request but raise this
    // by two.
    ++run.requests;
}

bool Animator::HasState(int layerIndex, int stateID) const {
    const_cast<Animator*>(this)->Prepare();
    const CompiledLayer* layer = LayerAt(playback.get(), layerIndex);
    // A layer that does not exist simply has no state; nothing is raised.
    return layer && layer->Find(stateID) >= 0;
}

namespace {

AnimatorStateInfo InfoOf(const Animator::Playback& playback, int layer, const StateRun& run) {
    // A run whose state cannot be found gives an empty description.
    const CompiledState* state = playback.StateOf(layer, run);
    if (!state)
        return {};
    const auto& motions = state->motions;
    // The multiplier is the effective speed divided by the state's own: 3 over 2 gives 1.5. A
    // state speed of 0 is replaced by 1 to avoid dividing by zero. Whether the state loops is read
    // from its first motion alone, even if it blends several.
    return {.fullPathHash = state->fullPathHash,
            .shortNameHash = state->shortNameHash,
            .tagHash = state->tagHash,
            .normalizedTime = static_cast<float>(run.normalized),
            .length = playback.LengthOf(*state),
            .speed = state->speed,
            .speedMultiplier = playback.SpeedOf(*state) / (state->speed != 0 ? state->speed : 1),
            .loop = !motions.empty() && motions.front().clip->isLooping};
}

// The share is the part that this state has in a transition, and it scales the weight of each
// motion. With a share of 0.25, a motion of weight 0.8 is listed with 0.2. Motions without weight
// are left out.
Array<AnimatorClipInfo> ClipsOf(const Animator::Playback& playback, int layer, const StateRun& run, float share) {
    std::vector<AnimatorClipInfo> clips;
    if (const CompiledState* state = playback.StateOf(layer, run)) {
        std::vector<std::pair<const CompiledMotion*, float>> weights;
        playback.WeightsOf(*state, run.normalized, weights);
        for (const auto& [motion, weight] : weights)
            if (weight > 0)
                clips.push_back({motion->clip, weight * share});
    }
    return Array<AnimatorClipInfo>(clips);
}

}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    const_cast<Animator*>(this)->Prepare();
    if (!IsReadableLayer(playback.get(), layerIndex))
        return {};
    return InfoOf(*playback, layerIndex, playback->layers[layerIndex].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    const_cast<Animator*>(this)->Prepare();
    if (!IsReadableLayer(playback.get(), layerIndex))
        return {};
    const LayerRun& run = playback->layers[layerIndex];
    // Outside a transition the next run is not looked at, and the answer is empty.
    return run.inTransition ? InfoOf(*playback, layerIndex, run.next) : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layerIndex) const {
    const_cast<Animator*>(this)->Prepare();
    return LayerAt(playback.get(), layerIndex) && playback->layers[layerIndex].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layerIndex) const {
    // This call also prepares the playback and checks the layer, so the run can be indexed
    // directly below. A bad index gives an empty answer.
    if (!IsInTransition(layerIndex))
        return {};
    const LayerRun& run = playback->layers[layerIndex];
    // After 0.1 of 0.4 seconds the share is 0.25. Overshoot is held at 1, and a transition without
    // duration counts as finished instead of dividing by zero.
    return {run.transitionDuration > 0 ? std::min(1.0f, run.transitionElapsed / run.transitionDuration) : 1,
            run.transitionDuration, run.fromAnyState};
}

Array<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    const AnimatorTransitionInfo transition = GetAnimatorTransitionInfo(layerIndex);
    if (!IsReadableLayer(playback.get(), layerIndex))
        return Array<AnimatorClipInfo>();
    // The current state gets what the transition has not yet given to the next one: at a share of
    // 0.25 its clips weigh 0.75 in total scale, and those of the next state 0.25.
    return ClipsOf(*playback, layerIndex, playback->layers[layerIndex].current, 1 - transition.normalizedTime);
}

Array<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layerIndex) const {
    const AnimatorTransitionInfo transition = GetAnimatorTransitionInfo(layerIndex);
    if (!IsReadableLayer(playback.get(), layerIndex))
        return Array<AnimatorClipInfo>();
    const LayerRun& run = playback->layers[layerIndex];
    return run.inTransition ? ClipsOf(*playback, layerIndex, run.next, transition.normalizedTime)
                            : Array<AnimatorClipInfo>();
}

Ref<AnimationClip> Animator::currentClip() const {
    const_cast<Animator*>(this)->Prepare();
    // Looks only at layer 0 and at the state being left during a transition. Of a blend it gives
    // the first motion's clip, whatever its weight.
    const CompiledState* state =
        playback && !playback->layers.empty() ? playback->StateOf(0, playback->layers[0].current) : nullptr;
    return state && !state->motions.empty() ? state->motions.front().clip : nullptr;
}

float Animator::normalizedTime() const {
    // Asking for the count prepares the playback and keeps layer 0 from being read when there is
    // none.
    return layerCount() > 0 ? GetCurrentAnimatorStateInfo(0).normalizedTime : 0;
}

void Animator::Rebind() {
    // Written first, or the Prepare further down would still find this pose owed after the
    // transforms have been put back.
    WritePendingPose();
    if (playback) {
        // Puts each bone back to the values kept in its binding. A transform that no longer has a
        // scene object is skipped.
        for (const Binding& binding : playback->bindings)
            if (binding.transform && binding.transform->sceneObject()) {
                binding.transform->localPosition(binding.position);
                binding.transform->localRotation(binding.rotation);
                binding.transform->localScale(binding.scale);
            }
        playback->bindings.clear();
        playback->rest = {};
        playback->bindingByPath.clear();
        playback->targets.clear();
        // The bones are bound again in the order the clips then ask for them: their masks go with the old order.
        playback->masks.clear();
        playback->written = {};
        playback->head = nullptr;
        playback->spine.clear();
        playback->eyes.clear();
    }
    // Parameters and states return to their defaults even when Prepare has kept the playback.
    if (Prepare()) {
        playback->ResetParameters();
        playback->ResetStates();
    }
    // Lets the next drawing pose this animator again.
    isPosed = false;
}

void Animator::Update(float deltaTime) {
    // The second argument asks for the pose within the step, whatever the culling mode says;
    // AdvanceAll grants that to AlwaysAnimate only.
    Guarded("an animator", [&] { Evaluate(deltaTime, true); });
}

void Animator::OnEnable() {
    // The static makes the first animator to be enabled register AdvanceAll, once for the process.
    [[maybe_unused]] static const bool isInLoop =
        (FrameLoop::Add(FrameLoop::Phase::Animators, "animators", AdvanceAll), true);
    enabledAnimators.emplace_back(this);
}

void Animator::OnDisable() {
    // The transforms receive the owed pose before the animator leaves the list, since passes will
    // not come to it any more.
    Guarded("an animator", [&] { WritePendingPose(); });
    std::erase_if(enabledAnimators, [this](const Weak<Animator>& animator) { return animator.Lock() == this; });
    // States and parameters are reset only when the scene object itself is inactive. Switching off
    // just the component keeps them for the next enabling.
    if (!sceneObject()->activeInHierarchy() && playback) {
        playback->ResetParameters();
        playback->ResetStates();
    }
}

// Culling needs the previous frame to have been drawn whole: if frame 41 was, frame 42 may cull,
// but with no further drawing frame 43 culls nothing.
void Animator::AdvanceAll() {
    // Without a display nobody sees anything, and nothing is culled: the match is played all the same.
    const bool isDisplayed = lastDrawnFrame >= 0 && lastDrawnFrame >= Time::frameCount() - 1;
    // Registered once, ahead of the first step that could leave a pose pending, so that transforms
    // can ask for it.
    [[maybe_unused]] static const bool writesPending = (Transform::WritesPendingPoses(WritePoseAbove), true);
    const PassCopy pass;
    // Each entry is locked and tested as its turn comes, because an earlier animator may have
    // disabled or destroyed it. One enabled during the pass is not in the copy and waits for the
    // next pass.
    for (const Weak<Animator>& weak : pass.animators)
        if (const Ref<Animator> animator = weak.Lock(); animator && animator->isActiveAndEnabled()) {
            const bool culls = animator->cullingMode != AnimatorCullingMode::AlwaysAnimate && isDisplayed;
            // An unseen animator in this mode is not evaluated at all, so its states stand still.
            // The other culled ones are evaluated and merely left unposed.
            if (culls && !animator->isSeen && animator->cullingMode == AnimatorCullingMode::CullCompletely)
                continue;
            const float step = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                                        : Time::deltaTime();
            // One that may be culled is posed when something uses its transforms: only a drawing can tell it from
            // one posed at once, and the drawing poses it first.
            const bool posesWhenUsed = !isDisplayed && animator->cullingMode != AnimatorCullingMode::AlwaysAnimate;
            Guarded("an animator", [&] {
                // Only AlwaysAnimate is posed at once. The other modes leave the pose to
                // PoseBeforeDrawing while there is a display, and to the first use of the
                // transforms while there is none.
                animator->Evaluate(step, !culls && !posesWhenUsed);
                if (posesWhenUsed)
                    animator->PoseWhenUsed();
            });
        }
}

void Animator::PoseBeforeDrawing(const std::function<bool(const Animator&)>& isSeen, bool isWholeFrame) {
    // Only a whole frame moves this mark and the isSeen flags. A partial drawing poses what it
    // shows, but has no say in the culling of the next step.
    if (isWholeFrame)
        lastDrawnFrame = Time::frameCount();
    const PassCopy pass;
    for (const Weak<Animator>& weak : pass.animators) {
        const Ref<Animator> animator = weak.Lock();
        if (!animator || !animator->isActiveAndEnabled())
            continue;
        Guarded("an animator", [&] {
            // AlwaysAnimate counts as seen without a question to the callback.
            bool seen = true;
            if (animator->cullingMode != AnimatorCullingMode::AlwaysAnimate) {
                seen = isSeen(*animator);
                if (isWholeFrame)
                    animator->isSeen = seen;
            }
            // A pending pose is written even for an animator out of view. One that is already
            // posed is passed over, so several drawings in a frame do not repeat the work.
            if ((seen || animator->isPosePending) && !animator->isPosed)
                animator->Pose();
        });
    }
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    // Without layers the whole call is dropped, unlike the IK setters, which need only a playback.
    if (!Prepare())
        return;
    const auto unit = [](float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; };
    playback->lookAtWeight = unit(weight);
    // Remembers whether the weight came from an IK pass, because Refresh does not carry such a
    // weight into a fresh playback.
    playback->lookAtFromIK = playback->inIKPass;
    playback->lookAtBodyWeight = unit(bodyWeight);
    playback->lookAtHeadWeight = unit(headWeight);
    playback->lookAtEyesWeight = unit(eyesWeight);
    playback->lookAtClampWeight = unit(clampWeight);
}

void Animator::SetLookAtPosition(Vector3 lookAtPosition) {
    if (Prepare())
        playback->lookAtPosition = lookAtPosition;
}

namespace {

IKGoal* GoalOf(Animator::Playback* playback, AvatarIKGoal goal) {
    // A negative value turns into a huge one in this cast, so the single comparison below catches
    // both ends. The test comes before the one for the playback, and a bad goal raises either way.
    const auto index = static_cast<size_t>(goal);
    if (index >= 4)
        throw ArgumentOutOfRangeException("goal");
    return playback ? &playback->goals[index] : nullptr;
}

float Unit(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 goalPosition) {
    // The result is ignored on purpose of the test below: even an animator without layers keeps
    // its goals, and Refresh hands them on to a new controller's playback.
    Prepare();
    if (IKGoal* target = GoalOf(playback.get(), goal))
        target->position = goalPosition;
}

Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const_cast<Animator*>(this)->Prepare();
    const IKGoal* target = GoalOf(playback.get(), goal);
    return target ? target->position : Vector3();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float value) {
    Prepare();
    // The weight is held between 0 and 1, with 0 for a value that is not finite. Positions and
    // rotations are stored as given.
    if (IKGoal* target = GoalOf(playback.get(), goal))
        target->positionWeight = Unit(value);
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    const_cast<Animator*>(this)->Prepare();
    const IKGoal* target = GoalOf(playback.get(), goal);
    return target ? target->positionWeight : 0;
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion goalRotation) {
    Prepare();
    if (IKGoal* target = GoalOf(playback.get(), goal))
        target->rotation = goalRotation;
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const_cast<Animator*>(this)->Prepare();
    const IKGoal* target = GoalOf(playback.get(), goal);
    return target ? target->rotation : Quaternion::identity();
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float value) {
    Prepare();
    if (IKGoal* target = GoalOf(playback.get(), goal))
        target->rotationWeight = Unit(value);
}

float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    const_cast<Animator*>(this)->Prepare();
    const IKGoal* target = GoalOf(playback.get(), goal);
    return target ? target->rotationWeight : 0;
}

}
