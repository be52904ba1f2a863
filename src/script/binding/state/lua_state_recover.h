#pragma once

#include "platform/lua/lua_api.h"

namespace qx {

/// Cuts the stack back to the height that it had, however the scope is left. A stack that has become lower is left
/// alone, with a warning to the scripts' `dumpw`.
class LuaStateRecover {
public:
    /// Also makes room for the temporaries of one operation.
    explicit LuaStateRecover(lua_State* L) : _l(L), _top(lua_gettop(L)) { Lua::Reserve(L, temporarySlots); }
    ~LuaStateRecover() { Dispose(); }
    LuaStateRecover(const LuaStateRecover&) = delete;
    LuaStateRecover& operator=(const LuaStateRecover&) = delete;

    int Top() const { return _top; }
    /// Restores the stack now, and not again.
    void Dispose();
    /// Ends the guard so that only the top value stays above the recorded height.
    void KeepTopValue();

private:
    static constexpr int temporarySlots = 8;

    lua_State* _l;
    int _top;
};

}
