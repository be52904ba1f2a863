#pragma once

#include "platform/lua/lua_api.h"

// Table operations that may run metamethods, for code that a Lua error must not pass through. Each takes its operands
// off the stack and needs four free slots. It returns false on failure, and leaves the error in place of its results.
// `handler` is the absolute position of a message handler, or 0.
namespace qx::Lua {

/// table, key -> value
[[nodiscard]] bool ProtectedGet(lua_State* L, int handler = 0);
/// table, key, value -> nothing
[[nodiscard]] bool ProtectedSet(lua_State* L, int handler = 0);
/// table, key -> the next key and its value, or two nils
[[nodiscard]] bool ProtectedNext(lua_State* L, int handler = 0);

/// table -> the value at keys joined by "."; nil when a step is neither a table nor a userdata.
[[nodiscard]] bool ProtectedGetByPath(lua_State* L, std::string_view path, int handler = 0);
/// table, value -> nothing. A missing step becomes a new table.
[[nodiscard]] bool ProtectedSetByPath(lua_State* L, std::string_view path, int handler = 0);

}
