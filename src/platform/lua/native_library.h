#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// The version of this library's interface.
int LibraryVersion();

/// Opens the standard libraries and makes the helper table `vesper`. `pairs` honours the `__pairs` of a userdata, and
/// failed coroutines leave their tracebacks (tracebacks.h).
void OpenBase(lua_State* L);

/// Puts the table on top of the stack where `require` finds it, and pops it.
void ProvideModule(lua_State* L, const char* name);

/// The opening function of "socket.core".
int OpenSocket(lua_State* L);
/// The opening function of "sollic", with `encode(table)` and `decode(text)`.
int OpenSollic(lua_State* L);

}
