/*
 * Turns authored controllers, which refer to states, parameters and clips by name, into a compiled
 * form that refers to them by position, so that playback works with numbers. CompileController
 * stores the parameters first and builds the layers against them; within a layer the states come
 * before the transitions that point at them. Faulty content is reported to the console and
 * compiling goes on. AnimatorController caches the result and rebuilds it once its version has
 * moved on, which setting parameters or layers brings about.
 */
#include "platform/engine/animator/animator_compiled.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

#include <atomic>

namespace qx::Engine {

namespace {

// Children win over the state's own motion. A motion without a clip falls back to its clip name,
// and one for which `clipFor` gives nothing is left out, so the list may be empty but each entry
// has a clip.
std::vector<CompiledMotion> MotionsOf(const AnimatorState& state,
                                      const std::function<Ref<AnimationClip>(const std::string&)>& clipFor) {
    const auto resolve = [&](const Ref<AnimationClip>& motion, const std::string& clipName) -> Ref<AnimationClip> {
        return motion ? motion : clipFor(clipName);
    };
    std::vector<CompiledMotion> motions;
    if (state.children != nullptr && !state.children.IsEmpty()) {
        // A time scale of zero, below zero or NaN becomes 1, because playback divides clip lengths
        // by it.
        for (const ChildMotion& child : state.children.Items())
            if (const Ref<AnimationClip> clip = resolve(child.motion, child.clipName))
                motions.push_back({clip, child.threshold, child.timeScale > 0 ? child.timeScale : 1});
        // Blending walks neighbouring thresholds upwards and takes the first and last motion as
        // the ends of the range, so the order matters. Equal thresholds keep their authored order.
        std::ranges::stable_sort(motions, {}, &CompiledMotion::threshold);
    } else if (const Ref<AnimationClip> clip = resolve(state.motion, state.clipName)) {
        motions.push_back({clip});
    }
    return motions;
}

// Gives -1 for an empty name, silently, and a negative number for an unknown one, with an error.
// Callers store the result as it is, and playback reads a negative number as no parameter.
int ParameterNumber(const CompiledController& compiled, const std::string& name, std::string_view controller,
                    std::string_view user) {
    if (name.empty())
        return -1;
    const int number = compiled.FindParameter(StateHash(name));
    if (number < 0)
        Console::Error(fmt::format("The controller \"{}\" has no parameter \"{}\" for {}.", controller, name, user));
    return number;
}

CompiledLayer CompileLayer(const AnimatorControllerLayer& layer, const CompiledController& compiled,
                           std::string_view controller,
                           const std::function<Ref<AnimationClip>(const std::string&)>& clipFor) {
    CompiledLayer built{.name = layer.name,
                        .defaultWeight = layer.defaultWeight,
                        .blending = layer.blendingMode,
                        .mask = layer.avatarMask == nullptr ? std::vector<std::string>() : layer.avatarMask.Items(),
                        .iKPass = layer.iKPass};
    // Seeds the full path hash: the state `Run` on the layer `Base` is hashed from `Base.`
    // onwards, which tells it from a `Run` on another layer.
    const int layerHash = StateHash(layer.name + ".");
    for (const AnimatorState& state : layer.states == nullptr ? std::vector<AnimatorState>() : layer.states.Items()) {
        const int number = static_cast<int>(built.states.size());
        // This reference holds until the next emplace_back, so it must not outlive the iteration.
        CompiledState& compiledState = built.states.emplace_back();
        compiledState.name = state.name;
        compiledState.shortNameHash = StateHash(state.name);
        compiledState.fullPathHash = StateHash(state.name, layerHash);
        compiledState.tagHash = StateHash(state.tag);
        compiledState.speed = std::isfinite(state.speed) ? state.speed : 1;
        compiledState.speedParameter = ParameterNumber(compiled, state.speedParameter, controller, state.name);
        compiledState.blendParameter = state.children != nullptr && !state.children.IsEmpty()
                                           ? ParameterNumber(compiled, state.blendParameter, controller, state.name)
                                           : -1;
        compiledState.motions = MotionsOf(state, clipFor);
        // The first of two equal states keeps the entry. The second stays in the list all the
        // same, so that numbers go on matching positions.
        if (!built.byHash.try_emplace(compiledState.fullPathHash, number).second)
            Console::Error(fmt::format("The controller \"{}\" has the state \"{}\" twice.", controller, state.name));
        // The short name leads to the state as well, so either hash finds it. An earlier entry
        // under the same hash stays, without a message.
        built.byHash.try_emplace(compiledState.shortNameHash, number);
    }
    const auto find = [&](const std::string& name) { return name.empty() ? -1 : built.Find(StateHash(name)); };
    // Without a named default the first state plays, and -1 marks a layer with no states.
    built.defaultState = layer.defaultState.empty() ? (built.states.empty() ? -1 : 0) : find(layer.defaultState);
    if (!layer.defaultState.empty() && built.defaultState < 0)
        Console::Error(fmt::format("The controller \"{}\" has no state \"{}\".", controller, layer.defaultState));
    for (const AnimatorStateTransition& transition :
         layer.transitions == nullptr ? std::vector<AnimatorStateTransition>() : layer.transitions.Items()) {
        // An empty source gives -1, which playback reads as any state. A negative or NaN duration
        // becomes 0.
        CompiledTransition compiledTransition{.from = find(transition.from),
                                              .to = find(transition.to),
                                              .duration = std::max(0.0f, transition.duration),
                                              .offset = transition.offset,
                                              .hasExitTime = transition.hasExitTime,
                                              .exitTime = transition.exitTime,
                                              .hasFixedDuration = transition.hasFixedDuration,
                                              .canTransitionToSelf = transition.canTransitionToSelf};
        // An unknown source gives -1 too and would pass for any state if it were kept, so the name
        // is checked along with the number.
        if (compiledTransition.to < 0 || (!transition.from.empty() && compiledTransition.from < 0)) {
            Console::Error(fmt::format("The controller \"{}\" has a transition from \"{}\" to \"{}\", which do not "
                                       "both exist.",
                                       controller, transition.from, transition.to));
            continue;
        }
        // A condition on an unknown parameter is kept with its negative number, which makes it
        // fail in playback. Dropping it would let the transition start on the remaining conditions
        // alone.
        for (const AnimatorCondition& condition :
             transition.conditions == nullptr ? std::vector<AnimatorCondition>() : transition.conditions.Items())
            compiledTransition.conditions.push_back(
                {ParameterNumber(compiled, condition.parameter, controller, "a transition"), condition.mode,
                 condition.threshold});
        built.transitions.push_back(std::move(compiledTransition));
    }
    return built;
}

}

int AnimatorControllerParameter::nameHash() const {
    return StateHash(name);
}

// Keeps each clip where it first turns up, in the order of layers, states and motions. Asking for
// the clips may compile the controller.
Array<Ref<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> all;
    for (const CompiledLayer& layer : Compiled()->layers)
        for (const CompiledState& state : layer.states)
            for (const CompiledMotion& motion : state.motions)
                if (std::ranges::find(all, motion.clip) == all.end())
                    all.push_back(motion.clip);
    return Array<Ref<AnimationClip>>(all);
}

uint64_t RuntimeAnimatorController::NextVersion() {
    // One counter serves all controllers, so no two changes share a number. The first number is 1,
    // which leaves 0 for a cache that was not filled yet.
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

std::shared_ptr<const CompiledController>
CompileController(std::string_view controllerName, const std::vector<AnimatorControllerParameter>& parameters,
                  const std::vector<AnimatorControllerLayer>& layers,
                  const std::function<Ref<AnimationClip>(const std::string&)>& clipFor) {
    auto compiled = std::make_shared<CompiledController>();
    // The parameters and their hashes must be complete before a layer is compiled, since states
    // and conditions look them up here. Of two with one hash the first is found, yet both keep
    // their positions.
    compiled->parameters = parameters;
    for (size_t number = 0; number < parameters.size(); ++number)
        if (!compiled->parameterByHash.try_emplace(parameters[number].nameHash(), static_cast<int>(number)).second)
            Console::Error(fmt::format("The controller \"{}\" has the parameter \"{}\" twice.", controllerName,
                                       parameters[number].name));
    for (const AnimatorControllerLayer& layer : layers)
        compiled->layers.push_back(CompileLayer(layer, *compiled, controllerName, clipFor));
    return compiled;
}

Array<AnimatorControllerParameter> AnimatorController::parameters() const {
    return Array<AnimatorControllerParameter>(parameterList);
}

void AnimatorController::parameters(const Array<AnimatorControllerParameter>& value) {
    // A null array clears the list. The new version makes the next Compiled call rebuild.
    parameterList = value == nullptr ? std::vector<AnimatorControllerParameter>() : value.Items();
    version = NextVersion();
}

Array<AnimatorControllerLayer> AnimatorController::layers() const {
    return Array<AnimatorControllerLayer>(layerList);
}

void AnimatorController::layers(const Array<AnimatorControllerLayer>& value) {
    layerList = value == nullptr ? std::vector<AnimatorControllerLayer>() : value.Items();
    version = NextVersion();
}

std::shared_ptr<const CompiledController> AnimatorController::Compiled() const {
    if (compiled && compiledVersion == version)
        return compiled;
    // A name without a clip gets a stand-in of that name, the same one each time.
    const auto standIn = [this](const std::string& clipName) -> Ref<AnimationClip> {
        for (const Ref<AnimationClip>& clip : standIns)
            if (clip->name() == clipName)
                return clip;
        const Ref<AnimationClip> clip = New<AnimationClip>();
        clip->name(clipName);
        standIns.push_back(clip);
        return clip;
    };
    // Assigning a new object leaves the old one intact for whoever still holds its shared pointer.
    compiled = CompileController(name(), parameterList, layerList, [&](const std::string& clipName) {
        return clipName.empty() ? nullptr : standIn(clipName);
    });
    compiledVersion = version;
    return compiled;
}

}
