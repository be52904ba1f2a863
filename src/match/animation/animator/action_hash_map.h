#pragma once

#include "platform/runtime/runtime.h"

#include <unordered_map>

namespace qx {

/// The athletes' animator state hashes: for every base-layer and upper-body state the hash of its "_d" copy, and for
/// every base-layer blend tree its parameter. Made on first use from the clip table, for the process. Main thread
/// only.
class REFLECT ActionHashMap final : public Object {
public:
    static constexpr std::string_view BASE_LAYER_PREFIX = "Base Layer.";
    static constexpr std::string_view UPPERBODY_LAYER_PREFIX = "UpperBody Layer.";
    /// The idle state "A01", by its short name, which the animator also finds states by.
    static const int IDLE_NAMEHASH;

    static Ref<ActionHashMap> GetInstance();

    /// The state hashes of a base-layer or upper-body state's name, and of its "_d" copy.
    int Hash(const std::string& name) const;
    int DupHash(const std::string& name) const;
    int UpperBodyHash(const std::string& name) const;
    int UpperBodyDupHash(const std::string& name) const;

    /// 0, with "Name Hash [<hash>] doesn't exist!" logged, for a state it does not know.
    int GetDuplicateStateNameHashByOriginStateNameHash(int nameHash);
    /// The state has a copy in the table.
    bool IsKnownState(int nameHash) const { return hashToDupHash.contains(nameHash); }
    bool IsBlendTree(int nameHash);
    /// None for a state that is no blend tree.
    std::optional<std::string> GetBlendTreeParameterName(int nameHash);
    /// A base-layer blend tree and its parameter, under the state's hash and its copy's. The blend-tree table's
    /// loader adds each tree; a tree already known is logged and kept as it was.
    void AddBlendTree(const std::string& stateName, const std::string& parameterName);

    /// Fills the table from the clip table: base-layer clips, then the upper-body idle state and clips.
    void InitMap();

private:
    /// A key already there is an error of the configuration: it is logged, and the first entry stays.
    void AddUnique(int hash, int dupHash);

    std::unordered_map<int, int> hashToDupHash;
    std::unordered_map<int, std::string> blendTreeParameterNames;
};

}
