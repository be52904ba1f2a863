#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// How many registry references `luaL_ref` has handed out and `luaL_unref` has not yet taken back. A host that holds
/// script values by reference leaks them when this only grows.
int LiveReferences(lua_State* L);

/// Makes room for `count` references in the part of the registry that Lua reads by position, where a reference taken
/// later is read without hashing its number, which costs an integer division. Lua puts a new key there only when it
/// rebuilds the table, so this takes references until it has reached that number and gives them all back: the free
/// slots stay there, and luaL_ref hands them out again first. The registry grows by about 16 bytes a slot.
void ReserveReferences(lua_State* L, int count);

}
