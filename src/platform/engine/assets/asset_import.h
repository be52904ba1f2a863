#pragma once

#include "platform/engine/scene/content_reader.h"
#include "platform/runtime/json.h"

namespace qx::Engine {

/// One file of a bundle, on its way to becoming objects.
struct AssetSource {
    ContentFile file;
    /// What "<file>.meta" holds, if anything; docs/content.md lists its keys.
    Json::Map meta;
};

/// The objects that a file stands for, by its extension. The first is the main one: of a picture the texture, which
/// its sprites follow. A scene has none. Bad content raises.
std::vector<Ref<EngineObject>> ImportAsset(const AssetSource& source);

/// "a/Name.png" gives "Name" and ".png".
std::string StemOf(std::string_view path);
std::string ExtensionOf(std::string_view path);

inline constexpr std::string_view sceneExtension = ".vantel";

}
