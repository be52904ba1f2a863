#pragma once

#include "platform/lua/lua_api.h"

#include <optional>

namespace qx::Lua {

/// A 64-bit integer, which a Lua number cannot hold.
struct Integer64 {
    uint64_t bits = 0;
    bool isUnsigned = false;
};

/// Gives such integers wrapping arithmetic (also with numbers and decimal texts), comparison, `tostring` and `..`.
/// The module "int64" has `new(value)`, `unsigned(value)` and `tonumber(value)`.
void OpenInt64(lua_State* L);

/// Needs two free slots.
void PushInteger64(lua_State* L, Integer64 value);
/// None for every other kind of value, numbers included.
std::optional<Integer64> Integer64At(lua_State* L, int index);

}
