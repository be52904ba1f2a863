#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// How many registry references `luaL_ref` has handed out and `luaL_unref` has not yet taken back. A host that holds
/// script values by reference leaks them when this only grows.
int LiveReferences(lua_State* L);

}
