/*
 * Ties a scene component to an instance table of a Lua module. Awake initialises the component and
 * then those below it: Init loads the module, makes the instance, looks up its lifecycle functions
 * and calls `ctor`. Start and EndScript pass the later events on, and EndScript finally disposes
 * of the tables. Script coroutines run as engine routines, through a bridge registered at program
 * start.
 */
#include "app/components/lua_behaviour.h"

#include "app/binding/translator/interface_bridge.h"
#include "app/binding/translator/object_translator.h"
#include "app/binding/ui_world.h"
#include "foundation/crash_reports/noxel_agent.h"
#include "foundation/logging/log.h"
#include "platform/engine/frame/time.h"

namespace qx {

using namespace Vesper;

namespace {

// Lets a script object serve as an ILuaCoroutine, by calling its function `Resume`.
class CoroutineBridge final : public InterfaceBridge, public LuaBehaviour::ILuaCoroutine {
public:
    using InterfaceBridge::InterfaceBridge;

    Value Resume() override { return CallMethod("Resume"); }
};

void AddCoroutineBridge(LuaEnv&, ObjectTranslator& translator) {
    translator.AddInterfaceBridgeCreator(TypeOf<LuaBehaviour::ILuaCoroutine>(), CreateBridge<CoroutineBridge>);
}

// Only the initialiser matters: it registers the bridge before `main`. The comma expression merely
// gives the constant a value.
[[maybe_unused]] const bool isBridgeAdded = (LuaEnv::AddIniter(AddCoroutineBridge), true);

// Empties the field before disposing, so code that runs meanwhile, or a second call, finds null.
void Release(Ref<LuaTable>& table) {
    if (const Ref<LuaTable> released = std::exchange(table, nullptr))
        released->Dispose();
}

}

Ref<LuaEnv> LuaBehaviour::luaEnv() {
    return UiWorld::Env();
}

void LuaBehaviour::InitLuaEnv() {
    UiWorld::Create();
}

void LuaBehaviour::SplitLimitUnZipResOnComplete() {
    UiWorld::NoteLimitedPackUnpacked();
    InitLuaEnv();
}

// Can be called more than once, by this component's Awake and by that of one above it; the first
// check makes the later calls harmless.
void LuaBehaviour::Init() {
    if (selfBehaviourInitialized || _Destroyed || InitLuaPath.empty())
        return;
    if (!UiWorld::IsInitialized())
        InitLuaEnv();
    const Ref<LuaEnv> env = luaEnv();
    if (!env)
        return;

    // Filled before NewInstance publishes it as `___ex`, so `ctor` already finds the values.
    const Ref<LuaTable> values = ex = env->NewTable();
    for (const auto& [key, value] : ExpandExVal())
        values->SetInPath(key, value);
    const Ref<LuaTable> module = TryCast<LuaTable>(env->Require(InitLuaPath, InitLuaPath));
    // Loading the module may have initialised or destroyed this component.
    if (!module || selfBehaviourInitialized || _Destroyed)
        return;

    const Ref<LuaTable> table = NewInstance(*env, module);
    const auto luaCtor = table->Get<LuaBehaviourFunc>("ctor");
    luaStart = table->Get<LuaBehaviourFunc>("start");
    luaOnDestroy = table->Get<LuaBehaviourFunc>("onDestroy");
    luaOnDestroyBase = table->Get<LuaBehaviourFunc>("_onDestroy");
    if (!luaOnDestroyBase)
        NoxelAgent::PrintLog(LogSeverity::LogWarning,
                             "Can't find _onDestroy function. {0} should be based on behavior.lua", {InitLuaPath});
    // Set before `ctor` runs, so that a script leading back into Init doesn't make a second
    // instance.
    selfBehaviourInitialized = true;
    luaCtor.Raise(table);
}

Ref<LuaTable> LuaBehaviour::NewInstance(LuaEnv& env, const Ref<LuaTable>& module) {
    const Ref<LuaTable> table = instance = env.NewTable();
    table->Set("___ex", ex);
    table->Set("___cs", this);
    const auto getmt = env.Global()->GetInPath<GetMtFunc>("behaviour.getmt");
    if (!getmt)
        throw NullReferenceException("The scripts define no function behaviour.getmt.");
    const Ref<LuaTable> metatable = env.NewTable();
    metatable->Set("__index", getmt(module));
    table->SetMetaTable(metatable);
    return table;
}

// Puts the instance table first, as the function's `self`. Without an instance it returns null
// silently; a missing function is also logged.
Array<Value> LuaBehaviour::CallLuaFunc(const std::string& funcName, const Array<Value>& args) const {
    const Ref<LuaTable> table = instance;
    if (!table)
        return nullptr;
    if (const Ref<LuaFunction> function = table->Get<LuaFunction>(funcName))
        return function->Call({table, args});
    Log::Warning("Cannot find lua function '{}'.", funcName);
    return nullptr;
}

Ref<Engine::RunningRoutine> LuaBehaviour::BehavCoroutine(const Ref<ILuaCoroutine>& coroutine) {
    return sceneObject()->activeInHierarchy() ? StartRoutine(EnumLuaCoroutine(coroutine)) : nullptr;
}

// Takes the reference by value, because the routine outlives the call that starts it.
Engine::Routine LuaBehaviour::EnumLuaCoroutine(Ref<ILuaCoroutine> coroutine) {
    // A null result ends the routine. A sequence of three items yields three times before the next
    // Resume, while a plain value yields once.
    for (Value result = coroutine->Resume(); !result.IsNull(); result = coroutine->Resume()) {
        Ref<IEnumerator> steps = TryCast<IEnumerator>(result);
        const Ref<IEnumerable> sequence = steps ? nullptr : TryCast<IEnumerable>(result);
        if (sequence)
            steps = sequence->GetEnumerator();
        if (!steps)
            co_yield result;
        while (steps && steps->MoveNext())
            co_yield steps->Current();
        // Disposes only of an enumerator made here from a sequence; one that the script returned
        // itself is left alone.
        if (const Ref<IDisposable> enumerator = TryCast<IDisposable>(steps); sequence && enumerator)
            enumerator->Dispose();
    }
}

void LuaBehaviour::Awake() {
    std::vector<Ref<LuaBehaviour>> others = GetComponentsInChildren<LuaBehaviour>(true);
    std::erase(others, this);
    _luaBahaviourArray = others;
    Init();
    // Walks the local list, because a script run by Init may end this component, which empties the
    // member.
    for (const Ref<LuaBehaviour>& other : others)
        if (other)
            other->Init();
}

void LuaBehaviour::Start() {
    luaStart.Raise(instance);
}

void LuaBehaviour::Update() {
    if (Engine::Time::time() - lastGCTime <= GCInterval)
        return;
    if (const Ref<LuaEnv> env = luaEnv())
        env->Tick();
    lastGCTime = Engine::Time::time();
}

// Runs once, even if a script calls it again from `onDestroy`. The tables go last, since both
// destroy functions still get the instance.
void LuaBehaviour::EndScript() {
    if (std::exchange(_Destroyed, true))
        return;
    std::exchange(luaOnDestroy, nullptr).Raise(instance);
    std::exchange(luaOnDestroyBase, nullptr).Raise(instance);
    for (const Ref<LuaBehaviour>& other : std::exchange(_luaBahaviourArray, {}))
        if (other && other->sceneObject())
            other->EndScript();
    luaStart = nullptr;
    Release(ex);
    Release(instance);
}

}
