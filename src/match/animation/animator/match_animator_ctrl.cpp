/*
 * Builds one shared override controller per kind of animator and fills it with clips as states are
 * about to play. Start preloads the full controllers and indexes the clips in their dependency
 * bundles. Each later request turns a name or state hash into a clip name, finds its bundle in
 * that index, loads the clip and sets it into the override controller. Requests are remembered, so
 * a name is looked up once until the cache is cleared. End reverses this: it unloads the assets,
 * then the bundles, and empties the index.
 */
#include "match/animation/animator/match_animator_ctrl.h"

#include "match/cutscenes/director/dead_ball_time_manager.h"

#include "foundation/diagnostics/profiler_utl.h"
#include "foundation/logging/log.h"
#include "match/animation/animator/action_hash_map.h"
#include "match/animation/animator/match_animator.h"
#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/models/constants/constants.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/engine/assets/resources.h"
#include "platform/runtime/strings.h"
#include "resources/assets/asset_records.h"
#include "resources/res_manager.h"

namespace qx {

using CtrlType = MatchAnimatorCtrl::MatchAnimatorCtrlType;

namespace {

// The empty path for None or an unlisted value is what GetRuntimeAnimatorController tests before
// loading anything.
std::string ControllerAssetPath(CtrlType type) {
    switch (type) {
    case CtrlType::Predict_and_run_d_ac:
        return "Assets/QuarrixRes/Game/Models/Players/predict_and_run_d_ac.controller";
    case CtrlType::DeadBallTimePlayerAC:
        return "Assets/QuarrixRes/Game/Models/DeadBallTime/Player/DeadBallTimePlayerAC.controller";
    case CtrlType::Null_predict_and_run_d_ac:
        return "Assets/QuarrixRes/Game/Models/Players/null_predict_and_run_d_ac.controller";
    case CtrlType::Null_DeadBallTimePlayerAC:
        return "Assets/QuarrixRes/Game/Models/DeadBallTime/Player/null_DeadBallTimePlayerAC.controller";
    default:
        return {};
    }
}

}

Ref<MatchAnimatorCtrl> MatchAnimatorCtrl::GetInstance() {
    return ProcessSingleton<MatchAnimatorCtrl>::Get();
}

// Each preload must come before its AddBundleToMap call, which reads the bundles from the asset
// info. isDone is set last, and LoadAnimationClip refuses to work until then, so no request is
// recorded against a half-built index.
void MatchAnimatorCtrl::Start() {
    if (isDone)
        return;
    ProfilerUtl::BeginSample("MatchAnimatorCtrl Start ===>");
    _predict_assetInfo = ResManager::PreloadRes(ControllerAssetPath(CtrlType::Predict_and_run_d_ac));
    AddBundleToMap(_predict_assetInfo, AnimatorType::predict_and_run_d_ac);
    _deadBallTime_assetInfo = ResManager::PreloadRes(ControllerAssetPath(CtrlType::DeadBallTimePlayerAC));
    AddBundleToMap(_deadBallTime_assetInfo, AnimatorType::DeadBallTimePlayerAC);
    // Called for its effect: the first call loads the clip table now rather than when the first
    // state is played.
    RuntimeAnimationClipLoader::GetInstance();
    _currLoadPredictClip.clear();
    _currLoadDeadBallTimeClip.clear();
    GetAnimatorOverrideController(CtrlType::DeadBallTimePlayerAC);
    GetAnimatorOverrideController(CtrlType::Predict_and_run_d_ac);
    isDone = true;
    ProfilerUtl::EndSample("MatchAnimatorCtrl Start ===>");
}

// isDone drops first, so LoadAnimationClip returns nothing from here on. _assetMaps is emptied by
// the exchange, leaving the next Start with a fresh list.
void MatchAnimatorCtrl::End() {
    if (!isDone)
        return;
    isDone = false;
    // Each controller and clip is destroyed here, whoever still holds it: a later load makes a new one, so the next
    // match never plays what this one let go of.
    for (const Ref<Engine::EngineObject>& asset : std::exchange(_assetMaps, {}))
        Engine::Resources::UnloadAsset(asset);
    ClearCache(AnimatorType::DeadBallTimePlayerAC);
    ClearCache(AnimatorType::predict_and_run_d_ac);
}

// Only dependency bundles are searched for clips; the containing bundle is just marked permanent.
// The marks are taken back in ClearCache.
void MatchAnimatorCtrl::AddBundleToMap(const Ref<ResManager::AssetInfo>& assetInfo, AnimatorType type) {
    if (!assetInfo)
        return;
    const Cache cache = CacheOf(type);
    if (assetInfo->ContainingBundle)
        assetInfo->ContainingBundle->Permanent = true;
    if (!assetInfo->DepBundles)
        return;
    for (const Ref<ResManager::AssetBundleInfo>& dependency : assetInfo->DepBundles) {
        if (!dependency)
            continue;
        dependency->Permanent = true;
        // Dependencies without this part in their name are kept loaded too, but their assets are
        // not indexed as clips.
        if (!dependency->Bundle || dependency->Bundle->name().find("_animations_") == std::string::npos)
            continue;
        for (const std::string& asset : dependency->Bundle->GetAllAssetNames()) {
            const auto slash = asset.rfind('/');
            const auto dot = asset.rfind('.');
            // A dot before the last slash belongs to a folder name, and the length computed below
            // would be negative.
            if (slash == std::string::npos || dot == std::string::npos || dot < slash)
                continue;
            const int hash = Engine::StateHash(std::string_view(asset).substr(slash + 1, dot - slash - 1));
            // Both maps are overwritten for a repeated name, so a clip's bundle and asset name
            // stay a matching pair. The flag is false when an entry was replaced.
            const bool added = cache.bundles.insert_or_assign(hash, dependency).second;
            cache.assetNames.insert_or_assign(hash, asset);
            if (!added)
                Log::Error("MatchAnimatorCtrl AddBundleToMap 存在重复命名的动作 => {}\n"
                           "the clip's name is in two animation bundles; the later is kept",
                           asset);
        }
    }
}

// The members are references, so even a const Cache writes straight through to the fields of this
// object. A value other than DeadBallTimePlayerAC selects the athletes' fields.
MatchAnimatorCtrl::Cache MatchAnimatorCtrl::CacheOf(AnimatorType type) {
    if (type == AnimatorType::DeadBallTimePlayerAC)
        return {_deadBallTime_assetInfo, _deadBallTime_map, deadBallTimeAssetNames, _deadBallTimeAcOverride,
                _currLoadDeadBallTimeClip};
    return {_predict_assetInfo, _predict_map, predictAssetNames, _predictAcOverride, _currLoadPredictClip};
}

// Works on an unstarted cache as well: without asset info the bundle step is skipped and the rest
// is merely emptied.
void MatchAnimatorCtrl::ClearCache(AnimatorType type) {
    const Cache cache = CacheOf(type);
    // A copy of the reference, not an alias of the field, keeps the info alive while its bundles
    // are unloaded.
    if (const Ref<ResManager::AssetInfo> info = cache.assetInfo) {
        std::vector<Ref<ResManager::AssetBundleInfo>> bundles;
        if (info->ContainingBundle)
            bundles.push_back(info->ContainingBundle);
        if (info->DepBundles)
            for (const Ref<ResManager::AssetBundleInfo>& dependency : info->DepBundles)
                bundles.push_back(dependency);
        for (const Ref<ResManager::AssetBundleInfo>& bundle : bundles) {
            if (!bundle)
                continue;
            // Undoes the mark AddBundleToMap set, before the bundle is asked to unload.
            bundle->Permanent = false;
            bundle->Unload(true);
        }
    }
    cache.assetInfo = nullptr;
    cache.bundles.clear();
    cache.assetNames.clear();
    cache.acOverride = nullptr;
    cache.requested.clear();
    // This table is filled only while the dead-ball override controller is being built, so it goes
    // with it and is refilled when the next one is made.
    if (type == AnimatorType::DeadBallTimePlayerAC)
        _deadBallTimeHashToStateName.clear();
}

// Animators with the same path share one override controller, so a clip set for one of them is
// there for the others too. When no controller results, the animator keeps the one it has.
void MatchAnimatorCtrl::AddAnimator(const Ref<MatchAnimator>& ma) {
    if (!ma || ma->ControllerPath == CtrlType::None)
        return;
    const Ref<Engine::Animator> animator = ma->CurrAnimator();
    if (!animator)
        return;
    if (const Ref<Engine::AnimatorOverrideController> controller = GetAnimatorOverrideController(ma->ControllerPath))
        animator->runtimeAnimatorController(controller);
}

void MatchAnimatorCtrl::RemoveAnimator(const Ref<MatchAnimator>&) {}

void MatchAnimatorCtrl::AddGameHub(const Ref<GameHub>& hub) {
    if (!hub || hub->ControllerPath == CtrlType::None)
        return;
    if (const Ref<Engine::AnimatorOverrideController> controller = GetAnimatorOverrideController(hub->ControllerPath))
        hub->playerAnimatorController = controller;
}

void MatchAnimatorCtrl::RemoveGameHub(const Ref<GameHub>&) {}

void MatchAnimatorCtrl::AddDeadBallTimeManager(const Ref<DeadBallTimeManager>& dbtm) {
    if (!dbtm || dbtm->ControllerPath == CtrlType::None)
        return;
    if (const Ref<Engine::AnimatorOverrideController> controller = GetAnimatorOverrideController(dbtm->ControllerPath))
        dbtm->deadBallTimeAC = controller;
}

void MatchAnimatorCtrl::RemoveDeadBallTimeManager(const Ref<DeadBallTimeManager>&) {}

// A loaded controller is recorded in _assetMaps, which is how End finds it to destroy it. A failed
// load or cast records nothing.
Ref<Engine::RuntimeAnimatorController> MatchAnimatorCtrl::GetRuntimeAnimatorController(MatchAnimatorCtrlType type) {
    const std::string path = ControllerAssetPath(type);
    if (path.empty())
        return nullptr;
    const Ref<Engine::RuntimeAnimatorController> controller = TryCast<Engine::RuntimeAnimatorController>(
        ResManager::LoadRes(path, TypeOf<Engine::RuntimeAnimatorController>()));
    if (controller)
        _assetMaps.push_back(controller);
    return controller;
}

// The Null_ types name base assets only and give no override controller here. If the base fails to
// load, the field stays null and the next call tries again.
Ref<Engine::AnimatorOverrideController> MatchAnimatorCtrl::GetAnimatorOverrideController(MatchAnimatorCtrlType type) {
    if (type == CtrlType::Predict_and_run_d_ac) {
        if (!_predictAcOverride) {
            // The flag is read only when the override controller is made. It has to be set before
            // that, since a later change does not replace the base until ClearCache drops the
            // controller.
            const Ref<Engine::RuntimeAnimatorController> base = GetRuntimeAnimatorController(
                IsPredictNullAcActiove ? CtrlType::Null_predict_and_run_d_ac : CtrlType::Predict_and_run_d_ac);
            if (base)
                _predictAcOverride = New<Engine::AnimatorOverrideController>(base);
        }
        return _predictAcOverride;
    }
    if (type == CtrlType::DeadBallTimePlayerAC) {
        if (!_deadBallTimeAcOverride) {
            // The dead-ball side always builds on the null controller, whatever the flag says. The
            // full one is preloaded in Start for its dependency bundles.
            const Ref<Engine::RuntimeAnimatorController> base =
                GetRuntimeAnimatorController(CtrlType::Null_DeadBallTimePlayerAC);
            if (!base)
                return nullptr;
            _deadBallTimeAcOverride = New<Engine::AnimatorOverrideController>(base);
            for (const Ref<Engine::AnimationClip>& clip : base->animationClips()) {
                if (!clip)
                    continue;
                const std::string name = clip->name();
                // The state's hash and its copy's both lead to the origin clip name: "B02" and
                // "B02_d" each give "B02". These are hashes of short names, without a layer
                // prefix, unlike the keys of the clip table.
                _deadBallTimeHashToStateName.try_emplace(Engine::StateHash(name), name);
                _deadBallTimeHashToStateName.try_emplace(
                    Engine::StateHash(name + std::string(Constants::DuplicateStateSuffix)), name);
            }
        }
        return _deadBallTimeAcOverride;
    }
    return nullptr;
}

// Null is an ordinary answer, also for a clip that an earlier request already set. "A01_d" is cut
// to "A01", lowered to "a01" and prefixed to "player@a01", whose hash finds the bundle.
Ref<Engine::AnimationClip> MatchAnimatorCtrl::LoadAnimationClip(AnimatorType type, const std::string& clipName) {
    if (clipName.empty() || !isDone)
        return nullptr;
    const Cache cache = CacheOf(type);
    const int hash = Engine::StateHash(clipName);
    if (cache.requested.contains(hash))
        return nullptr;
    std::string origin = clipName;
    if (origin.ends_with(Constants::DuplicateStateSuffix)) {
        origin.resize(origin.size() - Constants::DuplicateStateSuffix.size());
        // Marks the origin too, since loading for the copy has already covered it.
        cache.requested.insert(Engine::StateHash(origin));
    }
    // Marked before the lookup, so a clip that cannot be found is not searched for again on every
    // play.
    cache.requested.insert(hash);
    std::string asset = Strings::ToLower(origin);
    if (asset.find("player@") == std::string::npos)
        asset = "player@" + asset;
    const auto bundle = cache.bundles.find(Engine::StateHash(asset));
    if (bundle == cache.bundles.end())
        return nullptr;
    // The index can hold a bundle info whose bundle is not loaded at this moment, hence the test
    // of both references.
    const Ref<Engine::AssetBundle> from = bundle->second ? bundle->second->Bundle : nullptr;
    const auto name = cache.assetNames.find(bundle->first);
    if (!from || name == cache.assetNames.end())
        return nullptr;
    const Ref<Engine::AnimationClip> clip =
        TryCast<Engine::AnimationClip>(from->LoadAsset(name->second, TypeOf<Engine::AnimationClip>()));
    if (clip)
        _assetMaps.push_back(clip);
    return clip;
}

// Takes the result of LoadAnimationClip as it comes, so the null of a repeated request ends here
// and leaves the earlier clip in place.
void MatchAnimatorCtrl::SetInto(AnimatorType type, const Ref<Engine::AnimationClip>& clip) {
    if (!clip)
        return;
    if (type == AnimatorType::DeadBallTimePlayerAC) {
        AddDeadBallTimeAcOverrideItem(clip);
        return;
    }
    // The override controller is indexed by the name of the clip it replaces, so the loaded clip
    // must carry the same name as the one in the base controller.
    if (_predictAcOverride)
        _predictAcOverride->set_Item(clip->name(), clip);
}

void MatchAnimatorCtrl::AddDeadBallTimeAcOverrideItem(const Ref<Engine::AnimationClip>& clip) {
    if (clip && _deadBallTimeAcOverride && _deadBallTimeHashToStateName.contains(Engine::StateHash(clip->name())))
        _deadBallTimeAcOverride->set_Item(clip->name(), clip);
}

void MatchAnimatorCtrl::OnProLoadAnimationClip(const Ref<MatchAnimator>& ma, const std::string& actionName) {
    if (!ma || actionName.empty())
        return;
    // With the full athlete controller there is nothing to load on demand, so the flag must be on.
    // Dead-ball animators always stand on the null controller and need no such test.
    if (ma->ControllerPath == CtrlType::Predict_and_run_d_ac && IsPredictNullAcActiove)
        SetInto(AnimatorType::predict_and_run_d_ac, LoadAnimationClip(AnimatorType::predict_and_run_d_ac, actionName));
    else if (ma->ControllerPath == CtrlType::DeadBallTimePlayerAC)
        SetInto(AnimatorType::DeadBallTimePlayerAC, LoadAnimationClip(AnimatorType::DeadBallTimePlayerAC, actionName));
}

void MatchAnimatorCtrl::OnProLoadAnimationClip(const Ref<MatchAnimator>& ma, int stateNameHash) {
    if (!ma || stateNameHash == ActionHashMap::IDLE_NAMEHASH)
        return;
    if (ma->ControllerPath == CtrlType::Predict_and_run_d_ac && IsPredictNullAcActiove) {
        AnimationClipAttribute attr;
        // The returned bool can be ignored: a miss leaves the record empty, and LoadAnimationClip
        // answers an empty name with null.
        RuntimeAnimationClipLoader::GetInstance()->GetBaseLayerClipAttribute(stateNameHash, attr);
        SetInto(AnimatorType::predict_and_run_d_ac, LoadAnimationClip(AnimatorType::predict_and_run_d_ac, attr.name));
    } else if (ma->ControllerPath == CtrlType::DeadBallTimePlayerAC) {
        // A hash outside the table is skipped without a log. The table is empty until the
        // dead-ball override controller has been built.
        const auto name = _deadBallTimeHashToStateName.find(stateNameHash);
        if (name != _deadBallTimeHashToStateName.end())
            SetInto(AnimatorType::DeadBallTimePlayerAC,
                    LoadAnimationClip(AnimatorType::DeadBallTimePlayerAC, name->second));
    }
}

// Needs Start to have completed. Before that each name yields null and is not marked as requested,
// so it can still be loaded later.
void MatchAnimatorCtrl::OnProLoadAnimationClip(AnimatorType animatorType, const List<std::string>& names) {
    if (!names || (animatorType == AnimatorType::predict_and_run_d_ac && !IsPredictNullAcActiove))
        return;
    for (const std::string& name : names)
        SetInto(animatorType, LoadAnimationClip(animatorType, name));
}

}
