/*
 * Keeps one shared list of layer names and turns a name into its signed distance from "Default".
 */
#include "platform/engine/render/sorting_layer.h"

#include "platform/runtime/threads/kept.h"

namespace qx::Engine {

namespace {

constexpr std::string_view DefaultName = "Default";

struct SortingLayers {
    std::vector<std::string> names{std::string(DefaultName)};
};

}

Array<std::string> SortingLayer::layers() {
    return Array<std::string>(Kept<SortingLayers>().names);
}

void SortingLayer::layers(const Array<std::string>& names) {
    std::vector<std::string>& kept = Kept<SortingLayers>().names = names.Items();
    // GetLayerValueFromName measures from this entry, so the list must hold it.
    if (!std::ranges::count(kept, DefaultName))
        kept.emplace(kept.begin(), DefaultName);
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const std::vector<std::string>& names = Kept<SortingLayers>().names;
    const auto found = std::ranges::find(names, name);
    // With "Back", "Default", "Front", the values are -1, 0 and 1.
    return found == names.end() ? 0 : static_cast<int>(found - std::ranges::find(names, DefaultName));
}

}
