#include "platform/lua/references.h"

#include <ranges>
#include <vector>

namespace qx::Lua {

namespace {

/// The integer at that slot of the registry, or 0.
int SlotNumber(lua_State* L, int slot) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    const int number = lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(lua_tointeger(L, -1)) : 0;
    lua_pop(L, 1);
    return number;
}

}

int LiveReferences(lua_State* L) {
    lua_checkstack(L, 3);
    // References are positive integer keys of the registry. A released one joins the free list that slot 0 starts:
    // each free slot holds the number of the next, and the last holds nil, so that it is no key at all.
    int keys = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX)) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TNUMBER && lua_tointeger(L, -1) >= 1)
            ++keys;
    }
    int listed = 0;
    for (int slot = SlotNumber(L, 0); slot > 0 && listed <= keys; slot = SlotNumber(L, slot)) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
        listed += lua_isnil(L, -1) ? 0 : 1;
        lua_pop(L, 1);
    }
    return keys - listed;
}

void ReserveReferences(lua_State* L, int count) {
    Reserve(L, 1);
    std::vector<int> taken;
    for (int reference = 0; reference < count;) {
        lua_pushboolean(L, true);
        reference = luaL_ref(L, LUA_REGISTRYINDEX);
        taken.push_back(reference);
    }
    // The first taken is given back last, so that they are handed out again in the order in which they were taken.
    for (const int reference : taken | std::views::reverse)
        luaL_unref(L, LUA_REGISTRYINDEX, reference);
}

}
