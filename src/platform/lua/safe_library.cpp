#include "platform/lua/safe_library.h"

#include "platform/engine/frame/application.h"
#include "platform/lua/chunks.h"

#include <algorithm>

namespace qx::Lua {
namespace {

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

/// The status that the standard `os.exit` would give: a number, or the failure that false stands for.
int Exit(lua_State* L) {
    const int status = lua_isboolean(L, 1) ? (lua_toboolean(L, 1) ? 0 : 1) : luaL_optint(L, 1, 0);
    Engine::Application::Quit(status);
    return 0;
}

int RefuseCommand(lua_State* L) {
    return luaL_error(L, "scripts cannot run commands");
}

}

void GuardStandardLibrary(lua_State* L) {
    constexpr luaL_Reg os[] = {{"exit", Exit}, {"execute", RefuseCommand}, {nullptr, nullptr}};
    constexpr luaL_Reg io[] = {{"popen", RefuseCommand}, {nullptr, nullptr}};
    GuardLoaders(L);
    GuardDebugLibrary(L);
    GuardPatterns(L);
    lua_getglobal(L, "os");
    luaL_register(L, nullptr, os);
    lua_getglobal(L, "io");
    luaL_register(L, nullptr, io);
    lua_pop(L, 2);
}

}
