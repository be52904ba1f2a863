#include "script/binding/state/host_function.h"

#include "platform/lua/stack_guard.h"
#include "script/binding/services/lua_framework.h"

namespace qx {

void ReportToScripts(lua_State* L, std::string_view text) {
    if (!lua_checkstack(L, 2))
        return;
    const Lua::StackGuard guard(L);
    lua_pushcfunction(L, LuaFramework::HostErrorHandler);
    Lua::PushText(L, text);
    lua_pcall(L, 1, 0, 0);
}

void ReportHostFailure(lua_State* L, const std::exception& error) {
    lua_settop(L, 0);
    ReportToScripts(L, FullText(error));
}

}
