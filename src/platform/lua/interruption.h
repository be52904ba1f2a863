#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// Ends what runs in the state, and in the coroutines made in it from then on, once `stopping` gives true: a hook
/// checks every so many instructions, and then raises `message` at every instruction; `pcall`, `xpcall` and
/// `coroutine.resume` pass on the errors that they catch from then on, and `xpcall` calls its handler no more. Scripts
/// can no longer set hooks. Any thread may make `stopping` true.
void InterruptWhen(lua_State* L, bool (*stopping)(), const char* message);

/// Whether the state's `stopping` gives true. A message handler should then give the error as it stands: Lua runs
/// the handler of an error that the hook raised with hooks off, so a handler that never returned would never end.
bool IsInterrupted(lua_State* L);

}
