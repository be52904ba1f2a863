#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// Ends what runs in the state, and in the coroutines made in it from then on, once `stopping` gives true: a hook
/// checks every so many instructions, and then raises `message` at every instruction; `pcall`, `xpcall` and
/// `coroutine.resume` pass on the errors that they catch from then on. Scripts can no longer set hooks. Any thread may
/// make `stopping` true.
void InterruptWhen(lua_State* L, bool (*stopping)(), const char* message);

}
