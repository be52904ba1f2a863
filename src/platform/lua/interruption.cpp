#include "platform/lua/interruption.h"

namespace qx::Lua {
namespace {

// Registry keys.
constexpr const char* stoppingKey = "vesper_stopping";
constexpr const char* messageKey = "vesper_stopping_message";

bool IsStopping(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, stoppingKey);
    const auto stopping = reinterpret_cast<bool (*)()>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return stopping && stopping();
}

void Check(lua_State* L, lua_Debug*) {
    if (!IsStopping(L))
        return;
    // From then on every instruction raises, so that a loop gets no further even when a host call catches the error.
    lua_sethook(L, Check, LUA_MASKCOUNT, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, messageKey);
    lua_error(L);
}

/// With the status first, as `pcall` and `xpcall` give it. A loop that catches every error keeps running otherwise.
int PassOnWhenStopping(lua_State* L, int status) {
    if (status != 0 && IsStopping(L))
        return lua_error(L);
    lua_pushboolean(L, status == 0);
    lua_insert(L, 1);
    return lua_gettop(L);
}

int ProtectedCall(lua_State* L) {
    luaL_checkany(L, 1);
    return PassOnWhenStopping(L, lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0));
}

/// Upvalue: the script's message handler, which is left out once stopping.
int HandleMessageUnlessStopping(lua_State* L) {
    if (IsStopping(L))
        return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int ProtectedCallWithHandler(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushcclosure(L, HandleMessageUnlessStopping, 1);
    lua_insert(L, 1);
    const int status = lua_pcall(L, 0, LUA_MULTRET, 1);
    lua_remove(L, 1);
    return PassOnWhenStopping(L, status);
}

/// Upvalue: the standard `coroutine.resume`.
int Resume(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    if (!lua_toboolean(L, 1) && IsStopping(L))
        return lua_error(L);
    return lua_gettop(L);
}

int RefuseHooks(lua_State* L) {
    return luaL_error(L, "the host's hook must stay in place");
}

}

bool IsInterrupted(lua_State* L) {
    return IsStopping(L);
}

void InterruptWhen(lua_State* L, bool (*stopping)(), const char* message) {
    constexpr int instructionsBetweenChecks = 1'000'000;
    lua_pushlightuserdata(L, reinterpret_cast<void*>(stopping));
    lua_setfield(L, LUA_REGISTRYINDEX, stoppingKey);
    lua_pushstring(L, message);
    lua_setfield(L, LUA_REGISTRYINDEX, messageKey);
    lua_sethook(L, Check, LUA_MASKCOUNT, instructionsBetweenChecks);

    lua_register(L, "pcall", ProtectedCall);
    lua_register(L, "xpcall", ProtectedCallWithHandler);
    lua_getglobal(L, "coroutine");
    lua_getfield(L, -1, "resume");
    lua_pushcclosure(L, Resume, 1);
    lua_setfield(L, -2, "resume");
    lua_getglobal(L, "debug");
    lua_pushcfunction(L, RefuseHooks);
    lua_setfield(L, -2, "sethook");
    lua_pop(L, 2);
}

}
