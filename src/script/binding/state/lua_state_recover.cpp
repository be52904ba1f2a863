#include "script/binding/state/lua_state_recover.h"

#include "script/binding/state/lua_state_helper.h"

namespace qx {

void LuaStateRecover::Dispose() {
    lua_State* L = std::exchange(_l, nullptr);
    if (!L)
        return;
    if (lua_gettop(L) >= _top)
        lua_settop(L, _top);
    else
        LuaStateHelper::LogWarning(L, "lua stack top is lower than the prev top, there may be some mistake!");
}

void LuaStateRecover::KeepTopValue() {
    lua_insert(_l, ++_top);
    Dispose();
}

}
