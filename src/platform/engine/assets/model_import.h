#pragma once

#include "platform/engine/assets/asset_import.h"

namespace qx::Engine {

/// A glTF 2.0 model (".glb", or ".gltf" with its buffers and pictures inside): an object template named after the
/// file whose children are the model's root nodes, then its meshes, materials, textures and animation clips. The
/// format's right-handed space is mirrored along x into ours. Bad content raises ContentException.
std::vector<Ref<EngineObject>> ImportModel(const AssetSource& source);

}
