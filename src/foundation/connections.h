#pragma once

#include "foundation/platform/plat_dependant.h"

namespace qx::Engine {
class SceneObject;
}

namespace qx::Foundation {

/// What this layer needs of those above it. The start-up connects them before any other thread runs.
struct Connections {
    /// The general form of PlatDependant::DownloadLargeFile.
    std::function<Ref<PlatDependant::TaskProgress>(const std::string& uri, const Ref<Stream>& destination,
                                                   bool isRangeEnabled, const PlatDependant::DownloadDone& onDone,
                                                   int pollMilliseconds)>
        download;
    /// The key of the body cipher; empty while there is none.
    std::function<std::string()> cipherKey;
    /// The text of a packaged asset; empty when it cannot be loaded.
    std::function<std::string(const std::string& assetPath)> loadTextAsset;
    /// Has the resource manager leave the object alone when it clears the scene.
    std::function<void(const Ref<Engine::SceneObject>&)> markPermanent;
    std::function<void(bool vestBag, const Array<std::string>& keys, const Array<std::string>& values)> setVestBag;
};

Connections& TheConnections();

/// The connection, for an operation that cannot do without it.
template <class Function>
const Function& Connected(Function Connections::* connection, const char* what) {
    const Function& function = TheConnections().*connection;
    if (!function)
        throw InvalidOperationException(std::string(what) + " is not available in this program.");
    return function;
}

}
