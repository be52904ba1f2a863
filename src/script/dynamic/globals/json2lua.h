#pragma once

struct lua_State;

namespace qx::Json2Lua {

/// Installs the global `json`, with `encode(value)` and `decode(text)`. The text is the last argument, so
/// `json:decode(text)` works too.
void Init(lua_State* L);

}
