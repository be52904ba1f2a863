#include "platform/lua/safe_library.h"

namespace qx::Lua {
namespace {

// The host keeps its own state where the debug library would reach it: in the registry, in the upvalues, locals and
// environments of host functions, and in the environments of userdata. The standard io functions, for one, read
// their files from their environment unchecked.

bool HasHostEnvironment(lua_State* L, int index) {
    return lua_isuserdata(L, index) || lua_iscfunction(L, index);
}

int GetRegistry(lua_State* L) {
    return luaL_error(L, "the registry belongs to the host");
}

int GetEnvironment(lua_State* L) {
    luaL_checkany(L, 1);
    luaL_argcheck(L, !HasHostEnvironment(L, 1), 1, "the environment of a userdata or host function cannot be read");
    lua_getfenv(L, 1);
    return 1;
}

int SetEnvironment(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    luaL_argcheck(L, !HasHostEnvironment(L, 1), 1, "the environment of a userdata or host function cannot be replaced");
    lua_settop(L, 2);
    if (lua_setfenv(L, 1) == 0)
        return luaL_error(L, "'setfenv' cannot change environment of given object");
    return 1;
}

/// Honours `__metatable` for a userdata, as `getmetatable` does: the libraries' own ones stay out of reach.
int GetMetatable(lua_State* L) {
    luaL_checkany(L, 1);
    if (!lua_getmetatable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    if (lua_isuserdata(L, 1))
        luaL_getmetafield(L, 1, "__metatable");
    return 1;
}

void CheckScriptFunction(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    luaL_argcheck(L, !lua_iscfunction(L, 1), 1, "the upvalues of a host function are out of reach");
}

int GetUpvalue(lua_State* L) {
    const int position = luaL_checkint(L, 2);
    CheckScriptFunction(L);
    const char* name = lua_getupvalue(L, 1, position);
    if (!name)
        return 0;
    lua_pushstring(L, name);
    lua_insert(L, -2);
    return 2;
}

int SetUpvalue(lua_State* L) {
    luaL_checkany(L, 3);
    const int position = luaL_checkint(L, 2);
    CheckScriptFunction(L);
    const char* name = lua_setupvalue(L, 1, position);
    if (!name)
        return 0;
    lua_pushstring(L, name);
    return 1;
}

/// The thread, and the position of the arguments after it, of a function that may take a thread first.
std::pair<lua_State*, int> ThreadArgument(lua_State* L) {
    if (lua_isthread(L, 1))
        return {lua_tothread(L, 1), 1};
    return {L, 0};
}

/// The frame whose locals are asked for, which must be a script's.
lua_Debug ScriptFrame(lua_State* L, lua_State* thread, int first) {
    lua_Debug frame;
    if (!lua_getstack(thread, luaL_checkint(L, first + 1), &frame))
        luaL_argerror(L, first + 1, "level out of range");
    lua_getinfo(thread, "S", &frame);
    luaL_argcheck(L, *frame.what != 'C', first + 1, "the locals of a host function are out of reach");
    return frame;
}

int GetLocal(lua_State* L) {
    const auto [thread, first] = ThreadArgument(L);
    lua_Debug frame = ScriptFrame(L, thread, first);
    const char* name = lua_getlocal(thread, &frame, luaL_checkint(L, first + 2));
    if (!name) {
        lua_pushnil(L);
        return 1;
    }
    lua_xmove(thread, L, 1);
    lua_pushstring(L, name);
    lua_pushvalue(L, -2);
    return 2;
}

int SetLocal(lua_State* L) {
    const auto [thread, first] = ThreadArgument(L);
    luaL_checkany(L, first + 3);
    lua_Debug frame = ScriptFrame(L, thread, first);
    lua_settop(L, first + 3);
    lua_xmove(L, thread, 1);
    lua_pushstring(L, lua_setlocal(thread, &frame, luaL_checkint(L, first + 2)));
    return 1;
}

int ReadConsole(lua_State* L) {
    return luaL_error(L, "the client has no console for debug.debug");
}

// The libraries know their userdata, such as files, by the metatable alone.
int SetMetatable(lua_State* L) {
    luaL_argcheck(L, !lua_isuserdata(L, 1), 1, "the metatable of a userdata cannot be replaced");
    luaL_argcheck(L, lua_isnil(L, 2) || lua_istable(L, 2), 2, "nil or table expected");
    lua_settop(L, 2);
    lua_pushboolean(L, lua_setmetatable(L, 1));
    return 1;
}

}

void GuardDebugLibrary(lua_State* L) {
    constexpr luaL_Reg guards[] = {
        {"getregistry", GetRegistry},   {"getfenv", GetEnvironment}, {"setfenv", SetEnvironment},
        {"getmetatable", GetMetatable}, {"getupvalue", GetUpvalue},  {"setupvalue", SetUpvalue},
        {"getlocal", GetLocal},         {"setlocal", SetLocal},      {"debug", ReadConsole},
        {"setmetatable", SetMetatable}, {nullptr, nullptr},
    };
    lua_getglobal(L, "debug");
    luaL_register(L, nullptr, guards);
    lua_pop(L, 1);
}

}
