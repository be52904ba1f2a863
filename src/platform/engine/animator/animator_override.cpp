/*
 * Layers clip replacements, keyed by clip name, over a base controller that may itself be an
 * override. Edits only record the change and take a new version; the compiled form is rebuilt on
 * the next request, once the version of this controller or of one below it differs from the cached
 * one.
 */
#include "platform/engine/animator/animator_compiled.h"

namespace qx::Engine {

AnimatorOverrideController::AnimatorOverrideController(const Ref<RuntimeAnimatorController>& controller)
    : ownVersion(NextVersion()) {
    runtimeAnimatorController(controller);
}

void AnimatorOverrideController::runtimeAnimatorController(const Ref<RuntimeAnimatorController>& value) {
    // Walks down the chain of bases before anything is assigned, so a refused value leaves the old
    // base in place. A loop would make `Version` and `Compiled` recurse without end. Null skips
    // the walk and clears the base.
    for (Ref<RuntimeAnimatorController> below = value; below;) {
        if (below == this)
            throw ArgumentException("An override controller cannot stand on itself.");
        const Ref<AnimatorOverrideController> next = TryCast<AnimatorOverrideController>(below);
        below = next ? next->base : nullptr;
    }
    base = value;
    ownVersion = NextVersion();
}

Ref<AnimationClip> AnimatorOverrideController::get_Item(const std::string& clipName) const {
    const auto found = std::ranges::find(replacements, clipName, &std::pair<std::string, Ref<AnimationClip>>::first);
    return found == replacements.end() ? nullptr : found->second;
}

void AnimatorOverrideController::set_Item(const std::string& clipName, const Ref<AnimationClip>& clip) {
    const auto found = std::ranges::find(replacements, clipName, &std::pair<std::string, Ref<AnimationClip>>::first);
    // A null clip removes the entry, so `replacements` never stores one.
    if (!clip) {
        if (found != replacements.end())
            replacements.erase(found);
    } else if (found != replacements.end()) {
        found->second = clip;
    } else {
        replacements.emplace_back(clipName, clip);
    }
    ownVersion = NextVersion();
}

Array<AnimationClipOverride> AnimatorOverrideController::overrides() const {
    std::vector<AnimationClipOverride> all;
    all.reserve(replacements.size());
    for (const auto& [clipName, clip] : replacements)
        all.push_back({clipName, clip});
    return Array<AnimationClipOverride>(all);
}

void AnimatorOverrideController::overrides(const Array<AnimationClipOverride>& value) {
    replacements.clear();
    // Entries apply in order, so the last of a repeated name wins: {"Walk", A} then {"Walk", null}
    // leaves no entry. A null array just clears.
    if (value != nullptr)
        for (const AnimationClipOverride& entry : value.Items())
            set_Item(entry.name, entry.clip);
    ownVersion = NextVersion();
}

uint64_t AnimatorOverrideController::Version() const {
    // Recurses through stacked overrides: own version 5 over a base at 9 gives 9.
    return std::max(ownVersion, base ? base->Version() : 0);
}

std::shared_ptr<const CompiledController> AnimatorOverrideController::Compiled() const {
    if (compiled && compiledFrom == Version())
        return compiled;
    // A fresh copy, since the base's result is shared and earlier callers may still hold ours.
    // Names are matched after the base's own replacements: if it turned "Walk" into a clip named
    // "Limp", the key here is "Limp".
    auto copy = std::make_shared<CompiledController>(base ? *base->Compiled() : CompiledController());
    for (CompiledLayer& layer : copy->layers)
        for (CompiledState& state : layer.states)
            for (CompiledMotion& motion : state.motions)
                if (const Ref<AnimationClip> replacement = get_Item(motion.clip->name()))
                    motion.clip = replacement;
    compiled = std::move(copy);
    compiledFrom = Version();
    return compiled;
}

}
