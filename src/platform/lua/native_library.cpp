#include "platform/lua/native_library.h"

#include "platform/lua/tracebacks.h"

#include <algorithm>
#include <unordered_map>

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

// The same limit as the match world's encoder. Tables that share their children make a text that doubles with every
// level, which the library would grow without end.
constexpr uint64_t maxJsonLength = 128 << 20;
// Past it the library refuses the table itself.
constexpr int maxJsonDepth = 1000;

/// The fewest bytes that the library can write for the value at `index`, saturating above the limit. A table is
/// measured once, however often it is shared; one that contains itself counts nothing more, and the library refuses it.
class JsonLength {
public:
    explicit JsonLength(lua_State* L) : L(L) {}

    uint64_t Of(int index, int depth = 0) {
        switch (lua_type(L, index)) {
        case LUA_TSTRING:
            return lua_objlen(L, index) + 2;
        case LUA_TBOOLEAN:
            return 4;
        case LUA_TTABLE:
            return OfTable(index, depth);
        default:
            return 1;
        }
    }

private:
    uint64_t OfTable(int index, int depth) {
        const void* identity = lua_topointer(L, index);
        if (const auto found = known.find(identity); found != known.end())
            return found->second;
        if (depth > maxJsonDepth)
            return 0;
        known[identity] = 0;
        luaL_checkstack(L, 3, "JSON text");
        index = index < 0 ? lua_gettop(L) + index + 1 : index;
        uint64_t length = 2;
        lua_pushnil(L);
        while (lua_next(L, index)) {
            // A key is written as text in quotes, with a colon; an array's place costs a comma at least.
            const uint64_t key = lua_type(L, -2) == LUA_TSTRING ? lua_objlen(L, -2) + 3 : 1;
            length += key + Of(-1, depth + 1);
            lua_pop(L, 1);
            if (length > maxJsonLength) {
                lua_pop(L, 1);
                break;
            }
        }
        return known[identity] = std::min(length, maxJsonLength + 1);
    }

    lua_State* L;
    std::unordered_map<const void*, uint64_t> known;
};

/// Upvalue: the library's encoder.
int EncodeJson(lua_State* L) {
    if (lua_gettop(L) >= 1 && JsonLength(L).Of(1) > maxJsonLength)
        return luaL_error(L, "The JSON text is too long.");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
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
    for (const char* name : {"decode", "null"}) {
        lua_getfield(L, json, name);
        lua_setfield(L, -2, name);
    }
    lua_getfield(L, json, "encode");
    lua_pushcclosure(L, EncodeJson, 1);
    lua_setfield(L, -2, "encode");
    return 1;
}

}
