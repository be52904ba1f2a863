#include "script/binding/state/lua_ref.h"

#include "script/binding/state/lua_state.h"

namespace qx {

LuaRef::LuaRef(lua_State* L, int refid) : manager(LuaThreadRefHelper::PrepareRefMan(L)), r(refid) {
    if (L != manager->Home()) {
        Lua::Reserve(L, 2);
        lua_pushthread(L);
        rl = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    manager->Drain();
}

void LuaRef::Dispose() {
    const int slots[] = {r.exchange(0), rl.exchange(0)};
    if (LuaState::IgnoreDispose)
        return;
    for (const int slot : slots)
        manager->QueueRelease(slot);
    manager->Drain();
}

}
