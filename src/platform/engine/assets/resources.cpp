/*
 * Loads assets by name out of one shared bundle, which the first load opens and later loads reuse
 * until it is forgotten. Loading and forgetting demand the main thread, so the shared reference
 * goes without a lock.
 */
#include "platform/engine/assets/resources.h"

#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/scene/component.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

Ref<AssetBundle>& BuiltIn() {
    static Ref<AssetBundle> bundle;
    return bundle;
}

}

void Resources::Forget() {
    MainThread::Require("Resources");
    // The reference is emptied before the unloading starts, and a second call finds nothing to do.
    if (const Ref<AssetBundle> bundle = std::exchange(BuiltIn(), nullptr))
        bundle->Unload(false);
}

Ref<EngineObject> Resources::Load(std::string_view name, const Type* type) {
    MainThread::Require("Resources");
    Ref<AssetBundle>& builtIn = BuiltIn();
    if (!builtIn) {
        const std::string folder = Application::streamingAssetsPath();
        builtIn = AssetBundle::LoadFromFile(
            (Strings::Contains(folder, "://") ? Application::dataPath() + "!assets" : folder) + "/builtin.ab");
    }
    // The extra reference holds the bundle during the load, even if the shared one is emptied
    // meanwhile.
    return builtIn ? Ref(builtIn)->LoadAsset(name, type) : nullptr;
}

void Resources::UnloadAsset(const Ref<EngineObject>& asset) {
    if (!TryCast<SceneObject>(asset) && !TryCast<Component>(asset))
        EngineObject::DestroyImmediate(asset);
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() {
    return AssetBundleRequest::Start([] {
        AssetBundle::SweepUnused();
        return Array<Ref<EngineObject>>();
    });
}

}
