#pragma once

#include "platform/engine/scene/content_reader.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/waits.h"

namespace qx::Engine {

enum class REFLECT LoadSceneMode { Single, Additive };

/// The loaded scenes. There is always an active one, which new scene objects join.
class REFLECT WRAPPED SceneManager {
public:
    static Ref<Scene> GetActiveScene();
    PROPERTY static int sceneCount();
    static Ref<Scene> GetSceneAt(int index);
    /// Empty when no such scene is loaded.
    static Ref<Scene> GetSceneByName(std::string_view name);
    /// The loaded scenes, followed by the one that holds the kept objects.
    HIDDEN static std::vector<Ref<Scene>> AllScenes();

    /// Loads a scene by its bare name at the start of the next frame, so that the caller's own scene is still there
    /// on return. Every component of it wakes before any starts. An unknown or bad scene is reported then, and
    /// leaves the present scenes as they are.
    static void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    static Ref<AsyncOperation> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at once. A bad file raises, and leaves the present scenes as they are.
    HIDDEN static Ref<Scene> LoadSceneNow(std::string name, const ContentFile& file, LoadSceneMode mode);
    /// Destroys the scene's objects at once.
    static void UnloadScene(const Ref<Scene>& scene);

    /// Adds a place where scenes are looked for by name; later ones are asked first.
    using SceneSource = std::function<std::optional<ContentFile>(const std::string& name)>;
    HIDDEN static void AddSource(SceneSource source);

    /// After the scene's components have woken.
    static inline Event<void(Ref<Scene>, LoadSceneMode)> sceneLoaded;

    /// For the frame loop and for EngineObject::DontDestroyOnLoad.
    HIDDEN static void RunPendingLoads();
    HIDDEN static Ref<Scene> KeptScene();
};

}
