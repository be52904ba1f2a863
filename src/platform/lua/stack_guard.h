#pragma once

#include "platform/lua/lua_api.h"

namespace qx::Lua {

/// Cuts the stack back to the height that it had, however the scope is left. A Lua error carries its value on top of
/// the stack, so raise one only after the guard has gone.
class StackGuard {
public:
    explicit StackGuard(lua_State* L) : L(L), top(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L, top); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

    int Top() const { return top; }

private:
    lua_State* L;
    int top;
};

}
