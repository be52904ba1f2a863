#include "script/binding/state/table_access.h"

#include "platform/lua/protected_access.h"

namespace qx::TableAccess {
namespace {

int RawSet(lua_State* L) {
    lua_rawset(L, 1);
    return 0;
}

bool ProtectedRawSet(lua_State* L) {
    lua_pushcfunction(L, RawSet);
    lua_insert(L, -4);
    return lua_pcall(L, 3, 0, 0) == 0;
}

/// Puts a copy of the table below the operands on top of the stack.
void InsertTable(lua_State* L, int index, int operands) {
    Lua::Reserve(L, 5);
    lua_pushvalue(L, index);
    lua_insert(L, -operands - 1);
}

void RaiseUnless(bool succeeded, lua_State* L) {
    if (succeeded)
        return;
    std::string message(Lua::TextAt(L, -1));
    lua_pop(L, 1);
    throw InvalidOperationException(std::move(message));
}

}

void Get(lua_State* L, int index, Metamethods metamethods) {
    if (metamethods == Metamethods::Skip && lua_istable(L, index))
        return lua_rawget(L, index);
    const RecursionGuard recursion;
    InsertTable(L, index, 1);
    RaiseUnless(Lua::ProtectedGet(L), L);
}

void Set(lua_State* L, int index, Metamethods metamethods) {
    const bool isRaw = metamethods == Metamethods::Skip && lua_istable(L, index);
    const RecursionGuard recursion;
    InsertTable(L, index, 2);
    RaiseUnless(isRaw ? ProtectedRawSet(L) : Lua::ProtectedSet(L), L);
}

bool Next(lua_State* L, int index) {
    InsertTable(L, index, 1);
    RaiseUnless(Lua::ProtectedNext(L), L);
    if (!lua_isnil(L, -2))
        return true;
    lua_pop(L, 2);
    return false;
}

bool PushOrMake(lua_State* L, int index, const char* mode) {
    Lua::Reserve(L, 3);
    index = Lua::AbsoluteIndex(L, index);
    lua_pushvalue(L, -1);
    lua_rawget(L, index);
    if (lua_istable(L, -1)) {
        lua_replace(L, -2);
        return false;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    if (mode) {
        lua_createtable(L, 0, 1);
        lua_pushstring(L, mode);
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
    }
    lua_insert(L, -2);
    lua_pushvalue(L, -2);
    lua_rawset(L, index);
    return true;
}

bool PushRegistryTable(lua_State* L, std::string_view key, const char* mode) {
    Lua::Reserve(L, 1);
    Lua::PushText(L, key);
    return PushOrMake(L, LUA_REGISTRYINDEX, mode);
}

}
