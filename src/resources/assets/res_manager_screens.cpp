/*
 * Tracks which objects outlive a scene change, sorts the rest into scene and dialog objects, and
 * parks screens for later use. DontDestroyOnLoad fills the list of kept objects, PackSceneObj
 * subtracts the roots of that list from the scene roots, and SetCacheActive adds or removes a
 * screen as it is parked or shown. A screen is parked either by deactivating it or by moving it to
 * a cache layer, and HasOnUICache recognises the second kind.
 */
#include "foundation/diagnostics/profiler_utl.h"
#include "foundation/helpers/scene_helpers.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/surface/canvas_group.h"
#include "platform/engine/scene/layer_mask.h"
#include "platform/engine/scene/scene_manager.h"
#include "resources/assets/res_tables.h"
#include "resources/components/screen_cache.h"
#include "resources/media/video_player_manager.h"

// Objects that are kept across scenes, and screens that are parked in place of being destroyed.
namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

using Objects = List<Ref<SceneObject>>;

/// Of a scene object or a component; none for anything else, and for what is destroyed.
Ref<Transform> TransformOf(const Ref<EngineObject>& object) {
    const Ref<Component> component = TryCast<Component>(object);
    const Ref<SceneObject> owner = component ? component->sceneObject() : TryCast<SceneObject>(object);
    return owner ? owner->transform() : nullptr;
}

void AddOnce(const List<Ref<EngineObject>>& set, const Ref<EngineObject>& object) {
    if (!set.Contains(object))
        set.Add(object);
}

/// Whether showing and hiding will do, because no video would lose its place by it.
bool HasNoVideoToKeep(const SceneObject& screen) {
    const Ref<VideoPlayerManager> video = screen.GetComponentInChildren<VideoPlayerManager>(true);
    return !video || video->CheckPlayVideo();
}

// Only objects on one of the source layers move, so a child on some other layer keeps it through
// parking and showing. When parking, "UI" becomes the scene cache layer and "Dialog" the dialog
// cache layer; showing reverses both.
void SwapLayers(const SceneObject& screen, bool parks) {
    const std::pair<int, int> layers[] = {{LayerMask::NameToLayer("UI"), ResManager::SceneCacheObjLayer()},
                                          {LayerMask::NameToLayer("Dialog"), ResManager::DialogCacheObjLayer()}};
    for (const Ref<Transform>& transform : screen.GetComponentsInChildren<Transform>(true))
        for (const auto& [shown, parked] : layers)
            if (transform->sceneObject()->layer() == (parks ? shown : parked))
                transform->sceneObject()->layer(parks ? parked : shown);
}

}

// With isDontDestroy false the object is only entered in the list: PackSceneObj then passes over
// it, but the engine is not told to keep it.
void ResManager::DontDestroyOnLoad(const Ref<EngineObject>& obj, bool isDontDestroy) {
    if (isDontDestroy)
        EngineObject::DontDestroyOnLoad(obj);
    if (obj)
        AddOnce(ResTables::Get().DontDestroyOnLoadObjs, obj);
}

// Accepts an object only if it is, or lies under, one that is already kept, so DontDestroyOnLoad
// has to come first. For anything else the call has no effect.
void ResManager::CanDestroyAll(const Ref<EngineObject>& obj) {
    const ResTables& tables = ResTables::Get();
    const Ref<Transform> transform = TransformOf(obj);
    const auto holdsIt = [&](const Ref<EngineObject>& kept) { return transform->IsChildOf(TransformOf(kept)); };
    if (transform && std::ranges::any_of(tables.DontDestroyOnLoadObjs.Items(), holdsIt))
        AddOnce(tables.CanDestroyAllObjs, obj);
}

void ResManager::DontDestroyOnLoadCanDestroyAll(const Ref<EngineObject>& obj) {
    DontDestroyOnLoad(obj, true);
    CanDestroyAll(obj);
}

Objects ResManager::FindAllSceneObject() {
    const Objects roots;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        std::ranges::copy(SceneManager::GetSceneAt(i)->Roots(), std::back_inserter(roots.Items()));
    return roots;
}

// Reduces each kept object to the root of its hierarchy, so two kept children of one root give a
// single entry. Objects without a transform are listed as they are.
List<Ref<EngineObject>> ResManager::GetRootDontDestroyOnLoadObjs() {
    const List<Ref<EngineObject>> kept = ResTables::Get().DontDestroyOnLoadObjs;
    // Also tidies the table itself, as the handle shares its list: entries that have become null
    // are dropped for good.
    std::erase(kept.Items(), nullptr);
    const List<Ref<EngineObject>> roots;
    for (const Ref<EngineObject>& object : kept) {
        const Ref<Transform> transform = TransformOf(object);
        AddOnce(roots, transform ? Ref<EngineObject>(transform->root()->sceneObject()) : object);
    }
    return roots;
}

// A root stays out of the result even when just one of its descendants is kept, because taking the
// root would take that one along.
Objects ResManager::PackSceneObj() {
    const List<Ref<EngineObject>> kept = GetRootDontDestroyOnLoadObjs();
    const Objects roots = FindAllSceneObject();
    std::erase_if(roots.Items(), [&](const Ref<SceneObject>& root) { return kept.Contains(root); });
    return roots;
}

Ref<ResManager::PackedSceneObjs> ResManager::PackSceneAndDialogs(const Array<Ref<SceneObject>>& dialogObjs) {
    const Ref<PackedSceneObjs> packed = New<PackedSceneObjs>();
    for (const Ref<SceneObject>& root : PackSceneObj()) {
        const Ref<Canvas> canvas = root->GetComponent<Canvas>();
        const Ref<CanvasGroup> group = root->GetComponent<CanvasGroup>();
        // A dialog the caller did not name is treated as part of the scene.
        if (canvas && canvas->sortingLayerName() == "Dialog")
            (dialogObjs.Contains(root) ? packed->dialogObjs : packed->sceneObj).Add(root);
        else if (group && !group->blocksRaycasts)
            EngineObject::Destroy(root);
        else
            packed->sceneObj.Add(root);
    }
    // Ascending sorting order puts the topmost dialog last, and the stable sort leaves equal ones
    // in root order. The canvas is there for each, since only roots with one were added.
    std::ranges::stable_sort(packed->dialogObjs.Items(), {}, [](const Ref<SceneObject>& dialog) {
        return dialog->GetComponent<Canvas>()->sortingOrder();
    });
    return packed;
}

// Here isActive speaks of the cache, not the screen: true parks the screen, false shows it again.
void ResManager::SetCacheActive(const Ref<SceneObject>& obj, bool isActive, bool isMixingCache) {
    if (!obj)
        return;
    if (isActive)
        DontDestroyOnLoad(obj, false);
    else
        ResTables::Get().DontDestroyOnLoadObjs.Remove(obj);
    // This branch changes the active state and leaves layers alone, while the code below swaps
    // layers, so a screen should be shown with the same isMixingCache it was parked with.
    if (isMixingCache && HasNoVideoToKeep(*obj)) {
        obj->SetActive(!isActive);
        return;
    }

    constexpr const char* switching = "SetCacheActive enabled ====>";
    ProfilerUtl::BeginSample(switching);
    obj->EnsureComponent<QrvGameObjectCache>()->SetEnabled(!isActive);
    ProfilerUtl::EndSample(switching);

    constexpr const char* layering = "SetCacheActive SET layer ====>";
    ProfilerUtl::BeginSample(layering);
    // Tested again because the switch above may have run code that destroyed the screen.
    if (obj)
        SwapLayers(*obj, isActive);
    ProfilerUtl::EndSample(layering);
}

void ResManager::SetCacheActive(const Objects& objs, bool isActive, bool isMixingCache) {
    for (const Ref<SceneObject>& obj : objs ? objs : Objects())
        SetCacheActive(obj, isActive, isMixingCache);
}

void ResManager::UnpackSceneObj(const Ref<SceneObject>& obj, bool isMixingCache) {
    SetCacheActive(obj, false, isMixingCache);
}

void ResManager::UnpackSceneObj(const Objects& objs, bool isMixingCache) {
    SetCacheActive(objs, false, isMixingCache);
}

void ResManager::CacheToDontDestroyRoot(const Objects& objs) {
    if (!objs)
        return;
    // Bound by reference, so the new root is stored in the table and shared by later calls.
    Ref<Transform>& root = ResTables::Get().cacheToDontDestroyRoot;
    if (!root) {
        root = New<SceneObject>("Cache_Dont_Destroy_Root")->transform();
        DontDestroyOnLoad(root, true);
    }
    for (const Ref<SceneObject>& obj : objs)
        if (obj)
            obj->transform()->SetParent(root);
}

// Walks up through the parents, so a child counts as parked when an ancestor sits on a cache
// layer, whatever its own layer is. A null object gives false.
bool ResManager::HasOnUICache(const Ref<EngineObject>& obj) {
    for (Ref<Transform> above = TransformOf(obj); above; above = above->parent())
        if (const int layer = above->sceneObject()->layer();
            layer == SceneCacheObjLayer() || layer == DialogCacheObjLayer())
            return true;
    return false;
}

// Overwrites the layer of the whole hierarchy, so unlike SwapLayers it cannot be undone by a
// second call.
void ResManager::ChangeSceneObjectLayer(const Ref<SceneObject>& go, int layer) {
    if (go)
        for (const Ref<Transform>& transform : go->GetComponentsInChildren<Transform>(true))
            transform->sceneObject()->layer(layer);
}

bool ResManager::CacheObjIsNull(const Objects& objs) {
    // True for a null list, an empty one, and one that holds nothing but null references.
    return !objs || std::ranges::none_of(objs.Items(), &Ref<SceneObject>::operator bool);
}

void ResManager::DestroySceneObjectList(const Objects& objs) {
    for (const Ref<SceneObject>& obj : objs ? objs : Objects())
        EngineObject::Destroy(obj);
}

HashSet<std::string> ResManager::NonExistingFiles() {
    return ResTables::Get().NonExistingFiles;
}

// UnloadCurrentScene puts a new list in the table, so ask again after a scene change instead of
// holding on to the result.
List<Ref<ResManager::AssetInfo>> ResManager::RunningScene() {
    return ResTables::Get().RunningScene;
}

// DestroyAllHard likewise replaces this list, leaving an earlier result behind.
List<Ref<EngineObject>> ResManager::DontDestroyOnLoadObjs() {
    return ResTables::Get().DontDestroyOnLoadObjs;
}

List<Ref<EngineObject>> ResManager::CanDestroyAllObjs() {
    return ResTables::Get().CanDestroyAllObjs;
}

int ResManager::Scene_Obj_Layer() {
    return LayerMask::NameToLayer("UI");
}

int ResManager::Dialog_Obj_Layer() {
    return LayerMask::NameToLayer("Dialog");
}

int ResManager::SceneCacheObjLayer() {
    return LayerMask::NameToLayer("SceneCacheObjLayer");
}

int ResManager::DialogCacheObjLayer() {
    return LayerMask::NameToLayer("DialogCacheObjLayer");
}

}
