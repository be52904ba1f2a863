#pragma once

#include "platform/lua/lua_api.h"

/// Table access for host code. What would be a script error (a failing metamethod, a value that cannot be indexed,
/// a nil key) is a host error here, because nothing may be there to catch a script error.
namespace qx::TableAccess {

enum class Metamethods { Apply, Skip };

/// Replaces the key on top by its value in the table at `index`.
void Get(lua_State* L, int index, Metamethods metamethods = Metamethods::Apply);
/// Pops a value and the key below it, and stores them in the table at `index`.
void Set(lua_State* L, int index, Metamethods metamethods = Metamethods::Apply);
/// As lua_next.
bool Next(lua_State* L, int index);

/// Pushes the table under the key on top, which it pops, of the table at `index`. A missing one is made and stored
/// first, with the weak `mode` if one is given; the result tells whether it was made.
bool PushOrMake(lua_State* L, int index, const char* mode = nullptr);
/// The same for a table of the registry.
bool PushRegistryTable(lua_State* L, std::string_view key, const char* mode = nullptr);

}
