#include "foundation/connections.h"
#include "foundation/logging/log.h"
#include "script/binding/hosts/vantel_lua.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

using Engine::Routine;
using Engine::RunningRoutine;
using Engine::SceneObject;

namespace {

Ref<SceneObject> NewHiddenHost() {
    const Ref<SceneObject> host = New<SceneObject>();
    Engine::EngineObject::DontDestroyOnLoad(host);
    if (const auto& markPermanent = Foundation::TheConnections().markPermanent)
        markPermanent(host);
    return host;
}

Ref<RunningRoutine> RunOn(const Ref<SceneObject>& host, const Routine& routine) {
    return host->AddComponent<Engine::DummyBehav>()->StartRoutine(routine);
}

Routine StepsOf(Routine work) {
    while (work && work->MoveNext())
        co_yield work->Current();
}

/// Disposes the enumerator however the walk ends.
Routine ValuesOf(Ref<IEnumerable> enumerable) {
    const Ref<IEnumerator> enumerator = enumerable->GetEnumerator();
    const struct Disposer {
        Ref<IDisposable> disposable;
        ~Disposer() {
            if (disposable)
                Log::Failures([this] { disposable->Dispose(); });
        }
    } disposer{TryCast<IDisposable>(enumerator)};
    while (enumerator->MoveNext())
        co_yield enumerator->Current();
}

/// The steps that a yield asks to have run in its place; empty for a plain wait.
Routine Expansion(const Value& yielded, const ValueList& results) {
    if (results.size() < 2 || !DynamicHelper::UnwrapDynamic<bool>(results[1]))
        return nullptr;
    if (const auto enumerator = TryCast<IEnumerator>(yielded))
        return enumerator;
    const auto enumerable = TryCast<IEnumerable>(yielded);
    return enumerable ? ValuesOf(enumerable) : nullptr;
}

class EnumerableWork final : public Object, public IEnumerable {
public:
    explicit EnumerableWork(Routine work) : work(std::move(work)) {}
    Ref<IEnumerator> GetEnumerator() override { return StepsOf(work); }

private:
    Routine work;
};

}

Ref<RunningRoutine> VantelLua::StartCoroutine(const Routine& work) {
    const Ref<SceneObject> host = NewHiddenHost();
    return RunOn(host, CoroutineWorkAndDestroy(host, work));
}

Ref<RunningRoutine> VantelLua::StartCoroutine(const Ref<IEnumerable>& work) {
    return work ? StartCoroutine(Routine(work->GetEnumerator())) : nullptr;
}

Routine VantelLua::CoroutineWorkAndDestroy(Ref<SceneObject> obj, Routine work) {
    while (work && work->MoveNext())
        co_yield work->Current();
    Engine::EngineObject::Destroy(obj);
}

Ref<IEnumerable> VantelLua::GetEnumerable(const Routine& work) {
    return New<EnumerableWork>(work);
}

Routine VantelLua::GetEmptyEnumerator() {
    co_return;
}

Ref<RunningRoutine> VantelLua::StartLuaCoroutine(const Ref<LuaFunc>& func) {
    return StartLuaCoroutineForBehav(nullptr, func);
}

Ref<RunningRoutine> VantelLua::StartLuaCoroutineForBehav(const Ref<Engine::Behaviour>& behav,
                                                         const Ref<LuaFunc>& func) {
    if (behav)
        return behav->StartRoutine(EnumLuaCoroutine(func));
    return StartLuaCoroutineForSceneObjectAndDestroy(NewHiddenHost(), func);
}

Ref<RunningRoutine> VantelLua::StartLuaCoroutineForSceneObjectAndDestroy(const Ref<SceneObject>& obj,
                                                                         const Ref<LuaFunc>& func) {
    return RunOn(obj, EnumLuaCoroutineForSceneObjectAndDestroy(obj, nullptr, func));
}

Ref<RunningRoutine> VantelLua::StartLuaCoroutineForComponentAndDestroy(const Ref<SceneObject>& obj,
                                                                       const Ref<Engine::Component>& component,
                                                                       const Ref<LuaFunc>& func) {
    return RunOn(obj, EnumLuaCoroutineForComponentAndDestroy(obj, component, func));
}

Routine VantelLua::EnumLuaCoroutine(const Ref<LuaFunc>& func) {
    return func ? EnumLuaCoroutine(Ref<LuaOnStackThread>(New<LuaThread>(func))) : GetEmptyEnumerator();
}

Routine VantelLua::EnumLuaCoroutine(Ref<LuaOnStackThread> thread) {
    while (const CallResults results = thread ? thread->Resume() : std::nullopt) {
        const Value yielded = CallableHelper::UnwrapReturnValues(results);
        const Routine steps = Expansion(yielded, *results);
        if (!steps)
            co_yield yielded;
        while (steps && steps->MoveNext())
            co_yield steps->Current();
    }
}

Routine VantelLua::EnumLuaCoroutineForSceneObjectAndDestroy(const Ref<SceneObject>& obj, const Ref<Engine::Component>&,
                                                            const Ref<LuaFunc>& func) {
    return CoroutineWorkAndDestroy(obj, EnumLuaCoroutine(func));
}

Routine VantelLua::EnumLuaCoroutineForComponentAndDestroy(Ref<SceneObject> obj, Ref<Engine::Component> component,
                                                          Ref<LuaFunc> func) {
    const Routine script = EnumLuaCoroutine(func);
    while (component && script->MoveNext())
        co_yield script->Current();
    Engine::EngineObject::Destroy(obj);
}

}
