#pragma once

#include "platform/lua/lua_api.h"

// Lua 5.1 runs a precompiled chunk as it stands, and a forged one reads and writes memory at will. Everything that
// compiles code for scripts goes through these two, which take text only.
namespace qx::Lua {

/// As `luaL_loadbuffer`, but a binary chunk fails with LUA_ERRSYNTAX and "attempt to load a binary chunk".
int LoadText(lua_State* L, std::string_view chunk, const char* name);
/// As `luaL_loadfile` of a named file, with the same refusal. A first line that starts with "#" is skipped.
int LoadFile(lua_State* L, const char* path);

/// Makes `load`, `loadstring`, `loadfile`, `dofile` and the searcher of `package.path` take text only, and leaves
/// `require` no way to native modules: `package.loadlib` raises.
void GuardLoaders(lua_State* L);

}
