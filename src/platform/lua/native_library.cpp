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

/// The socket module knows its userdata by a field of the metatable, which any script can put in a table of its own.
/// These are its classes, each of which keeps its methods in the `__index` of its metatable.
constexpr const char* socketClasses[] = {"tcp{master}", "tcp{client}", "tcp{server}", "udp{connected}",
                                         "udp{unconnected}"};

/// Upvalues: the socket module's function, the metatable of the one class whose objects it takes, and its name.
int CheckedSocketMethod(lua_State* L) {
    const bool isOfClass = lua_getmetatable(L, 1) && lua_rawequal(L, -1, lua_upvalueindex(2));
    if (!isOfClass)
        return luaL_typerror(L, 1, lua_tostring(L, lua_upvalueindex(3)));
    lua_pop(L, 1);
    return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

/// Wraps the functions of the table on top that are not wrapped yet.
void CheckMethods(lua_State* L, int metatable, const char* name) {
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
        if (!lua_iscfunction(L, -1) || lua_tocfunction(L, -1) == CheckedSocketMethod)
            continue;
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_pushvalue(L, metatable);
        lua_pushstring(L, name);
        lua_pushcclosure(L, CheckedSocketMethod, 3);
        lua_rawset(L, -5);
    }
}

void CheckSocketClasses(lua_State* L) {
    for (const char* name : socketClasses) {
        luaL_getmetatable(L, name);
        const int metatable = lua_gettop(L);
        if (lua_istable(L, metatable)) {
            lua_getfield(L, metatable, "__index");
            if (lua_istable(L, -1))
                CheckMethods(L, metatable, name);
            lua_pop(L, 1);
            lua_pushvalue(L, metatable);
            CheckMethods(L, metatable, name);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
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
    const int results = luaopen_socket_core(L);
    CheckSocketClasses(L);
    return results;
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
