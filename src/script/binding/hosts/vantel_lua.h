#pragma once

#include "script/binding/hosts/qrv_vantel_lua_behav.h"
#include "script/binding/values/lua_thread.h"

namespace qx {

/// The match worker's state. It is made, used and closed on the worker thread, once for each match run.
class REFLECT VantelLuaSimple {
public:
    /// Empty before Init and after Dispose.
    PROPERTY static Ref<LuaState> GlobalLua();
    /// A new state with `clr`, `json`, the framework's services and the data bridge's functions. VantelLua::GlobalLua
    /// must have been read before, so that the framework knows the main thread.
    static void Init();
    static void Dispose();
    static bool IsDisposed() { return !GlobalLua(); }
};

/// The main thread's state, and the bridge between routines and coroutines. It belongs to the main thread.
///
/// A script routine waits for what its function yields, as any routine does. After `coroutine.yield(e, true)` with a
/// host enumerator or enumerable it waits for each of that one's values in turn. What the function returns counts as
/// its last yield, and an error is logged and ends it.
class REFLECT VantelLua {
public:
    /// Made on first use, with `clr`, `json` and the framework's services. It lasts until the shutdown.
    PROPERTY static Ref<LuaState> GlobalLua();

    /// Runs the work on a hidden scene object, which outlasts scene changes and is destroyed when the work ends.
    static Ref<Engine::RunningRoutine> StartCoroutine(const Engine::Routine& work);
    /// Starts nothing for no enumerable.
    static Ref<Engine::RunningRoutine> StartCoroutine(const Ref<IEnumerable>& work);
    static Engine::Routine CoroutineWorkAndDestroy(Ref<Engine::SceneObject> obj, Engine::Routine work);
    /// All its enumerators share the work's position.
    static Ref<IEnumerable> GetEnumerable(const Engine::Routine& work);
    static Engine::Routine GetEmptyEnumerator();

    static Ref<Engine::RunningRoutine> StartLuaCoroutine(const Ref<LuaFunc>& func);
    /// On the component; or, when that is missing or destroyed, on a hidden scene object.
    static Ref<Engine::RunningRoutine> StartLuaCoroutineForBehav(const Ref<Engine::Behaviour>& behav,
                                                                 const Ref<LuaFunc>& func);
    /// These two run on `obj`, and destroy it at the end. The second also ends once the component is destroyed.
    static Ref<Engine::RunningRoutine> StartLuaCoroutineForSceneObjectAndDestroy(const Ref<Engine::SceneObject>& obj,
                                                                                 const Ref<LuaFunc>& func);
    static Ref<Engine::RunningRoutine> StartLuaCoroutineForComponentAndDestroy(const Ref<Engine::SceneObject>& obj,
                                                                               const Ref<Engine::Component>& component,
                                                                               const Ref<LuaFunc>& func);

    static Engine::Routine EnumLuaCoroutine(const Ref<LuaFunc>& func);
    static Engine::Routine EnumLuaCoroutine(Ref<LuaOnStackThread> thread);
    /// Ignores the component.
    static Engine::Routine EnumLuaCoroutineForSceneObjectAndDestroy(const Ref<Engine::SceneObject>& obj,
                                                                    const Ref<Engine::Component>& component,
                                                                    const Ref<LuaFunc>& func);
    static Engine::Routine EnumLuaCoroutineForComponentAndDestroy(Ref<Engine::SceneObject> obj,
                                                                  Ref<Engine::Component> component, Ref<LuaFunc> func);

    /// The component's userdata, with its extra values in the table `___ex`.
    static Ref<BaseLua> CreateUserDataAndExpandExFields(const Ref<QrvVantelLuaBehav>& behav);
    /// The same, handed to `attach` of the component's module. A failing module is logged, and the userdata is made
    /// all the same. Empty for a missing or destroyed component.
    static Ref<BaseLua> BindBehav(const Ref<QrvVantelLuaBehav>& behav);
};

}
