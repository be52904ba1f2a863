#include "platform/lua/safe_library.h"

#include <algorithm>

namespace qx::Lua {
namespace {

int Fail(lua_State* L) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int Compile(lua_State* L, std::string_view chunk, const char* name) {
    if (!chunk.starts_with(LUA_SIGNATURE[0]))
        return luaL_loadbuffer(L, chunk.data(), chunk.size(), name) == 0 ? 1 : Fail(L);
    lua_pushliteral(L, "attempt to load a binary chunk");
    return Fail(L);
}

int LoadString(lua_State* L) {
    const char* chunk = luaL_checkstring(L, 1);
    return Compile(L, TextAt(L, 1), luaL_optstring(L, 2, chunk));
}

int JoinPieces(lua_State* L) {
    luaL_Buffer chunk;
    luaL_buffinit(L, &chunk);
    for (;;) {
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (!lua_isnil(L, -1) && !lua_isstring(L, -1))
            return luaL_error(L, "reader function must return a string");
        if (TextAt(L, -1).empty())
            break;
        luaL_addvalue(&chunk);
    }
    lua_pop(L, 1);
    luaL_pushresult(&chunk);
    return 1;
}

int Load(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, 2, "=(load)");
    lua_pushcfunction(L, JoinPieces);
    lua_pushvalue(L, 1);
    return lua_pcall(L, 1, 1, 0) == 0 ? Compile(L, TextAt(L, -1), name) : Fail(L);
}

// The libraries know their userdata, such as files, by the metatable alone.
int SetMetatable(lua_State* L) {
    luaL_argcheck(L, !lua_isuserdata(L, 1), 1, "the metatable of a userdata cannot be replaced");
    luaL_argcheck(L, lua_isnil(L, 2) || lua_istable(L, 2), 2, "nil or table expected");
    lua_settop(L, 2);
    lua_pushboolean(L, lua_setmetatable(L, 1));
    return 1;
}

/// The matcher recurses, unchecked, for every repetition and capture of its pattern.
bool IsTooComplex(std::string_view pattern) {
    constexpr int maxLevels = 5000;
    const auto opensLevel = [](char c) { return std::string_view("?*+-()").find(c) != std::string_view::npos; };
    return pattern.size() > maxLevels && std::ranges::count_if(pattern, opensLevel) > maxLevels;
}

/// Upvalue: a standard function whose second argument is a pattern, unless it is `find` and is told otherwise.
template <bool hasPlainFlag>
int Match(lua_State* L) {
    if (IsTooComplex(TextAt(L, 2)) && !(hasPlainFlag && lua_toboolean(L, 4)))
        return luaL_error(L, "pattern too complex");
    return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

void GuardPatterns(lua_State* L) {
    constexpr luaL_Reg guards[] = {
        {"find", Match<true>},   {"match", Match<false>}, {"gmatch", Match<false>},
        {"gfind", Match<false>}, {"gsub", Match<false>},
    };
    lua_getglobal(L, "string");
    for (const luaL_Reg& guard : guards) {
        lua_getfield(L, -1, guard.name);
        lua_pushcclosure(L, guard.func, 1);
        lua_setfield(L, -2, guard.name);
    }
    lua_pop(L, 1);
}

}

void GuardStandardLibrary(lua_State* L) {
    lua_register(L, "load", Load);
    lua_register(L, "loadstring", LoadString);
    lua_getglobal(L, "debug");
    lua_pushcfunction(L, SetMetatable);
    lua_setfield(L, -2, "setmetatable");
    lua_pop(L, 1);
    GuardPatterns(L);
}

}
