/*
 * Maps the hash of an animator state to the hash of its duplicate state, and blend tree states to
 * their parameter names. The maps are filled once from the clip and blend tree loaders when the
 * singleton is first fetched, and the lookups then work on hashes alone. A hash covers the layer
 * prefix plus the state name, so one name on two layers gives two entries.
 */
#include "match/animation/animator/action_hash_map.h"

#include "foundation/logging/log.h"
#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "match/animation/players/blend_tree_config.h"
#include "match/host/singletons.h"
#include "match/models/constants/constants.h"
#include "platform/engine/animator/state_hash.h"

namespace qx {

const int ActionHashMap::IDLE_NAMEHASH = Engine::StateHash(RuntimeAnimationClipLoader::BASE_LAYER_IDLE);

Ref<ActionHashMap> ActionHashMap::GetInstance() {
    // Asked before Get, which makes the instance; asked afterwards it would always be true and the
    // maps would stay empty.
    const bool made = ProcessSingleton<ActionHashMap>::Exists();
    Ref<ActionHashMap> map = ProcessSingleton<ActionHashMap>::Get();
    if (!made)
        map->InitMap();
    return map;
}

int ActionHashMap::Hash(const std::string& name) const {
    return Engine::StateHash(std::string(BASE_LAYER_PREFIX) + name);
}

int ActionHashMap::DupHash(const std::string& name) const {
    // The suffix comes after the name and is part of the hashed text, so a duplicate's hash cannot
    // be derived from the original's hash; hence the map.
    return Engine::StateHash(std::string(BASE_LAYER_PREFIX) + name + std::string(Constants::DuplicateStateSuffix));
}

int ActionHashMap::UpperBodyHash(const std::string& name) const {
    return Engine::StateHash(std::string(UPPERBODY_LAYER_PREFIX) + name);
}

int ActionHashMap::UpperBodyDupHash(const std::string& name) const {
    return Engine::StateHash(std::string(UPPERBODY_LAYER_PREFIX) + name + std::string(Constants::DuplicateStateSuffix));
}

int ActionHashMap::GetDuplicateStateNameHashByOriginStateNameHash(int nameHash) {
    const auto found = hashToDupHash.find(nameHash);
    if (found != hashToDupHash.end())
        return found->second;
    // An unknown hash is logged and answered with 0. The keys are original states, so passing the
    // hash of a duplicate normally ends here too.
    Log::Error("Name Hash [{}] doesn't exist!", nameHash);
    return 0;
}

bool ActionHashMap::IsBlendTree(int nameHash) {
    return blendTreeParameterNames.contains(nameHash);
}

std::optional<std::string> ActionHashMap::GetBlendTreeParameterName(int nameHash) {
    const auto found = blendTreeParameterNames.find(nameHash);
    if (found == blendTreeParameterNames.end())
        return std::nullopt;
    return found->second;
}

void ActionHashMap::AddUnique(int hash, int dupHash) {
    // try_emplace leaves an existing entry alone: the first pairing wins and the second is
    // reported.
    if (!hashToDupHash.try_emplace(hash, dupHash).second)
        Log::Error("ActionHashMap: the state hash {} is configured twice", hash);
}

void ActionHashMap::AddBlendTree(const std::string& stateName, const std::string& parameterName) {
    const int hash = Hash(stateName);
    // A clip of the same name gave the same copy already; only a second tree is a fault.
    if (blendTreeParameterNames.contains(hash)) {
        Log::Error("ActionHashMap: the blend tree {} is configured twice", stateName);
        return;
    }
    hashToDupHash.insert_or_assign(hash, DupHash(stateName));
    blendTreeParameterNames.emplace(hash, parameterName);
    // The duplicate is entered as well, so IsBlendTree and GetBlendTreeParameterName answer alike
    // for a tree and its copy.
    blendTreeParameterNames.emplace(DupHash(stateName), parameterName);
}

// Base layer clips are added without a report on repeats, whereas a repeated upper body state is
// logged. The upper body idle state is added by hand, so a clip list that also named it would be
// reported.
void ActionHashMap::InitMap() {
    const Ref<RuntimeAnimationClipLoader> clips = RuntimeAnimationClipLoader::GetInstance();
    for (const AnimationClipAttribute& clip : clips->GetBaseLayerClips())
        hashToDupHash.try_emplace(clip.nameHash, DupHash(clip.name));
    const std::string idle(RuntimeAnimationClipLoader::UPPER_BODY_LAYER_IDLE);
    AddUnique(UpperBodyHash(idle), UpperBodyDupHash(idle));
    for (const std::string& name : clips->GetUpperBodyLayerClips())
        AddUnique(UpperBodyHash(name), UpperBodyDupHash(name));
    // Trees come last, over the clips: a tree that shares its name with a clip keeps the same pair
    // and gains its parameter name.
    for (const BlendTree& tree : BaseLayerBlendTreeLoader::GetInstance()->GetAllBlendTrees())
        AddBlendTree(tree.stateName, tree.parameterName);
}

}
