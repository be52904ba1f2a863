#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// Closes the ways in which the open standard libraries let a script corrupt memory, end the process or keep it from
/// ending, and keeps the rest: code is compiled from text only (chunks.h); the debug library keeps away from the
/// registry and from the upvalues, locals and environments of host functions and userdata; the string functions
/// refuse a pattern that would overrun the thread's stack; `os.exit(code)` asks the client to quit, as
/// `Engine.Application.Quit(code)` does, and returns; `os.execute` and `io.popen` raise.
void GuardStandardLibrary(lua_State* L);

/// The debug library's part of that. `debug.setmetatable` refuses a userdata, and `debug.getmetatable` gives for one
/// what `getmetatable` gives.
void GuardDebugLibrary(lua_State* L);

}
