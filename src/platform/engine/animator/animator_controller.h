#pragma once

#include "platform/engine/animator/animation_clip.h"

namespace qx::Engine {

enum class REFLECT AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct REFLECT WRAPPED AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    /// The hash by which scripts may name it instead.
    PROPERTY int nameHash() const;
};

enum class REFLECT AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

/// If and IfNot test a bool or trigger; the others compare a number with `threshold`.
struct REFLECT WRAPPED AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

/// Moves a layer from `from` (empty: from any state) to `to` once all conditions hold and, with an exit time, once
/// the state's normalised time has reached it. A trigger that a transition used is reset.
struct REFLECT WRAPPED AnimatorStateTransition {
    std::string from;
    std::string to;
    /// Seconds with a fixed duration, else a share of the source state's length.
    float duration = 0.1f;
    /// Normalised time in the target at which it starts.
    float offset = 0;
    bool hasExitTime = false;
    float exitTime = 0.9f;
    bool hasFixedDuration = true;
    /// From any state: whether it may also start the state that plays, afresh. A held bool condition then restarts
    /// that state whenever it is not blending, a bounded number of steps in a row where it takes no time.
    bool canTransitionToSelf = true;
    List<AnimatorCondition> conditions;
};

/// One clip of a blend tree, played where the tree's parameter nears `threshold`.
struct REFLECT WRAPPED ChildMotion {
    Ref<AnimationClip> motion;
    /// Without a motion: the name of a stand-in clip that an override controller replaces.
    std::string clipName;
    float threshold = 0;
    float timeScale = 1;
};

/// A state plays one clip, or blends the clips of `children` by the float parameter `blendParameter`. Without a
/// motion or children it plays a stand-in clip named `clipName`, which moves nothing until an override replaces it;
/// with no clip name either it plays nothing.
struct REFLECT WRAPPED AnimatorState {
    std::string name;
    Ref<AnimationClip> motion;
    std::string clipName;
    float speed = 1;
    /// A float parameter that multiplies the speed; empty for none.
    std::string speedParameter;
    std::string tag;
    std::string blendParameter;
    List<ChildMotion> children;
};

/// Override puts the layer's pose over those below, by its weight. Additive adds what its clips move away from their
/// first frame (for rotations the turn from it) times its weight onto the pose below.
enum class REFLECT AnimatorLayerBlendingMode { Override = 0, Additive = 1 };

struct REFLECT WRAPPED AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    /// The transforms that the layer drives, each with everything below it, by their paths below the animated root;
    /// empty for all.
    List<std::string> avatarMask;
    /// The layer calls OnAnimatorIK on the components beside the animator, and applies the look-at.
    bool iKPass = false;
    /// Empty: the first state.
    std::string defaultState;
    List<AnimatorState> states;
    List<AnimatorStateTransition> transitions;
};

struct CompiledController;

/// What animators play. Many animators may share one.
class REFLECT WRAPPED RuntimeAnimatorController : public EngineObject {
public:
    /// Every clip that its states play, stand-ins included, once each.
    PROPERTY Array<Ref<AnimationClip>> animationClips() const;
    /// The states, resolved, ready for animators. It is rebuilt after a change.
    HIDDEN virtual std::shared_ptr<const CompiledController> Compiled() const = 0;
    /// Changes when what Compiled gives does.
    HIDDEN virtual uint64_t Version() const = 0;

protected:
    /// Rises with every change of any controller.
    static uint64_t NextVersion();
};

/// Parameters and layers of states, as content gives them (".controller").
class REFLECT WRAPPED AnimatorController final : public RuntimeAnimatorController {
public:
    AnimatorController() : version(NextVersion()) {}

    PROPERTY SERIALIZED Array<AnimatorControllerParameter> parameters() const;
    void parameters(const Array<AnimatorControllerParameter>& value);
    PROPERTY SERIALIZED Array<AnimatorControllerLayer> layers() const;
    void layers(const Array<AnimatorControllerLayer>& value);

    HIDDEN std::shared_ptr<const CompiledController> Compiled() const override;
    HIDDEN uint64_t Version() const override { return version; }

private:
    std::vector<AnimatorControllerParameter> parameterList;
    std::vector<AnimatorControllerLayer> layerList;
    /// The clips that stand in for names without a clip, kept so that replacing them by name lasts.
    mutable std::vector<Ref<AnimationClip>> standIns;
    mutable std::shared_ptr<const CompiledController> compiled;
    mutable uint64_t compiledVersion = 0;
    uint64_t version;
};

/// One replacement of an override controller.
struct REFLECT WRAPPED AnimationClipOverride {
    /// The name of the clip that is replaced.
    std::string name;
    Ref<AnimationClip> clip;
};

/// Another controller's states, with some of its clips replaced by name. Content: ".overrideController".
class REFLECT WRAPPED AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() : ownVersion(NextVersion()) {}
    explicit AnimatorOverrideController(const Ref<RuntimeAnimatorController>& controller);

    PROPERTY SERIALIZED Ref<RuntimeAnimatorController> runtimeAnimatorController() const { return base; }
    /// Raises when that leads back to this one.
    void runtimeAnimatorController(const Ref<RuntimeAnimatorController>& value);
    /// The clip that stands for the named clip; none when it is not replaced. Setting none undoes the replacement.
    Ref<AnimationClip> get_Item(const std::string& clipName) const;
    void set_Item(const std::string& clipName, const Ref<AnimationClip>& clip);
    PROPERTY int overridesCount() const { return static_cast<int>(replacements.size()); }
    PROPERTY SERIALIZED Array<AnimationClipOverride> overrides() const;
    void overrides(const Array<AnimationClipOverride>& value);

    HIDDEN std::shared_ptr<const CompiledController> Compiled() const override;
    HIDDEN uint64_t Version() const override;

private:
    Ref<RuntimeAnimatorController> base;
    std::vector<std::pair<std::string, Ref<AnimationClip>>> replacements;
    mutable std::shared_ptr<const CompiledController> compiled;
    mutable uint64_t compiledFrom = 0;
    uint64_t ownVersion;
};

}
