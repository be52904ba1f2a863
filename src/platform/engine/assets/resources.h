#pragma once

#include "platform/engine/scene/engine_object.h"
#include "platform/engine/scene/waits.h"

namespace qx::Engine {

/// The built-in resources: the bundle "builtin.ab" of the package, which is there from the start and never updated.
class REFLECT WRAPPED Resources {
public:
    /// By its path without the extension; none when there is no such resource of that type.
    static Ref<EngineObject> Load(std::string_view name, const Type* type = nullptr);
    /// Destroys an asset; loading it again makes a new one. Scene objects and components are left alone.
    static void UnloadAsset(const Ref<EngineObject>& asset);
    /// In the next frame, frees the loaded assets that nothing uses.
    static Ref<AsyncOperation> UnloadUnusedAssets();
    /// Unloads the built-in bundle, which the next load opens again: for a package that was replaced under a running
    /// program.
    HIDDEN static void Forget();

    template <class T>
    static Ref<T> Load(std::string_view name) {
        return Cast<T>(Load(name, TypeOf<T>()));
    }
};

}
