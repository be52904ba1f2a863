#include "platform/lua/native_library.h"

#include "platform/lua/tracebacks.h"

extern "C" {
int luaopen_socket_core(lua_State* L);
int luaopen_cjson(lua_State* L);
}

namespace qx::Lua {

namespace {

/// Upvalue: the standard `next`.
int Pairs(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA && luaL_getmetafield(L, 1, "__pairs")) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 3);
        return 3;
    }
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

}

int LibraryVersion() {
    return 104;
}

void OpenBase(lua_State* L) {
    luaL_openlibs(L);
    KeepTracebacks(L);
    lua_getglobal(L, "next");
    lua_pushcclosure(L, Pairs, 1);
    lua_setglobal(L, "pairs");
    lua_newtable(L);
    lua_setglobal(L, "vesper");
}

void ProvideModule(lua_State* L, const char* name) {
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_insert(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

int OpenSocket(lua_State* L) {
    return luaopen_socket_core(L);
}

int OpenSollic(lua_State* L) {
    luaopen_cjson(L);
    const int json = lua_gettop(L);
    // A table keyed by large identifiers is written as an object instead of being refused.
    lua_getfield(L, json, "encode_sparse_array");
    lua_pushboolean(L, true);
    lua_call(L, 1, 0);

    lua_newtable(L);
    for (const char* name : {"encode", "decode", "null"}) {
        lua_getfield(L, json, name);
        lua_setfield(L, -2, name);
    }
    return 1;
}

}
