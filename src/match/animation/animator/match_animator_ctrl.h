#pragma once

#include "platform/engine/animator/animator_controller.h"
#include "resources/res_manager.h"

#include <unordered_map>
#include <unordered_set>

namespace qx {

class DeadBallTimeManager;
class GameHub;
class MatchAnimator;

/// The athletes' and dead-ball characters' animator controllers, each behind an override controller, and the clips
/// loaded into those on demand, for the whole process. The UI scripts start it before the match scene and end it
/// after. Main thread only.
class REFLECT WRAPPED MatchAnimatorCtrl final : public Object {
public:
    /// Which controller asset an animator uses.
    enum class MatchAnimatorCtrlType {
        None,
        Predict_and_run_d_ac,
        DeadBallTimePlayerAC,
        Null_predict_and_run_d_ac,
        Null_DeadBallTimePlayerAC
    };
    /// Which clip cache.
    enum class AnimatorType { predict_and_run_d_ac, DeadBallTimePlayerAC };

    /// The athletes take the match controller whose clips are all loaded on demand; set by the UI scripts.
    static inline bool IsPredictNullAcActiove = false;

    /// Made on first use, not started.
    static Ref<MatchAnimatorCtrl> GetInstance();
    /// Loads both controllers and the clip table and builds the override controllers; once.
    void Start();
    /// Only once started: destroys each controller and clip loaded here, then clears both caches and unloads their
    /// bundles.
    void End();
    /// Start has completed and End has not.
    PROPERTY bool IsDone() const { return isDone; }

    /// Gives the animator the override controller of its controller path, when there is one.
    void AddAnimator(const Ref<MatchAnimator>& ma);
    void RemoveAnimator(const Ref<MatchAnimator>& ma);
    /// Gives the hub the override controller of its controller path, unless that is None.
    void AddGameHub(const Ref<GameHub>& hub);
    /// Does nothing: the hub keeps its controller.
    void RemoveGameHub(const Ref<GameHub>& hub);
    /// Gives the dead-ball director the override controller of its controller path, unless that is None.
    void AddDeadBallTimeManager(const Ref<DeadBallTimeManager>& dbtm);
    /// Does nothing.
    void RemoveDeadBallTimeManager(const Ref<DeadBallTimeManager>& dbtm);

    /// Make a state's clip available before it is played, by name or by state hash. Nothing for a missing animator,
    /// an empty name or the idle state.
    void OnProLoadAnimationClip(const Ref<MatchAnimator>& ma, const std::string& actionName);
    void OnProLoadAnimationClip(const Ref<MatchAnimator>& ma, int stateNameHash);
    /// The clips of a dead-ball scene, before it starts.
    void OnProLoadAnimationClip(AnimatorType animatorType, const List<std::string>& names);

    /// Made once per type, then reused; none for a type without one.
    Ref<Engine::AnimatorOverrideController> GetAnimatorOverrideController(MatchAnimatorCtrlType type);
    /// Loads the controller asset of the type; none for None or when the asset is no controller.
    Ref<Engine::RuntimeAnimatorController> GetRuntimeAnimatorController(MatchAnimatorCtrlType type);
    /// One clip into memory, once per match: none for an empty name, before Start, for a name already requested or
    /// one whose bundle is unknown. A "_d" name stands for its origin.
    Ref<Engine::AnimationClip> LoadAnimationClip(AnimatorType type, const std::string& clipName);
    /// Sets the clip into the dead-ball override controller when a dead-ball state plays it.
    void AddDeadBallTimeAcOverrideItem(const Ref<Engine::AnimationClip>& clip);
    /// Marks the controller's bundles permanent, and maps each clip of its animation bundles, by the hash of its
    /// name, to its bundle; a name in two bundles goes to the later, and that is logged.
    void AddBundleToMap(const Ref<ResManager::AssetInfo>& assetInfo, AnimatorType type);
    /// Forgets the type's controller, requests and bundles, which are unloaded with what was loaded from them.
    void ClearCache(AnimatorType type);

private:
    /// What is kept for one kind of animator: its fields, by reference.
    struct Cache {
        Ref<ResManager::AssetInfo>& assetInfo;
        std::unordered_map<int, Ref<ResManager::AssetBundleInfo>>& bundles;
        std::unordered_map<int, std::string>& assetNames;
        Ref<Engine::AnimatorOverrideController>& acOverride;
        std::unordered_set<int>& requested;
    };
    Cache CacheOf(AnimatorType type);
    void SetInto(AnimatorType type, const Ref<Engine::AnimationClip>& clip);

    bool isDone = false;
    /// The preloaded full controllers of the athletes and of the cut-scene characters, whose dependency bundles hold
    /// the clips.
    Ref<ResManager::AssetInfo> _predict_assetInfo;
    Ref<ResManager::AssetInfo> _deadBallTime_assetInfo;
    /// By the hash of a clip's name: the bundle that holds it, and its asset's name there.
    std::unordered_map<int, Ref<ResManager::AssetBundleInfo>> _predict_map;
    std::unordered_map<int, Ref<ResManager::AssetBundleInfo>> _deadBallTime_map;
    HIDDEN std::unordered_map<int, std::string> predictAssetNames;
    HIDDEN std::unordered_map<int, std::string> deadBallTimeAssetNames;
    /// The override controllers that every athlete, and every cut-scene character, uses.
    Ref<Engine::AnimatorOverrideController> _predictAcOverride;
    Ref<Engine::AnimatorOverrideController> _deadBallTimeAcOverride;
    /// The hashes of the clip names already asked for.
    std::unordered_set<int> _currLoadPredictClip;
    std::unordered_set<int> _currLoadDeadBallTimeClip;
    std::unordered_map<int, std::string> _deadBallTimeHashToStateName;
    std::vector<Ref<Engine::EngineObject>> _assetMaps;
};

}
