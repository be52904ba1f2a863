#pragma once

#include "platform/engine/scene/engine_object.h"

namespace qx {

/// One base-layer blend tree of the athletes' controller, as its configuration asset lists it.
struct REFLECT BlendTree {
    /// One clip of the tree and the value of the steering parameter at which it plays alone.
    struct REFLECT BlendTreeItem {
        std::string clip;
        float threshold = 0;
    };

    int id = 0;
    /// The base-layer state; its duplicate "<stateName>_d" is steered by "<parameterName>_d".
    std::string stateName;
    /// The animator's float parameter that steers the tree.
    std::string parameterName;
    Array<BlendTreeItem> clips;

    BlendTree() = default;
    BlendTree(int id, std::string stateName, std::string parameterName, Array<BlendTreeItem> clips)
        : id(id), stateName(std::move(stateName)), parameterName(std::move(parameterName)), clips(std::move(clips)) {}

    Array<BlendTreeItem> GetClips() const { return clips; }
};

/// The configuration asset of the base-layer blend trees.
class REFLECT BlendTreeListHolder final : public Engine::DataAsset {
public:
    List<BlendTree> bts;
};

/// Reads the blend trees once for the whole process. Main thread only.
class REFLECT BaseLayerBlendTreeLoader final : public Object {
public:
    static inline const std::string BASE_LAYER_BLEND_TREE_CONFIG_ASSET =
        "Assets/QuarrixRes/Game/Config/BaseLayerBlendTreeConfig.asset";

    /// Made on first use.
    static Ref<BaseLayerBlendTreeLoader> GetInstance();
    /// The singleton, or none before the first GetInstance; reading it makes none.
    PROPERTY static Ref<BaseLayerBlendTreeLoader> instance();

    /// Loads the asset and keeps its trees. An asset that is missing or of another kind logs an error and leaves
    /// an empty list, so that it is not read again.
    void LoadConfig();
    /// The trees, loaded on first use.
    List<BlendTree> GetAllBlendTrees();

    /// None until loaded.
    List<BlendTree> blendTrees = nullptr;
};

}
