/*
 * Loads scenes together with the asset records behind them, and provides the two interface
 * cameras. A load first obtains a record through PreloadResDistribute and keeps it in
 * RunningScene; replacing the scene swaps that list out and releases the old records, at the end
 * of the frame unless the caller is already there. The cameras are looked up by tag or created,
 * then remembered weakly.
 */
#include "platform/engine/assets/asset_import.h"
#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/layer_mask.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/runtime/threads/threads.h"
#include "resources/assets/res_tables.h"
#include "resources/ondemand/split_res_manager.h"
#include "script/binding/hosts/vantel_lua.h"

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

LoadSceneMode ModeOf(bool isAdditive) {
    return isAdditive ? LoadSceneMode::Additive : LoadSceneMode::Single;
}

Routine LoadSceneAtEndOfFrameWork(std::string name, bool additive) {
    co_yield New<WaitForEndOfFrame>();
    // The wait is over by now, so true makes the old records go at once instead of starting a
    // second wait.
    ResManager::LoadSceneImmediate(name, additive, true);
}

struct CameraKind {
    const char* tag;
    const char* name;
    const char* layer;
    float depth;
    bool hasListener;
};

Ref<Camera> FindOrMakeCamera(const CameraKind& kind) {
    // An object that already carries the tag is taken as it is; the settings below apply to a new
    // camera only.
    if (const Ref<SceneObject> tagged = SceneObject::FindWithTag(kind.tag))
        return tagged->GetComponent<Camera>();
    const Ref<SceneObject> object = New<SceneObject>(kind.name);
    object->tag(kind.tag);
    const Ref<Camera> camera = object->AddComponent<Camera>();
    if (kind.hasListener)
        object->AddComponent<AudioListener>();
    camera->depth = kind.depth;
    // Clearing depth alone leaves the picture of the cameras drawn before this one visible behind
    // it.
    camera->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = LayerMask::GetMask({kind.layer});
    camera->useOcclusionCulling = camera->allowHDR = camera->allowMSAA = false;
    // Registers the camera as kept too, so PackSceneObj does not hand it out with the scene's own
    // objects.
    ResManager::DontDestroyOnLoad(object, true);
    return camera;
}

Ref<Camera> Cached(Weak<Camera>& cache, const CameraKind& kind) {
    // The cache has no lock, so it may be used from the main thread alone.
    MainThread::Require("ResManager");
    // The reference is weak, so once the camera is gone the next call finds or makes another.
    if (!cache.Lock())
        cache = FindOrMakeCamera(kind);
    return cache.Lock();
}

}

void ResManager::LoadScene(const std::string& name, bool additive) {
    VantelLua::StartCoroutine(LoadSceneAtEndOfFrameWork(name, additive));
}

void ResManager::LoadSceneImmediate(const std::string& name, bool additive, bool isAtEndOfFrame) {
    if (SplitResManager::CheckSplitResExist(name, "LoadSceneImmediate"))
        LoadSceneDistribute(name, additive, isAtEndOfFrame);
}

Ref<ResManager::LoadResAsyncRequest> ResManager::LoadSceneAsync(const std::string& name, bool additive) {
    return SplitResManager::CheckSplitResExist(name, "LoadSceneAsync") ? LoadSceneDistributeAsync(name, additive)
                                                                       : nullptr;
}

bool ResManager::LoadSceneDistribute(const std::string& path, bool additive, bool isAtEndOfFrame) {
    const Ref<AssetInfo> record = PreloadResDistribute(path);
    if (!record)
        return false;
    SceneManager::LoadScene(StemOf(path), ModeOf(additive));
    // The old records must leave before the new one is inserted, or the new scene's own record
    // would be released with them. An additive load leaves the earlier records in place.
    if (!additive)
        UnloadCurrentScene(isAtEndOfFrame);
    ResTables::Get().RunningScene.Insert(0, record);
    return true;
}

Ref<ResManager::LoadResAsyncRequest> ResManager::LoadSceneDistributeAsync(const std::string& path, bool additive) {
    const Ref<AssetInfo> record = PreloadResDistribute(path);
    if (!record)
        return nullptr;
    const Ref<AsyncOperation> load = SceneManager::LoadSceneAsync(StemOf(path), ModeOf(additive));
    if (additive) {
        ResTables::Get().RunningScene.Insert(0, record);
        return New<LoadResAsyncRequest>(load, nullptr);
    }
    // The old scene stays up while the new one loads, so its records are held until this callback
    // runs. The capture keeps the new record alive until then.
    return New<LoadResAsyncRequest>(load, nullptr, [record](const Ref<EngineObject>& loaded) {
        UnloadCurrentScene();
        ResTables::Get().RunningScene.Insert(0, record);
        return loaded;
    });
}

void ResManager::UnloadCurrentScene(bool isAtEndOfFrame) {
    // The list is swapped out at once, so records added during the wait belong to the next scene
    // and are not released with these.
    const List<Ref<AssetInfo>> records = std::exchange(ResTables::Get().RunningScene, {});
    if (isAtEndOfFrame)
        UnloadSceneList(records);
    else
        VantelLua::StartCoroutine(UnloadSceneListWork(records));
}

void ResManager::UnloadSceneList(const List<Ref<AssetInfo>>& list) {
    for (const Ref<AssetInfo>& record : list)
        if (record)
            record->Release();
}

// Takes the list by value, since it has to last beyond the wait for the end of the frame.
Routine ResManager::UnloadSceneListWork(List<Ref<AssetInfo>> list) {
    co_yield New<WaitForEndOfFrame>();
    UnloadSceneList(list);
}

Ref<Camera> ResManager::GetUIMainCamera() {
    static Weak<Camera> _UIMainCameraInstance;
    return Cached(_UIMainCameraInstance, {"UIMainCamera", "UI Main Camera", "UI", 0, true});
}

Ref<Camera> ResManager::GetUIDialogCamera() {
    static Weak<Camera> _UIDialogCameraInstance;
    // Depth 1 draws dialogs over the main interface at depth 0. Only the main camera is given a
    // listener.
    return Cached(_UIDialogCameraInstance, {"UIDialogCamera", "UI Dialog Camera", "Dialog", 1, false});
}

Ref<AudioListener> ResManager::GetUIAudioListener() {
    // A tagged camera that was found rather than made may lack a listener, so one is added when
    // needed.
    return GetUIMainCamera()->sceneObject()->EnsureComponent<AudioListener>();
}

}
