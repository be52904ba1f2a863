#pragma once

#include "platform/lua/lua_api.h"

#include <fmt/format.h>

#include <stdexcept>

namespace qx::Vesper {

/// A script's misuse of the binding. It reaches the script as this very text, after the position of the call.
class ScriptError : public std::runtime_error {
public:
    template <class... Args>
    explicit ScriptError(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// For a table just fetched from the registry, which scripts can overwrite, before raw access to it.
inline void RequireTableOnTop(lua_State* L) {
    if (!lua_istable(L, -1)) [[unlikely]]
        throw InvalidOperationException("A script has damaged the registry.");
}

inline void PushRegistryTable(lua_State* L, int reference) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    RequireTableOnTop(L);
}

inline void PushRegistryTable(lua_State* L, const char* name) {
    lua_getfield(L, LUA_REGISTRYINDEX, name);
    RequireTableOnTop(L);
}

}
