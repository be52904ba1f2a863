#pragma once

#include "platform/lua/lua_api.h"

#include <string_view>

namespace qx::Fuzzing {

/// Calls `decode(text)` of the table on top of the stack in protected mode, as a script would, and on success
/// `encode` of what it gave. Script errors are the refusals that scripts see; the table stays where it is.
inline void DecodeThenEncode(lua_State* L, std::string_view text) {
    const int table = lua_gettop(L);
    lua_getfield(L, table, "decode");
    Lua::PushText(L, text);
    if (lua_pcall(L, 1, 1, 0) == 0) {
        lua_getfield(L, table, "encode");
        lua_insert(L, -2);
        lua_pcall(L, 1, 1, 0);
    }
    lua_settop(L, table);
}

}
