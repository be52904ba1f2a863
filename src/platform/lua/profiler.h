#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// Provides the module "profiler". `start(instructions)` samples the calling thread, and the coroutines that it makes
/// from then on, every so many instructions (1000 by default). `stop()` gives a table from "<source>:<line>" to the
/// number of samples taken there.
void OpenProfiler(lua_State* L);

}
