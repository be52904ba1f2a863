/*
 * Advances an animator's layers by one step of time. For each layer Evaluate first applies a
 * waiting request or looks for a transition, then moves the playing state and, in a blend, the
 * next one, gathering root travel, curve-driven parameters and due events on the way. The helpers
 * above it work out weights, lengths, speeds and conditions from the compiled controller and the
 * current parameter values. Events run foreign code that may replace the playback or destroy the
 * animator, so the step checks for both before it touches its layers again. Root motion and the
 * pose follow once all layers are done.
 */
#include "platform/engine/animator/animator_playback.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

/// However fast a loop runs, one step sends the events of no more rounds than this.
constexpr int MaxRoundsPerStep = 8;
/// No-cost transitions taken in a row, one a step, before the layer is held in its state.
constexpr int MaxFreeTransitions = 8;

using Weights = std::vector<std::pair<const CompiledMotion*, float>>;

}

// Values lie at the same positions as the compiled parameters, so one number serves for both
// lists.
void Animator::Playback::ResetParameters() {
    parameters.clear();
    for (const AnimatorControllerParameter& parameter : compiled->parameters)
        parameters.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
}

void Animator::Playback::ResetStates() {
    layers.assign(compiled->layers.size(), LayerRun());
    for (size_t index = 0; index < layers.size(); ++index) {
        layers[index].current.state = compiled->layers[index].defaultState;
        // The base layer starts at full weight whatever its content says; the default weight
        // counts from the second layer on.
        layers[index].weight = index == 0 ? 1 : compiled->layers[index].defaultWeight;
    }
}

// Gives null for a layer without a state (-1) or a number out of range, which callers have to
// check.
const CompiledState* Animator::Playback::StateOf(int layer, const StateRun& run) const {
    const auto& states = compiled->layers[layer].states;
    return run.state >= 0 && static_cast<size_t>(run.state) < states.size() ? &states[run.state] : nullptr;
}

// Gives no entry for a state without motions, else one or two whose weights add up to 1. With
// thresholds 0, 2 and 5 and a value of 3, the pair 2 and 5 is chosen and t is 1/3, so the clips
// weigh 2/3 and 1/3.
void Animator::Playback::WeightsOf(const CompiledState& state, double /*normalized*/, Weights& out) const {
    out.clear();
    const auto& motions = state.motions;
    if (motions.empty())
        return;
    if (!state.IsBlendTree() || motions.size() == 1) {
        out.emplace_back(&motions.front(), 1.0f);
        return;
    }
    const float value = parameters[state.blendParameter].number;
    // Written as a negation so that a NaN value also ends up at the first clip.
    if (!(value > motions.front().threshold)) {
        out.emplace_back(&motions.front(), 1.0f);
        return;
    }
    if (!(value < motions.back().threshold)) {
        out.emplace_back(&motions.back(), 1.0f);
        return;
    }
    for (size_t upper = 1; upper < motions.size(); ++upper) {
        const CompiledMotion& low = motions[upper - 1];
        const CompiledMotion& high = motions[upper];
        if (value <= high.threshold) {
            const float span = high.threshold - low.threshold;
            const float t = span > 0 ? (value - low.threshold) / span : 1;
            out.emplace_back(&low, 1 - t);
            out.emplace_back(&high, t);
            return;
        }
    }
}

// Length in seconds, mixed by the same blend as the weights so that normalised time fits the
// mixture: clips of 1 and 2 seconds at t = 0.25 give 1.25. A state without motions counts as 1
// second. The result can be 0, so callers test it before dividing.
float Animator::Playback::LengthOf(const CompiledState& state) const {
    const auto& motions = state.motions;
    if (motions.empty())
        return 1;
    const auto lengthOf = [](const CompiledMotion& motion) {
        // A clip of 2 seconds at a time scale of 2 counts as 1 second.
        return std::max(0.0f, motion.clip->length) / motion.timeScale;
    };
    if (!state.IsBlendTree() || motions.size() == 1)
        return lengthOf(motions.front());
    const float value = parameters[state.blendParameter].number;
    if (!(value > motions.front().threshold))
        return lengthOf(motions.front());
    for (size_t upper = 1; upper < motions.size(); ++upper)
        if (value <= motions[upper].threshold) {
            const CompiledMotion& low = motions[upper - 1];
            const float span = motions[upper].threshold - low.threshold;
            const float t = span > 0 ? (value - low.threshold) / span : 1;
            return lengthOf(low) * (1 - t) + lengthOf(motions[upper]) * t;
        }
    return lengthOf(motions.back());
}

// A negative product is kept and runs the state backwards. One that is not finite becomes 0, so
// that it cannot spoil the normalised time for good.
float Animator::Playback::SpeedOf(const CompiledState& state) const {
    const float multiplier = state.speedParameter >= 0 ? parameters[state.speedParameter].number : 1;
    const float speed = state.speed * multiplier;
    return std::isfinite(speed) ? speed : 0;
}

namespace {

bool Holds(const CompiledCondition& condition, const std::vector<ParameterValue>& parameters,
           const CompiledController& compiled) {
    // A condition without a parameter fails, and with it the whole transition.
    if (condition.parameter < 0)
        return false;
    const ParameterValue& value = parameters[condition.parameter];
    // Only the Int type reads the integer field; the value is then compared as a float.
    const bool isInteger = compiled.parameters[condition.parameter].type == AnimatorControllerParameterType::Int;
    const float number = isInteger ? static_cast<float>(value.integer) : value.number;
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return value.flag;
    case AnimatorConditionMode::IfNot:
        return !value.flag;
    case AnimatorConditionMode::Greater:
        return number > condition.threshold;
    case AnimatorConditionMode::Less:
        return number < condition.threshold;
    case AnimatorConditionMode::Equals:
        return number == condition.threshold;
    case AnimatorConditionMode::NotEqual:
        return number != condition.threshold;
    }
    return false;
}

/// Whether `exitTime` was passed in the step from `before` to `after`, in the last round for a state that loops.
bool PassedExitTime(const CompiledTransition& transition, double before, double after) {
    if (!transition.hasExitTime)
        return true;
    const double exit = transition.exitTime;
    // In the first round, or with an exit time of 1 or more, it is enough to be at or past the
    // exit time: 0.9 is met at 0.95, and 2.5 at 2.6.
    if (exit >= 1 || after < 1)
        return after >= exit;
    const double round = std::floor(after);
    // Later rounds count the crossing itself. With an exit time of 0.9, a step from 2.85 to 2.95
    // passes, while one from 2.92 to 2.97 does not, as the point was already behind it.
    return after - round >= exit && (before < round + exit || before < round);
}

/// Holds the layer in the state it plays, and says so once for the controller's layer.
void HoldFreeTransitions(const CompiledLayer& layer, LayerRun& run, const std::string& controllerName,
                         const std::string& animatorName) {
    run.holdsFreeTransitions = true;
    const bool known = run.current.state >= 0 && run.current.state < static_cast<int>(layer.states.size());
    const std::string state = known ? layer.states[run.current.state].name : std::string();
    // The key names the controller and the layer but not the animator, so animators that share a
    // controller share one message.
    Console::WriteOnce(LogType::Warning, fmt::format("free transitions {} {}", controllerName, layer.name),
                       fmt::format("The controller \"{}\" of \"{}\" takes transitions at no cost in a loop on its "
                                   "layer \"{}\", at \"{}\": the layer takes no more of them and plays its state on.",
                                   controllerName, animatorName, layer.name, state));
}

}

/// Calls the method of an event on the components beside the animator.
void SendAnimationEvent(SceneObject& target, const AnimationEvent& event, std::string_view animatorName,
                        std::string_view clipName) {
    // The event is offered whole and as its int, float or string, so that a receiver can take the
    // form it wants.
    const Value candidates[] = {Value::From(event), Value(event.intParameter), Value(event.floatParameter),
                                Value(event.stringParameter)};
    if (target.SendMessageChoosing(event.functionName, candidates))
        return;
    // A clip fires its events at every round on every object that plays it, and those objects are alike: the
    // fault is said once for the event of the clip, and its firings after that are counted.
    Console::WriteOnce(LogType::Warning, fmt::format("animation event {} of {}", event.functionName, clipName),
                       fmt::format("Nothing on \"{}\" takes the animation event {} of the clip \"{}\".", animatorName,
                                   event.functionName, clipName));
}

// Requests and transitions are handled even when no time passes, so a step of 0 seconds can still
// change states. Event handlers may call this again from within the step.
void Animator::Evaluate(float seconds, bool pose) {
    // A pending pose that this step's would not wholly replace, or that what the step calls could read, goes first.
    if (isPosePending && !CanPoseLater())
        WritePendingPose();
    if (!Refresh())
        return;
    // Zero, negative or non-finite seconds and a negative animator speed all give a step of 0; a
    // product that overflows does so too, and longer steps are cut to 1e6 seconds.
    const float step = std::isfinite(seconds) && seconds > 0 ? seconds * (speed > 0 ? speed : 0) : 0;
    const float safeStep = std::isfinite(step) ? std::min(step, 1e6f) : 0;
    Playback& p = *playback;
    // What the clips' curves give each float parameter in this step, summed by weight, with the sum of the weights.
    p.curveSums.assign(p.parameters.size(), {});
    lastTravel = {};
    Vector3 travel;
    for (size_t index = 0; index < p.layers.size(); ++index) {
        LayerRun& run = p.layers[index];
        const auto layer = static_cast<int>(index);
        const CompiledLayer& compiledLayer = p.compiled->layers[index];

        if (run.request) {
            // The request is taken out before it is used, so it applies once. A layer with a
            // request looks for no transition in the same step.
            const LayerRequest request = *std::exchange(run.request, std::nullopt);
            const CompiledState& target = compiledLayer.states[request.state];
            const float length = p.LengthOf(target);
            // A fixed time is in seconds: 0.5 in a state of 2 seconds starts at 0.25. Without a
            // time, or in a state without length, it starts at 0.
            const double start = !request.time         ? 0
                                 : request.isFixedTime ? (length > 0 ? *request.time / length : 0)
                                                       : *request.time;
            if (request.isCrossFade) {
                const CompiledState* from = p.StateOf(layer, run.current);
                // A duration that is not fixed is a share of the source's length: 0.25 of a 2
                // second state is 0.5 seconds.
                const float duration =
                    request.isFixedDuration ? request.duration : request.duration * (from ? p.LengthOf(*from) : 1);
                // A cross-fade that interrupts a blend starts from whichever state weighs more. At
                // 0.3 of 0.5 seconds the next state becomes the source; at 0.2 the current one
                // stays and the next is dropped.
                if (run.inTransition && run.transitionElapsed * 2 > run.transitionDuration)
                    run.current = run.next;
                run.next = {request.state, start};
                run.inTransition = true;
                run.fromAnyState = false;
                run.transitionDuration = duration;
                run.transitionElapsed = request.transitionTime * duration;
            } else {
                // Asking without a time for the state that already plays lets it run on. During a
                // blend the same request ends the blend and starts the state afresh.
                const bool goesOn = !request.time && run.current.state == request.state && !run.inTransition;
                if (!goesOn)
                    run.current = {request.state, start};
                run.inTransition = false;
            }
            // A request lifts the hold on free transitions and gives the layer a new count.
            run.freeTransitions = 0;
            run.holdsFreeTransitions = false;
        } else if (!run.inTransition) {
            const CompiledState* from = p.StateOf(layer, run.current);
            bool tookFree = false;
            // The first transition in list order that passes every test wins. None is looked for
            // while a blend runs.
            for (const CompiledTransition& transition : compiledLayer.transitions) {
                if ((transition.from >= 0 && transition.from != run.current.state) ||
                    (transition.from < 0 && transition.to == run.current.state && !transition.canTransitionToSelf))
                    continue;
                // An empty list of conditions holds, which leaves the exit time alone to decide.
                if (!std::ranges::all_of(transition.conditions, [&](const CompiledCondition& condition) {
                        return Holds(condition, p.parameters, *p.compiled);
                    }))
                    continue;
                const double before = run.current.normalized;
                const float length = from ? p.LengthOf(*from) : 1;
                // Foresees where this step will take the state, by the formula that `advance` uses
                // below, so that the transition starts in the very step that reaches the exit
                // time.
                const double after = before + (length > 0 && from ? safeStep * p.SpeedOf(*from) / length : 0);
                if (!PassedExitTime(transition, before, after))
                    continue;
                const float duration = transition.hasFixedDuration ? transition.duration : transition.duration * length;
                // Such a transition completes within its step, so two states that lead to each
                // other this way would swap at every step.
                const bool isFree = !transition.hasExitTime && !(duration > 0);
                // Eight steps in a row may each take one; the next attempt sets the hold. The
                // search then goes on, so a transition with a duration or an exit time can still
                // be taken.
                if (isFree && (run.holdsFreeTransitions || run.freeTransitions >= MaxFreeTransitions)) {
                    if (!run.holdsFreeTransitions)
                        HoldFreeTransitions(compiledLayer, run, controller ? controller->name() : std::string(),
                                            name());
                    continue;
                }
                tookFree = isFree;
                // Triggers are spent only here, once the transition is certain, so a rejected one
                // leaves them set. Layers further down already see them reset in this step.
                for (const CompiledCondition& condition : transition.conditions)
                    if (condition.parameter >= 0 &&
                        p.compiled->parameters[condition.parameter].type == AnimatorControllerParameterType::Trigger)
                        p.parameters[condition.parameter].flag = false;
                run.next = {transition.to, transition.offset};
                run.inTransition = true;
                run.fromAnyState = transition.from < 0;
                run.transitionDuration = duration;
                run.transitionElapsed = 0;
                break;
            }
            // Any search that takes no free transition starts the count again. The hold itself
            // stays until a request or a reset of the states.
            run.freeTransitions = tookFree ? run.freeTransitions + 1 : 0;
        }

        // A changed count tells the event loop that a handler has asked this layer for something
        // else.
        const int requestsBefore = run.requests;
        // Moves one state of the layer by the step. `share` is its part in the blend, and the
        // state's own clip weights are multiplied by it.
        const auto advance = [&](StateRun& state, float share) {
            const CompiledState* compiledState = p.StateOf(layer, state);
            if (!compiledState)
                return;
            const float length = p.LengthOf(*compiledState);
            const double before = state.normalized;
            // A step of 0.1 seconds at speed 2 in a state of 4 seconds adds 0.05. A state without
            // length keeps its time.
            if (length > 0)
                state.normalized += safeStep * p.SpeedOf(*compiledState) / length;
            Weights& weights = p.stepClips;
            p.WeightsOf(*compiledState, state.normalized, weights);
            const CompiledMotion* dominant = nullptr;
            float heaviest = -1;
            for (const auto& [motion, weight] : weights) {
                const AnimationClip& clip = *motion->clip;
                const float clipLength = std::max(0.0f, clip.length);
                // Only the heaviest clip sends events, so a blend does not send those of both
                // clips. On a tie the one with the lower threshold wins.
                if (weight > heaviest)
                    heaviest = weight, dominant = motion;
                if (applyRootMotion && clip.hasRootMotion() && clipLength > 0) {
                    // Total travel since the start, whole laps included. For a looping clip that
                    // moves evenly by 2 units a lap, 2.25 rounds give 4.5. Subtracting two such
                    // totals stays right across the loop point, and a clip that does not loop
                    // stops travelling at its end.
                    const auto at = [&](double rounds) {
                        const double whole = clip.isLooping ? std::floor(rounds) : 0;
                        const double within = clip.isLooping ? rounds - whole : std::min(rounds, 1.0);
                        const Vector3 lap = clip.TravelAt(clipLength) - clip.TravelAt(0);
                        return lap * static_cast<float>(whole) + clip.TravelAt(static_cast<float>(within * clipLength));
                    };
                    travel += (at(state.normalized) - at(before)) * (weight * share);
                }
                const double within =
                    clip.isLooping ? state.normalized - std::floor(state.normalized) : std::min(state.normalized, 1.0);
                for (const AnimationClip::ParameterKeys& curve : clip.ParameterCurves()) {
                    // Curves are matched to parameters by name hash; those without a Float
                    // parameter of that name are passed over.
                    const int number = p.compiled->FindParameter(curve.nameHash);
                    if (number < 0 || p.compiled->parameters[number].type != AnimatorControllerParameterType::Float)
                        continue;
                    float value = 0;
                    curve.keys.Sample(static_cast<float>(within * clipLength), &value);
                    // The weighted average of the clips that drive it so far; only a weight of 0 leaves it as it is.
                    const double driven = weight * share;
                    if (!(driven > 0))
                        continue;
                    // Values of 2 at weight 0.25 and 6 at weight 0.75 sum to 5 over a total of 1.
                    // Dividing by the total keeps the average right when the weights do not add up
                    // to 1. The sums last for the whole step, so later layers join the same
                    // average.
                    auto& [sum, total] = p.curveSums[number];
                    sum += value * driven;
                    total += driven;
                    p.parameters[number].number = static_cast<float>(sum / total);
                }
            }
            // Events go last: what they call may play other states, or evaluate this animator again.
            if (!dominant || dominant->clip->events == nullptr || dominant->clip->events.IsEmpty())
                return;
            // The copy keeps the clip alive if a handler drops the controller that `dominant`
            // points into.
            const Ref<AnimationClip> clip = dominant->clip;
            const float clipLength = std::max(0.0f, clip->length);
            if (clipLength <= 0)
                return;
            const double first = clip->isLooping ? std::max(0.0, std::floor(before)) : 0;
            // Rounds are counted apart from where they start: past 2^53 rounds adding one to a double changes nothing,
            // and a clip far shorter than a frame gets there within a frame or two.
            const double ahead = clip->isLooping ? std::floor(state.normalized) - first : 0;
            // From 2.9 to 4.1 the first round is 2 and two more follow, so rounds 2, 3 and 4 are
            // searched. A step back into an earlier round gives -1, which skips the search.
            const int rounds = ahead >= 0 ? static_cast<int>(std::min<double>(ahead, MaxRoundsPerStep)) : -1;
            std::vector<std::pair<double, AnimationEvent>> due;
            // An event at 0.5 seconds in a 2 second clip lies at 0.25 of each round. The step's
            // start counts and its end does not, so adjoining steps do not both send it. Backward
            // steps match nothing.
            for (int round = 0; round <= rounds; ++round)
                for (const AnimationEvent& event : clip->events)
                    if (const double at = first + round + std::clamp(event.time, 0.0f, clipLength) / clipLength;
                        at >= before && at < state.normalized)
                        due.emplace_back(at, event);
            // Events need not be listed by time, and several rounds may be due at once. The sorted
            // list holds copies, so handlers may change the clip's events while it is sent.
            std::ranges::stable_sort(due, {}, &std::pair<double, AnimationEvent>::first);
            for (const auto& [at, event] : due) {
                // An event may have changed the controller, and with it freed the layers: look at them only after.
                if (IsDestroyed() || !playback || &p != playback.get() || p.layers[index].requests != requestsBefore)
                    return;
                SendAnimationEvent(*sceneObject(), event, name(), clip->name());
            }
        };
        // At 0.1 of 0.4 seconds the next state has 0.25 and the current one 0.75. A blend without
        // duration gives the next state everything at once.
        const float nextShare = run.inTransition && run.transitionDuration > 0
                                    ? std::min(1.0f, run.transitionElapsed / run.transitionDuration)
                                    : 1;
        advance(run.current, run.inTransition ? 1 - nextShare : 1);
        // `p` may dangle after the events, so its address is compared but nothing is read through
        // it until it proves to be the live playback.
        if (!playback || &p != playback.get() || IsDestroyed())
            return;
        // The events ran what they liked: the layer is taken afresh after each lot of them.
        if (p.layers[index].inTransition) {
            // Uses the share worked out before the current state moved, so both parts of the blend
            // add up to 1.
            advance(p.layers[index].next, nextShare);
            if (!playback || &p != playback.get() || IsDestroyed())
                return;
            LayerRun& after = p.layers[index];
            // Time is added after both states were weighed, so a new blend begins at a share of 0.
            // With no duration the test below ends it in this same step.
            after.transitionElapsed += safeStep;
            if (after.transitionElapsed >= after.transitionDuration) {
                // The copy carries the normalised time along, so the state goes on from where the
                // blend brought it.
                after.current = after.next;
                after.next = {};
                after.inTransition = false;
            }
        }
    }
    // Travel was summed in the object's own space over all layers; it is turned into the direction
    // the object faces and applied in one move. A zero sum leaves the transform untouched.
    if (applyRootMotion && travel != Vector3()) {
        const Ref<Transform> own = transform();
        lastTravel = own->TransformDirection(travel);
        own->position(own->position() + lastTravel);
    }
    // The states have moved, so the former pose is out of date even when the caller wants no new
    // one yet.
    isPosed = false;
    if (pose)
        Pose();
}

}
