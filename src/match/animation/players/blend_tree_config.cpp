/*
 * Loads the base-layer blend trees from their asset on the first request and hands out the kept
 * list from then on.
 */
#include "match/animation/players/blend_tree_config.h"

#include "foundation/logging/log.h"
#include "match/host/singletons.h"
#include "resources/res_manager.h"

namespace qx {

Ref<BaseLayerBlendTreeLoader> BaseLayerBlendTreeLoader::instance() {
    return ProcessSingleton<BaseLayerBlendTreeLoader>::Exists() ? GetInstance() : nullptr;
}

Ref<BaseLayerBlendTreeLoader> BaseLayerBlendTreeLoader::GetInstance() {
    return ProcessSingleton<BaseLayerBlendTreeLoader>::Get();
}

void BaseLayerBlendTreeLoader::LoadConfig() {
    const Ref<BlendTreeListHolder> holder =
        ResManager::LoadRes<BlendTreeListHolder>(BASE_LAYER_BLEND_TREE_CONFIG_ASSET);
    // An asset that loads but holds no list is treated like a missing one.
    if (holder && holder->bts) {
        blendTrees = holder->bts;
        return;
    }
    Log::Error("The base-layer blend trees cannot be read from {}", BASE_LAYER_BLEND_TREE_CONFIG_ASSET);
    blendTrees = List<BlendTree>();
}

List<BlendTree> BaseLayerBlendTreeLoader::GetAllBlendTrees() {
    // Tests for no list, not for an empty one, so a failed load also counts as done.
    if (!blendTrees)
        LoadConfig();
    return blendTrees;
}

}
