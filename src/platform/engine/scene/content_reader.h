#pragma once

#include "platform/engine/scene/scene_object.h"

namespace qx::Engine {

QX_EXCEPTION(ContentException, FormatException, "Engine.ContentException", "The content is not valid.");

/// A JSON file of scene objects or data; docs/content.md gives the format.
struct ContentFile {
    /// Finds the asset that a member names by its path. `type` is the member's; empty when there is no such asset.
    using AssetResolver = std::function<Ref<EngineObject>(const std::string& path, const Type* type)>;

    /// What errors call the file.
    std::string path;
    std::string text;
    AssetResolver resolveAsset;
};

// These raise ContentException, which names the file and the place in it, and then leave nothing behind.

/// The roots of a scene file, as templates.
std::vector<Ref<SceneObject>> ReadSceneRoots(const ContentFile& file);
/// An object template, to be cloned.
Ref<SceneObject> ReadTemplate(const ContentFile& file);
/// An object of the class that the file's "type" names, with its other keys as members.
Ref<Object> ReadDataObject(const ContentFile& file);

}
