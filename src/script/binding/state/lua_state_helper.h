#pragma once

#include "platform/lua/lua_api.h"
#include "platform/runtime/value.h"

namespace qx {

class BaseLua;

/// Dotted paths, and logging through the scripts' own functions. Empty pieces of a path are dropped, and metamethods
/// apply at every step. An empty path or no state gives false or null.
class LuaStateHelper {
public:
    /// Pushes the value at the path below the value at `index`. A step that is neither a table nor a userdata ends
    /// the walk, and is the result.
    static bool GetHierarchicalRaw(lua_State* L, int index, std::string_view key);
    static Value GetHierarchical(lua_State* L, int index, std::string_view key);
    static Value GetHierarchical(const Ref<BaseLua>& tab, std::string_view key);

    /// Makes the missing tables on the way. False when a step is neither a table nor a userdata.
    static bool SetHierarchical(lua_State* L, int index, std::string_view key, const Value& val);
    static bool SetHierarchical(const Ref<BaseLua>& tab, std::string_view key, const Value& val);
    static bool SetHierarchicalRaw(lua_State* L, int index, std::string_view key, int valindex);

    /// These call `dump`, `dumpw` and `dumpe`. A missing or failing function is ignored.
    static void Log(lua_State* L, const Value& message);
    static void LogWarning(lua_State* L, const Value& message);
    static void LogError(lua_State* L, const Value& message);
};

}
