#include "app/binding/lua_base.h"

#include "app/binding/env_scope.h"

namespace qx::Vesper {

LuaBase::LuaBase(lua_State* L, int index, bool isDelegate)
    : luaEnv(ObjectTranslatorPool::Find(L).Env()), keptEnv(&luaEnv), identity(lua_topointer(L, index)),
      isDelegate(isDelegate) {
    Lua::Reserve(L, 2);
    lua_pushvalue(L, index);
    luaReference = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaBase::~LuaBase() {
    if (!disposed)
        luaEnv.equeueGCAction({luaReference, isDelegate});
}

void LuaBase::Dispose() {
    const std::lock_guard lock(luaEnv.luaLock);
    if (!disposed.exchange(true) && luaEnv.rawL)
        luaEnv.translator->ReleaseLuaBase(luaEnv.rawL, luaReference, isDelegate);
}

bool LuaBase::Equals(const Value& other) const {
    const Ref<LuaBase> handle = TryCast<LuaBase>(other);
    return handle && !disposed && !handle->disposed && handle->GetType() == GetType() && handle->keptEnv == keptEnv &&
           handle->identity == identity;
}

int LuaBase::GetHashCode() const {
    return Value(const_cast<void*>(identity)).GetHashCode();
}

void LuaBase::push(lua_State* L) const {
    if (&Env() != &ObjectTranslatorPool::Find(L).Env())
        throw InvalidOperationException("The handle belongs to another script environment.");
    lua_rawgeti(L, LUA_REGISTRYINDEX, luaReference);
}

LuaEnv& LuaBase::ThrowDisposed() {
    throw NullReferenceException("The script handle has been disposed.");
}

Value LuaBase::ConvertTo(const Type* type) const {
    const EnvScope scope(Env());
    push(scope.L);
    return scope.translator.GetObject(scope.L, -1, type);
}

}
