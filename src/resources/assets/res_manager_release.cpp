/*
 * Releases assets, bundles and scene objects in several strengths, from a sweep of unused bundles
 * up to DestroyAllHard, which spares neither permanent bundles nor kept objects. The stronger
 * methods release the loaded resources first and then destroy objects, using the lists in
 * ResTables of what is kept across scenes. Those lists are emptied as they are used.
 */
#include "app/components/lua_behaviour.h"
#include "app/events/lua_event.h"
#include "foundation/crash_reports/noxel_agent.h"
#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"
#include "platform/engine/assets/resources.h"
#include "platform/runtime/threads/threads.h"
#include "resources/assets/res_tables.h"
#include "resources/connections.h"

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

// Bundles leave the table whether or not their objects go with them, so the next load of the same
// name opens the file again.
void UnloadBundles(bool permanentToo, bool withObjects) {
    const ResManager::BundleSet bundles = ResTables::Get().LoadedAssetBundles;
    for (const auto& [name, record] : bundles) {
        if (permanentToo || !record->Permanent) {
            record->Unload(withObjects);
            bundles.Remove(name);
        }
    }
}

/// A kept transform stands for its scene object, as it cannot be destroyed alone.
void DestroyEach(const List<Ref<EngineObject>>& objects) {
    for (const Ref<EngineObject>& object : objects)
        GameUtil::Destroy(object);
}

}

void ResManager::UnloadAllRes(bool unloadPermanentBundle) {
    const auto assets = ResTables::Get().LoadedAssets;
    for (const auto& [path, record] : assets) {
        // A record without a descriptor has nothing to mark it permanent, so it goes as well.
        if (unloadPermanentBundle || !record->Desc || !record->Desc->Permanent) {
            record->Destroy();
            assets.Remove(path);
        }
    }
    UnloadBundles(unloadPermanentBundle, true);
    Resources::UnloadUnusedAssets();
}

void ResManager::UnloadAllBundleSoft() {
    // Passes over permanent bundles and asks the others to leave their loaded objects in place.
    UnloadBundles(false, false);
}

void ResManager::UnloadUnusedRes() {
    // No asset record ever counts as dead, so only bundles can go.
    UnloadUnusedBundle();
}

Routine ResManager::UnloadUnusedResAsync() {
    // The engine's own sweep has to finish before unused bundles are closed.
    co_yield Resources::UnloadUnusedAssets();
    UnloadUnusedRes();
}

void ResManager::DestroyAll() {
    UnloadAllRes();
    // PackSceneObj leaves out roots that hold a kept object; those go only if they were registered
    // through CanDestroyAll, in the next step.
    DestroySceneObjectList(PackSceneObj());
    DestroyEach(std::exchange(ResTables::Get().CanDestroyAllObjs, {}));
    if (const auto& removeUnusedAudioKeys = ResourceLayer::TheConnections().removeUnusedAudioKeys) {
        removeUnusedAudioKeys();
        // The players that were just destroyed live until the end of the frame.
        MainThread::Post(removeUnusedAudioKeys);
    }
}

void ResManager::DestroyAllHard() {
    UnloadAllRes(true);
    // Scripts are ended while their scene objects still stand, because the steps below destroy
    // those.
    for (const Ref<EngineObject>& object : EngineObject::FindObjectsOfTypeAll(TypeOf<LuaBehaviour>()))
        if (const Ref<LuaBehaviour> bound = Cast<LuaBehaviour>(object); bound && bound->lua())
            bound->EndScript();
    DestroyEach(std::exchange(ResTables::Get().DontDestroyOnLoadObjs, {}));
    DestroySceneObjectList(FindAllSceneObject());
}

void ResManager::OnLowMemory() {
    // The event goes out before the sweep, so that whatever its handlers let go of can be
    // collected at once.
    VesperExt::LuaEvent::TrigClrEvent("LowMemory");
    Resources::UnloadUnusedAssets();
    constexpr const char* warning = "Warning: the system is low on memory.";
    NoxelAgent::PrintLog(LogSeverity::LogError, warning);
    Log::Error(warning);
}

}
