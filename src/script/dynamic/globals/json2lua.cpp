/*
 * Installs the global json, whose two functions are thin adapters from the Lua stack to Encode and
 * Decode.
 */
#include "script/dynamic/globals/json2lua.h"

#include "script/binding/state/host_function.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/globals/json_text.h"

namespace qx::Json2Lua {

namespace {

int ClrFuncEncode(lua_State* L) {
    // A missing argument becomes nil, which is encoded as null.
    lua_settop(L, 1);
    Lua::PushText(L, Encode(L, 1));
    return 1;
}

int ClrFuncDecode(lua_State* L) {
    // The count is checked first, since index -1 needs a value on the stack. lua_isstring accepts
    // numbers too.
    if (lua_gettop(L) > 0 && lua_isstring(L, -1))
        Decode(L, Lua::TextAt(L, -1));
    else
        lua_pushnil(L);
    return 1;
}

constexpr luaL_Reg functions[] = {
    {"encode", HostFunction<ClrFuncEncode>},
    {"decode", HostFunction<ClrFuncDecode>},
    {},
};

}

void Init(lua_State* L) {
    const LuaStateRecover guard(L);
    lua_newtable(L);
    luaL_register(L, nullptr, functions);
    LuaTransHelper::SetGlobal(L, "json");
}

}
