#include "script/binding/values/base_lua.h"

#include "foundation/logging/log.h"
#include "script/binding/state/lua_state_recover.h"

namespace qx {

BaseLua::BaseLua(lua_State* l, int refid) {
    Attach(l);
    BaseLua::Refid(refid);
}

void BaseLua::Attach(lua_State* l) {
    manager = LuaThreadRefHelper::PrepareRefMan(l);
    _L = l;
}

void BaseLua::ReferIf(int scriptType, int index) {
    if (!_L || lua_type(_L, index) != scriptType)
        return;
    Lua::Reserve(_L, 2);
    lua_pushvalue(_L, index);
    BaseLua::Refid(luaL_ref(_L, LUA_REGISTRYINDEX));
}

void BaseLua::ShareReference(const BaseLua& twin) {
    manager = twin.manager;
    _L = twin._L;
    reference = twin.reference;
}

lua_State* BaseLua::WorkThread() const {
    lua_State* home = Home();
    // Without a reference nothing keeps the coroutine alive.
    return home && Refid() != 0 && IsInsideCall(_L) ? _L : home;
}

void BaseLua::PushOnto(lua_State* l) {
    Lua::Reserve(l, 1);
    if (!L() || Refid() == 0)
        return lua_pushnil(l);
    manager->RequireSameState(l);
    lua_rawgeti(l, LUA_REGISTRYINDEX, Refid());
}

void BaseLua::Refid(int id) {
    if (reference)
        reference->Relinquish();
    reference = id != 0 && L() ? New<LuaRef>(_L, id) : nullptr;
}

void BaseLua::Dispose() {
    if (reference)
        reference->Dispose();
}

Value BaseLua::ConvertBinding(const Type* type) {
    if (type != TypeOf<bool>()) {
        Log::Info("__convert({}) meta-method Not Implemented.", type ? type->FullName() : "");
        return nullptr;
    }
    lua_State* l = WorkThread();
    if (!l || Slot() == 0)
        return false;
    const LuaStateRecover recover(l);
    PushOnto(l);
    return lua_toboolean(l, -1) != 0;
}

bool BaseLua::Equals(const Value& other) const {
    const auto handle = TryCast<BaseLua>(other);
    return handle && handle->_L == _L && handle->Refid() == Refid() && handle->Slot() == Slot();
}

int BaseLua::GetHashCode() const {
    return Slot() ^ static_cast<int>(reinterpret_cast<intptr_t>(_L));
}

std::string BaseLua::ToString() const {
    return fmt::format("LuaRef:{}", Refid());
}

int BaseLuaOnStack::ScriptType() const {
    const bool isOnStack = L() && stackPos != 0 && stackPos <= lua_gettop(WorkThread());
    return isOnStack ? lua_type(_L, stackPos) : LUA_TNONE;
}

void BaseLuaOnStack::PushOnto(lua_State* l) {
    Lua::Reserve(l, 1);
    if (ScriptType() == LUA_TNONE)
        return lua_pushnil(l);
    manager->RequireSameState(l);
    Lua::Reserve(_L, 1);
    lua_pushvalue(_L, stackPos);
    lua_xmove(_L, l, 1);
}

std::string BaseLuaOnStack::ToString() const {
    return fmt::format("LuaOnStack:{}", stackPos);
}

}
