/*
 * Counts in a registry table how often a hook finds each source line running. The same registry
 * entry is the switch: Start puts a fresh table there, which drops earlier counts, and Stop takes
 * it away and returns it.
 */
#include "platform/lua/profiler.h"

#include "platform/lua/native_library.h"

namespace qx::Lua {

namespace {

/// The registry key of the counts; nil while the profiler is stopped.
constexpr const char* samplesKey = "vesper_profile";

void Sample(lua_State* L, lua_Debug* frame) {
    lua_getfield(L, LUA_REGISTRYINDEX, samplesKey);
    if (!lua_istable(L, -1)) {
        lua_sethook(L, nullptr, 0, 0);
        return;
    }
    lua_getinfo(L, "Sl", frame);
    lua_pushfstring(L, "%s:%d", frame->short_src, frame->currentline);
    lua_pushvalue(L, -1);
    lua_rawget(L, -3);
    // A line's first sample finds nil, which lua_tonumber reads as 0, so 1 is stored.
    lua_pushnumber(L, lua_tonumber(L, -1) + 1);
    lua_remove(L, -2);
    lua_rawset(L, -3);
}

int Start(lua_State* L) {
    const int instructions = luaL_optint(L, 1, 1000);
    luaL_argcheck(L, instructions > 0, 1, "must be positive");
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, samplesKey);
    lua_sethook(L, Sample, LUA_MASKCOUNT, instructions);
    return 0;
}

/// Each sampled thread takes its hook off at its next sample.
int Stop(lua_State* L) {
    // Fetched before the key is cleared. While no profile is running the result is nil.
    lua_getfield(L, LUA_REGISTRYINDEX, samplesKey);
    lua_pushnil(L);
    lua_setfield(L, LUA_REGISTRYINDEX, samplesKey);
    return 1;
}

constexpr luaL_Reg functions[] = {{"start", Start}, {"stop", Stop}, {}};

}

void OpenProfiler(lua_State* L) {
    lua_newtable(L);
    luaL_register(L, nullptr, functions);
    ProvideModule(L, "profiler");
}

}
