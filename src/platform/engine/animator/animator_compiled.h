#pragma once

#include "platform/engine/animator/animator_controller.h"

#include <unordered_map>

namespace qx::Engine {

/// A controller's states with names hashed, clips resolved (overrides applied) and parameters numbered.
struct CompiledMotion {
    Ref<AnimationClip> clip;
    float threshold = 0;
    float timeScale = 1;
};

struct CompiledState {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float speed = 1;
    /// Parameter numbers, or -1.
    int speedParameter = -1;
    int blendParameter = -1;
    /// One for a clip; several, by rising threshold, for a blend tree; none when it plays nothing.
    std::vector<CompiledMotion> motions;

    bool IsBlendTree() const { return blendParameter >= 0; }
};

struct CompiledCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct CompiledTransition {
    /// State numbers; -1 for any state.
    int from = -1;
    int to = 0;
    float duration = 0;
    float offset = 0;
    bool hasExitTime = false;
    float exitTime = 0;
    bool hasFixedDuration = true;
    bool canTransitionToSelf = true;
    std::vector<CompiledCondition> conditions;
};

struct CompiledLayer {
    std::string name;
    float defaultWeight = 1;
    AnimatorLayerBlendingMode blending = AnimatorLayerBlendingMode::Override;
    std::vector<std::string> mask;
    bool iKPass = false;
    int defaultState = -1;
    std::vector<CompiledState> states;
    std::vector<CompiledTransition> transitions;
    /// By full path hash and by short name hash.
    std::unordered_map<int, int> byHash;

    int Find(int hash) const {
        const auto found = byHash.find(hash);
        return found == byHash.end() ? -1 : found->second;
    }
};

struct CompiledController {
    std::vector<AnimatorControllerParameter> parameters;
    std::unordered_map<int, int> parameterByHash;
    std::vector<CompiledLayer> layers;

    int FindParameter(int hash) const {
        const auto found = parameterByHash.find(hash);
        return found == parameterByHash.end() ? -1 : found->second;
    }
};

/// Builds the states of `layers`; `clipFor` gives the stand-in clip for a name without a clip, or none for no name.
std::shared_ptr<const CompiledController>
CompileController(std::string_view controllerName, const std::vector<AnimatorControllerParameter>& parameters,
                  const std::vector<AnimatorControllerLayer>& layers,
                  const std::function<Ref<AnimationClip>(const std::string&)>& clipFor);

}
