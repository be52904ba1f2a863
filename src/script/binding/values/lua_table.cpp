/*
 * Reads and writes script tables through handles, with one body for held tables and stack views.
 * Each access first asks ThreadForAccess for a usable thread, then pushes the table, the key and
 * any value, and lets TableAccess work with or without metamethods as GetForm says. The stack is
 * put back on leaving.
 */
#include "script/binding/values/lua_table.h"

#include "foundation/logging/log.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/lua_trans_helper.h"

namespace qx {
namespace {

int PushNewTable(lua_State* l) {
    if (!l)
        return 0;
    Lua::Reserve(l, 2);
    lua_newtable(l);
    return lua_gettop(l);
}

}

template <class Base>
lua_State* TableHandle<Base>::ThreadForAccess() const {
    lua_State* l = this->WorkThread();
    const char* missing = nullptr;
    if constexpr (std::is_same_v<Base, BaseLuaOnStack>) {
        // The type is LUA_TNONE without a state, so this one test covers both failures, and `l`
        // just picks the wording.
        if (this->ScriptType() != LUA_TTABLE)
            missing = l ? "not a table." : "null state.";
    } else if (!l || this->Refid() == 0) {
        missing = "null ref";
    }
    if (missing)
        Log::Info("{}: {}", GetForm().logName, missing);
    return missing ? nullptr : l;
}

template <class Base>
Value TableHandle<Base>::GetFieldImp(const Value& key) {
    lua_State* l = ThreadForAccess();
    if (!l)
        return nullptr;
    const LuaStateRecover recover(l);
    this->PushOnto(l);
    LuaTransHelper::PushLua(l, key);
    TableAccess::Get(l, -2, GetForm().metamethods);
    return LuaTransHelper::GetLua(l, -1);
}

template <class Base>
bool TableHandle<Base>::SetFieldImp(const Value& key, const Value& value) {
    lua_State* l = ThreadForAccess();
    if (!l)
        return false;
    const LuaStateRecover recover(l);
    this->PushOnto(l);
    LuaTransHelper::PushLua(l, key);
    LuaTransHelper::PushLua(l, value);
    TableAccess::Set(l, -3, GetForm().metamethods);
    return true;
}

template <class Base>
std::string TableHandle<Base>::ToString() const {
    return fmt::format("{}:{}", GetForm().name, this->Slot());
}

template <class Base>
Ref<LuaTableFieldsProvider> TableHandle<Base>::FieldsProvider() {
    // The provider holds this handle, so the handle may hold it only weakly; two strong references
    // would keep each other alive.
    Ref<LuaTableFieldsProvider> provider = _FieldsProvider.Lock();
    if (!provider)
        _FieldsProvider = provider = New<LuaTableFieldsProvider>(this);
    return provider;
}

template class TableHandle<BaseLua>;
template class TableHandle<BaseLuaOnStack>;

HeldTable::HeldTable(lua_State* l) : TableHandle(l) {
    // luaL_ref pops the new table, so the caller's stack is as before. Without a state the handle
    // stays without a reference.
    if (PushNewTable(l))
        BaseLua::Refid(luaL_ref(l, LUA_REGISTRYINDEX));
}

ViewedTable::ViewedTable(lua_State* l) : TableHandle(l, PushNewTable(l)) {}

}
