#pragma once

#include "platform/lua/lua_api.h"

#include <string>

/// JSON text straight from and to script values.
namespace qx::Json2Lua {

/// The compact text of the value at `index`. What JSON has no form for is null, and a member whose key is neither a
/// string nor a number is left out. A table that contains itself raises, and so does a text of absurd length.
std::string Encode(lua_State* L, int index);

/// Pushes exactly one value. A malformed scalar is nil; so is the whole when a container or string is malformed, or
/// when the nesting is too deep. Both cases log a warning.
void Decode(lua_State* L, std::string_view text);

}
