/*
 * Converts asset paths by swapping one folder prefix for the other and keeping the rest of the
 * path.
 */
#include "ui/toolkit/images/ui_atlas_utility.h"

namespace qx {

namespace {

constexpr std::string_view assets = "Assets/";
constexpr std::string_view uiTextures = "Assets/UITextures/";

}

std::string UIAtlasUtility::GetAssetPathWithoutUITextures(const std::string& path) {
    return path.starts_with(uiTextures) ? std::string(assets).append(path, uiTextures.size()) : path;
}

std::string UIAtlasUtility::GetAssetPathWithUITextures(const std::string& path) {
    // Keeps the offset below within the path. Exactly seven characters pass and give the bare
    // folder.
    if (path.size() < assets.size())
        throw ArgumentException("The path is too short to be an asset's.");
    return path.starts_with(uiTextures) ? path : std::string(uiTextures).append(path, assets.size());
}

}
