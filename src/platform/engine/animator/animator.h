#pragma once

#include "platform/engine/animator/animator_controller.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

struct CompiledController;
struct CompiledState;

/// A layer's state as an animator last evaluated it. Default-made, it names no state.
struct REFLECT WRAPPED AnimatorStateInfo {
    /// The hash of "<layer name>.<state name>".
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    /// Rounds of the state played so far; runs on past 1, also when the state does not loop.
    float normalizedTime = 0;
    /// Of the clip it plays, in seconds (a blend tree's by the weights of its clips).
    float length = 0;
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    /// By full path or short name.
    bool IsName(const std::string& name) const;
    bool IsTag(const std::string& tag) const;
    PROPERTY int nameHash() const { return fullPathHash; }
};

struct REFLECT WRAPPED AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 0;
};

struct REFLECT WRAPPED AnimatorTransitionInfo {
    /// How far the transition has gone, from 0 to 1.
    float normalizedTime = 0;
    /// In seconds.
    float duration = 0;
    PROPERTY bool anyState() const { return fromAnyState; }

    bool fromAnyState = false;
};

enum class REFLECT AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
enum class REFLECT AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class REFLECT AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

/// For components beside an animator whose layers have an IK pass: called while the pose is made, so that they can
/// set the look-at and the goals for it.
class REFLECT IAnimatorIKHandler {
public:
    virtual ~IAnimatorIKHandler() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

/// Plays the states of a controller on the transforms below its scene object, in layers, and sends the clips'
/// events. Time runs on the frame's scaled time times `speed` (real time in the unscaled mode), with or without
/// anything drawn; the transforms are posed each frame, or, when culled, only in drawn frames that show them. A request
/// (Play, CrossFade, a parameter) shows at the next evaluation, which is the frame's animator step or Update.
/// Without a controller, `clips` make one layer, "Base Layer", with a state for each clip under its name; the first
/// plays unless another is asked for. Disabling the animator pauses it; hiding its scene object takes it back to its
/// default states.
class REFLECT WRAPPED Animator final : public Behaviour {
public:
    Animator();
    ~Animator() override;

    /// Setting it rebinds. An override controller may be shared by many animators.
    PROPERTY SERIALIZED Ref<RuntimeAnimatorController> runtimeAnimatorController() const { return controller; }
    void runtimeAnimatorController(const Ref<RuntimeAnimatorController>& value);
    /// Used only without a controller.
    List<Ref<AnimationClip>> clips;
    /// Not below 0; a value that is not a number counts as 0.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Culling takes effect only while frames are drawn, from what the last drawn frame showed: with nothing drawn,
    /// all play, and a culled one poses when a transform that its pose moves is used. `CullUpdateTransforms`: while no
    /// camera sees its renderers, time and events go on but no transform is posed. `CullCompletely`: time stops too.
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    /// Moves the scene object by the travel of the clips that carry one, instead of leaving that to the caller.
    bool applyRootMotion = false;
    /// The name of the bone that the look-at turns, found anywhere below.
    std::string headBoneName = "Bip001 Head";

    static int StringToHash(const std::string& name);

    PROPERTY int layerCount() const;
    /// Empty for a layer that does not exist.
    std::string GetLayerName(int layerIndex) const;
    /// -1 for none.
    int GetLayerIndex(const std::string& layerName) const;
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);

    PROPERTY Array<AnimatorControllerParameter> parameters() const;
    PROPERTY int parameterCount() const;
    /// A parameter that does not exist, or is of another kind, logs a warning: reads give 0 or false.
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    /// Goes to the state (short name, full path "<layer>.<state>", or the hash of either) on that layer (-1: the
    /// layer that has it), at that normalised time; without one, a state that already plays goes on and another
    /// starts at 0. An unknown state logs an error; an empty name or hash 0 does nothing.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = -Mathf::Infinity);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = -Mathf::Infinity);
    /// The same with the time in seconds.
    void PlayInFixedTime(const std::string& stateName, int layer = -1, float fixedTime = -Mathf::Infinity);
    void PlayInFixedTime(int stateNameHash, int layer = -1, float fixedTime = -Mathf::Infinity);
    /// Blends from what plays into the state over a share of its length; `normalizedTimeOffset` is where the state
    /// starts, and `normalizedTransitionTime` how far the blend has gone already.
    void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = -Mathf::Infinity, float normalizedTransitionTime = 0);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = -Mathf::Infinity, float normalizedTransitionTime = 0);
    /// The same over seconds, starting `fixedTimeOffset` seconds into the state.
    void CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0, float normalizedTransitionTime = 0);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0, float normalizedTransitionTime = 0);
    bool HasState(int layerIndex, int stateID) const;

    /// Names no state on an animator without layers, which plays nothing; a layer past those that it has raises.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    /// Names no state unless the layer is in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex) const;
    Array<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    Array<AnimatorClipInfo> GetNextAnimatorClipInfo(int layerIndex) const;
    /// The clip that layer 0 plays, or none.
    PROPERTY Ref<AnimationClip> currentClip() const;
    /// Of layer 0's state.
    PROPERTY float normalizedTime() const;

    /// Evaluates now, `deltaTime` seconds on (0 shows the requests at once, and poses). The frame's own update of a
    /// behaviour is private and unrelated.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    void Update(float deltaTime);
#pragma clang diagnostic pop
    /// Finds the transforms again and goes back to the default states and parameter values.
    void Rebind();
    /// Where root motion moved the scene object in the last evaluation.
    PROPERTY Vector3 deltaPosition() const { return lastTravel; }

    /// The look-at, applied after OnAnimatorIK in each pose; with weight 0, or with the body, head and eyes weights
    /// all 0, the pose is left as it is. The turn towards the position is `weight` times the angle, at most
    /// (1 - `clampWeight`) times 180 degrees. The spine chain (the bones above the head's that are named for the spine
    /// or the neck) takes `bodyWeight` of it, shared evenly, and the head `headWeight` of the rest; the eye bones
    /// below the head (named for an eye), where the model has them, turn on towards the position by `eyesWeight`.
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(Vector3 lookAtPosition);
    /// The hand and foot goals are kept for whoever reads them.
    void SetIKPosition(AvatarIKGoal goal, Vector3 goalPosition);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float value);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, Quaternion goalRotation);
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float value);
    float GetIKRotationWeight(AvatarIKGoal goal) const;

    /// The drawing calls it first. `isSeen` tells whether a camera sees one of an animator's renderers; animators
    /// without renderers count as seen. The animators that have not been posed since they last moved are posed, the
    /// culled ones only when seen. A frame's own drawing (`isWholeFrame`) also decides which culled animators the
    /// next frames take for unseen; a picture drawn by hand only poses.
    HIDDEN static void PoseBeforeDrawing(const std::function<bool(const Animator&)>& isSeen, bool isWholeFrame);

    struct Playback;

private:
    void OnEnable() override;
    void OnDisable() override;
    static void AdvanceAll();
    /// Moves time on; poses when `pose` is set.
    void Evaluate(float seconds, bool pose);
    void Pose();
    /// Writes the pose that the last step left for later, if it did.
    void WritePendingPose();
    /// Leaves the pose of the step just taken until a transform below is next used, when nothing else depends on it
    /// being written now; poses at once otherwise.
    void PoseWhenUsed();
    /// Whether the next pose depends only on the states, the parameters and the bindings' rest: no IK handler, no
    /// look-at, no clip event and no state that holds the transforms as the last pose left them.
    bool CanPoseLater();
    /// Marks or clears the transforms below that the pending pose would write; false when another animator lies
    /// above or below, whose transforms would then depend on this one's.
    bool MarkPoseDue(bool isDue);
    static void WritePoseAbove(const Transform& used);
    /// Adds an additive layer's share onto the pose of the layers below it.
    void AddLayer(Playback& p, size_t layer) const;
    /// Finds the look-at's bones and has the poses set them afresh each time.
    void FindHead(Playback& p, Transform& root) const;
    static void LookAt(Playback& p);
    /// Builds the playback for the controller when it changed; false when there is nothing to play.
    bool Prepare();
    /// Prepare for a step, which writes a pending pose only when the playback changes under it.
    bool Refresh();
    void Request(int hash, int layer, float time, bool isFixed, float duration, bool isFixedDuration,
                 float transitionTime, std::string_view shownName);

    Ref<RuntimeAnimatorController> controller;
    std::unique_ptr<Playback> playback;
    /// The playback before a change of controller, until the next one is built.
    std::unique_ptr<Playback> previous;
    Vector3 lastTravel;
    bool isPosed = false;
    /// The last step was not posed, and the transforms below are marked to pose when first used.
    bool isPosePending = false;
    /// By the last drawn frame.
    bool isSeen = true;
};

}
