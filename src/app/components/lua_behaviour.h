#pragma once

#include "app/binding/lua_env.h"
#include "script/binding/hosts/script_bound_behaviour.h"

namespace qx {

/// Takes the instance table.
using LuaBehaviourFunc REFLECT = Delegate<void(Ref<Vesper::LuaTable>)>;
/// Takes a module's table, and gives the `__index` of its instances.
using GetMtFunc REFLECT = Delegate<Ref<Vesper::LuaFunction>(Ref<Vesper::LuaTable>)>;

/// Ties a scene object to a module of the menu scripts. Its instance table holds the extra values as "___ex" and the
/// component as "___cs", and inherits the rest from the module, whose `ctor`, `start`, `onDestroy` and `_onDestroy`
/// get that table. Without a module it only holds extra values. Script errors are left to the caller.
class REFLECT WRAPPED LuaBehaviour : public ScriptBoundBehaviour {
public:
    /// Scripts implement it with a table that has the function `Resume`.
    class REFLECT WRAPPED ILuaCoroutine {
    public:
        virtual ~ILuaCoroutine() = default;
        /// What to wait for, or null at the end.
        virtual Value Resume() = 0;
    };

    /// The seconds of game time between two ticks of the environment.
    static constexpr float GCInterval = 1;

    /// The environment of the menus, made on first use. Empty while a limited pack is not yet unpacked.
    PROPERTY static Ref<Vesper::LuaEnv> luaEnv();
    /// Makes a new environment, as UiWorld::Create does.
    HIDDEN static void InitLuaEnv();
    static void SplitLimitUnZipResOnComplete();

    /// Requires the module, makes the instance table and calls `ctor`, once. The first component of a subtree to wake
    /// does this for all, inactive ones too.
    void Init();
    /// Calls `onDestroy` and `_onDestroy` and drops the instance table, once. The scripts of a parent hear of its end
    /// before those below it, whose end it brings about.
    HIDDEN void EndScript();
    /// The instance table; empty before Init and after destruction.
    PROPERTY Ref<Vesper::LuaTable> lua() const { return instance; }
    void lua(Ref<Vesper::LuaTable> table) { instance = std::move(table); }

    /// Calls the instance's function with the instance table and, as one value, the array. No array (nullptr) when
    /// there is no such function, which is logged, or no instance table, or no result.
    Array<Value> CallLuaFunc(const std::string& funcName, const Array<Value>& args = {}) const;

    /// Starts the coroutine as a routine of this component; does nothing on a hidden scene object.
    Ref<Engine::RunningRoutine> BehavCoroutine(const Ref<ILuaCoroutine>& coroutine);
    /// Resumes the coroutine until it ends. A routine or sequence that it gives is stepped through in between.
    static Engine::Routine EnumLuaCoroutine(Ref<ILuaCoroutine> coroutine);

    /// The instance's function of that name as a delegate; empty without the component, its table or the function.
    template <class Handler>
    static Handler FindHandler(const Ref<LuaBehaviour>& owner, std::string_view name) {
        return owner && owner->instance ? owner->instance->Get<Handler>(name) : Handler();
    }
    /// Calls it with the instance table and the arguments, unless it is empty or the component or its table is gone.
    template <class Handler, class... Args>
    static void CallHandler(const Ref<LuaBehaviour>& owner, const Handler& handler, const Args&... args) {
        if (owner && owner->instance)
            handler.Raise(owner->instance, args...);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { EndScript(); }

private:
    void Update() override;

    Ref<Vesper::LuaTable> NewInstance(Vesper::LuaEnv& env, const Ref<Vesper::LuaTable>& module);

    /// The game time of the environment's last tick.
    static inline float lastGCTime = 0;

    Ref<Vesper::LuaTable> instance;
    Ref<Vesper::LuaTable> ex;
    LuaBehaviourFunc luaStart;
    LuaBehaviourFunc luaOnDestroy;
    LuaBehaviourFunc luaOnDestroyBase;
    bool selfBehaviourInitialized = false;
    /// The other components of the subtree, as it was when this one woke.
    std::vector<Ref<LuaBehaviour>> _luaBahaviourArray;
    bool _Destroyed = false;
};

}
