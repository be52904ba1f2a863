#pragma once

#include "platform/lua/lua_api.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// For hunting host objects that scripts keep alive.
class REFLECT LuaUserDataDebugHelper {
public:
    /// How many host objects the calling thread's states hold. It also logs them.
    PROPERTY static int CachedObjectCnt();
    PROPERTY static int CachedFontCnt();
    static void ShrinkUdCache();

    /// In whole MiB; without a state, of the main thread's.
    HIDDEN static int GetLuaMemory(lua_State* L);
    static int GetLuaMemory();

    /// Writes "log/UserdataDump.txt" of the persistent data folder: every userdata that the main thread's state can
    /// reach, with the path that leads to it.
    static void UserdataDump();
    /// "<text>@<type>", or "nullptr".
    HIDDEN static std::string FormatUserdata(lua_State* L, int index);
};

}
