/*
 * Holds the loaded scenes, the queue of requested loads and the scene for kept objects in one
 * state that only the main thread may reach. LoadScene and LoadSceneAsync merely queue;
 * RunPendingLoads later finds each file through the sources and hands it to LoadSceneNow. That one
 * reads the file, adds the new scene, unloads the old ones and activates the new objects, in this
 * order. The list of loaded scenes is never left empty, because its front is the active scene.
 */
#include "platform/engine/scene/scene_manager.h"

#include "platform/engine/input/input.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

class SceneLoad final : public AsyncOperation {
public:
    SceneLoad(std::string name, LoadSceneMode mode) : name(std::move(name)), mode(mode) {}
    bool isDone() override { return hasRun; }

    const std::string name;
    const LoadSceneMode mode;
    std::atomic<bool> hasRun = false;
};

struct Scenes {
    /// The first is the active one.
    std::vector<Ref<Scene>> loaded{New<Scene>("")};
    Ref<Scene> kept = New<Scene>("DontDestroyOnLoad");
    std::vector<SceneManager::SceneSource> sources;
    std::vector<Ref<SceneLoad>> pendingLoads;
};

Scenes& TheScenes() {
    MainThread::Require("SceneManager");
    static Scenes scenes;
    return scenes;
}

ContentFile FindSceneFile(const std::string& name) {
    // Works on a copy, so that a source may add another one while it is being asked.
    const std::vector<SceneManager::SceneSource> sources = TheScenes().sources;
    for (auto source = sources.rbegin(); source != sources.rend(); ++source)
        if (std::optional<ContentFile> file = (*source)(name))
            return std::move(*file);
    throw ArgumentException(fmt::format("There is no scene named \"{}\".", name));
}

}

Ref<Scene> SceneManager::GetActiveScene() {
    return TheScenes().loaded.front();
}

int SceneManager::sceneCount() {
    return static_cast<int>(TheScenes().loaded.size());
}

Ref<Scene> SceneManager::GetSceneAt(int index) {
    return List<Ref<Scene>>(TheScenes().loaded)[index];
}

Ref<Scene> SceneManager::GetSceneByName(std::string_view name) {
    const std::vector<Ref<Scene>>& loaded = TheScenes().loaded;
    const auto found = std::ranges::find(loaded, name, [](const Ref<Scene>& scene) { return scene->name(); });
    return found == loaded.end() ? nullptr : *found;
}

std::vector<Ref<Scene>> SceneManager::AllScenes() {
    std::vector<Ref<Scene>> all = TheScenes().loaded;
    all.push_back(KeptScene());
    return all;
}

void SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    LoadSceneAsync(std::move(name), mode);
}

Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    return TheScenes().pendingLoads.emplace_back(New<SceneLoad>(std::move(name), mode));
}

Ref<Scene> SceneManager::LoadSceneNow(std::string name, const ContentFile& file, LoadSceneMode mode) {
    // Reading comes before any change, so a file that raises leaves the present scenes untouched.
    const std::vector<Ref<SceneObject>> roots = ReadSceneRoots(file);
    // Copied before the new scene is added, so that the loop below does not unload it. In Single
    // mode [A, B] becomes [A, B, C] and then [C], which makes C the active scene.
    const std::vector<Ref<Scene>> earlier = TheScenes().loaded;
    if (mode == LoadSceneMode::Single)
        Input::LeaveScene();
    const Ref<Scene> scene = TheScenes().loaded.emplace_back(New<Scene>(std::move(name)));
    // The roots go in first: what is destroyed next may unload this scene too, or load another in its place.
    for (const Ref<SceneObject>& root : roots)
        root->MoveToScene(scene);
    if (mode == LoadSceneMode::Single)
        for (const Ref<Scene>& replaced : earlier)
            UnloadScene(replaced);

    // Everything is active before anything wakes, so that a waking component finds the rest of the scene.
    std::vector<Ref<Component>> components;
    // Unloading the old scenes may have run code that destroyed a root or gave it a parent; such a
    // root has no scene of its own and is passed over.
    for (const Ref<SceneObject>& root : roots)
        if (root->rootScene)
            root->MarkActivation(true, components);
    SceneObject::FollowActivation(components);
    Guarded("a listener for loaded scenes", [&] { sceneLoaded.Raise(scene, mode); });
    return scene;
}

void SceneManager::UnloadScene(const Ref<Scene>& scene) {
    std::vector<Ref<Scene>>& loaded = TheScenes().loaded;
    // The scene for kept objects is not in this list, so it cannot be unloaded, and a second call
    // for the same scene does nothing.
    if (std::erase(loaded, scene) == 0)
        return;
    // Done before anything is destroyed, so that code which runs during the destruction still
    // finds an active scene.
    if (loaded.empty())
        loaded.push_back(New<Scene>(""));
    scene->isUnloaded = true;
    // Destroying a root changes the list, hence the copy. It may also destroy or move a later
    // root, hence the test.
    for (const Ref<SceneObject>& root : std::vector(scene->roots))
        if (root->rootScene == scene)
            EngineObject::DestroyImmediate(root);
    // Children that were set free while their parents were being destroyed.
    for (const Ref<SceneObject>& survivor : std::vector(scene->roots))
        survivor->MoveToScene(GetActiveScene());
}

void SceneManager::AddSource(SceneSource source) {
    TheScenes().sources.push_back(std::move(source));
}

void SceneManager::RunPendingLoads() {
    // The queue is taken as a whole, so a load requested while these run waits for the next call.
    for (const Ref<SceneLoad>& load : std::exchange(TheScenes().pendingLoads, {})) {
        Guarded("loading a scene", [&] { LoadSceneNow(load->name, FindSceneFile(load->name), load->mode); });
        load->hasRun = true;
    }
}

Ref<Scene> SceneManager::KeptScene() {
    return TheScenes().kept;
}

}
