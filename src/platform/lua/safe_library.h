#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// Closes the short ways in which the open standard libraries let a script corrupt memory: `load` and `loadstring`
/// refuse binary chunks, `debug.setmetatable` refuses a userdata, and the string functions refuse a pattern that
/// would overrun the thread's stack. Files may still be precompiled.
void GuardStandardLibrary(lua_State* L);

}
