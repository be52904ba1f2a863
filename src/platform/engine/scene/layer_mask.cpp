/*
 * Translates between layer names and numbers through one table, in which a name's position is its
 * layer number, and packs such numbers into masks.
 */
#include "platform/engine/scene/layer_mask.h"

namespace qx::Engine {

namespace {

constexpr std::array<std::string_view, 32> layerNames{
    "Default", "TransparentFX",      "Ignore Raycast",      "",       "Water",  "UI",   "", "",
    "Dialog",  "SceneCacheObjLayer", "DialogCacheObjLayer", "Shadow", "Player", "Ball",
};

}

int LayerMask::NameToLayer(std::string_view name) {
    const auto found = std::ranges::find(layerNames, name);
    // An empty name would otherwise match the first unnamed slot, layer 3.
    return name.empty() || found == layerNames.end() ? -1 : static_cast<int>(found - layerNames.begin());
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < std::ssize(layerNames) ? std::string(layerNames[layer]) : "";
}

int LayerMask::GetMask(const Array<std::string>& names) {
    int mask = 0;
    // "Default" is layer 0 and "UI" is layer 5, so the two together give 1 | 32 = 33.
    for (const std::string& name : names)
        if (const int layer = NameToLayer(name); layer >= 0)
            mask |= 1 << layer;
    return mask;
}

}
