#pragma once

#include "platform/runtime/errors.h"

// Debian's C++ build of Lua exports C names, and raises its errors as C++ exceptions of a private type.
#include <lua5.1/lua.hpp>

#include <string_view>

namespace qx::Lua {

/// The position counted from the bottom, which later pushes do not move. Pseudo-indices stay as they are.
inline int AbsoluteIndex(lua_State* L, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

/// Makes room for that many pushes, or raises a host error.
inline void Reserve(lua_State* L, size_t slots) {
    if (slots > LUAI_MAXCSTACK || !lua_checkstack(L, static_cast<int>(slots))) [[unlikely]]
        throw InvalidOperationException("The script stack is full.");
}

inline void PushText(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}

/// The bytes of a string, valid while it is on the stack; "" for other values. A number turns into a string in place.
inline std::string_view TextAt(lua_State* L, int index) {
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return text ? std::string_view(text, size) : std::string_view();
}

}
