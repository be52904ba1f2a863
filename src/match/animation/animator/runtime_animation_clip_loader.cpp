/*
 * Loads the clip configuration once and answers lookups by state hash. The base-layer list is
 * copied into a map for the lookups, while the full list is handed out from the holder, which is
 * therefore kept. A name is first turned into its state hash, so both kinds of lookup end in the
 * same map.
 */
#include "match/animation/animator/runtime_animation_clip_loader.h"

#include "foundation/logging/log.h"
#include "match/host/singletons.h"
#include "platform/engine/animator/state_hash.h"
#include "resources/res_manager.h"

namespace qx {

Ref<RuntimeAnimationClipLoader> RuntimeAnimationClipLoader::GetInstance() {
    // Asked before Get, which creates the object: true means it already existed and its table must
    // not be loaded again.
    const bool made = ProcessSingleton<RuntimeAnimationClipLoader>::Exists();
    Ref<RuntimeAnimationClipLoader> loader = ProcessSingleton<RuntimeAnimationClipLoader>::Get();
    if (!made)
        loader->LoadClips();
    return loader;
}

void RuntimeAnimationClipLoader::LoadClips() {
    const auto loaded = TryCast<AnimationClipListHolder>(
        ResManager::LoadRes(std::string(ANIMATION_CLIP_LIST_HOLDER_PATH), TypeOf<AnimationClipListHolder>()));
    if (!loaded)
        Log::Error("No clip table at {}", ANIMATION_CLIP_LIST_HOLDER_PATH);
    // Runs for a null holder as well, which empties the lists left from an earlier load.
    LoadClips(loaded);
}

void RuntimeAnimationClipLoader::LoadClips(const Ref<AnimationClipListHolder>& from) {
    holder = from;
    baseLayerClips.clear();
    upperBodyLayerClips = List<std::string>();
    if (!holder)
        return;
    // With two records of one hash the first stays in the map; GetBaseLayerClips still returns
    // both.
    if (holder->baseLayerClips)
        for (const AnimationClipAttribute& clip : holder->baseLayerClips)
            baseLayerClips.try_emplace(clip.nameHash, clip);
    if (holder->upperBodyLayerClips)
        upperBodyLayerClips = holder->upperBodyLayerClips;
}

bool RuntimeAnimationClipLoader::GetBaseLayerClipAttribute(int nameHash, AnimationClipAttribute& attr) {
    const auto found = baseLayerClips.find(nameHash);
    if (found == baseLayerClips.end()) {
        // Resets the caller's record so that no values of an earlier clip survive a miss;
        // MatchAnimatorCtrl relies on the empty name.
        attr = {};
        Log::Error("No such clip as '{}' in base layer!", nameHash);
        return false;
    }
    attr = found->second;
    return true;
}

bool RuntimeAnimationClipLoader::GetBaseLayerClipAttribute(const std::string& clipName, AnimationClipAttribute& attr) {
    // "A01" is looked up as the hash of "Base Layer.A01", so the name must come without the
    // prefix.
    if (GetBaseLayerClipAttribute(Engine::StateHash("Base Layer." + clipName), attr))
        return true;
    Log::Error("No such clip as '{}' in base layer!", clipName);
    return false;
}

List<AnimationClipAttribute> RuntimeAnimationClipLoader::GetBaseLayerClips() {
    return holder && holder->baseLayerClips ? holder->baseLayerClips : List<AnimationClipAttribute>();
}

List<std::string> RuntimeAnimationClipLoader::GetUpperBodyLayerClips() {
    return upperBodyLayerClips;
}

}
