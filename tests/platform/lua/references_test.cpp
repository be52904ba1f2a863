#include "platform/lua/references.h"

#include "support/testing.h"

namespace qx::Lua {
namespace {

// The count follows luaL_ref and luaL_unref in any order, whatever the slots hold, named registry entries aside.
TEST(References, AreCountedAsTheyAreTakenAndGivenBack) {
    lua_State* L = luaL_newstate();
    lua_pushstring(L, "named");
    lua_setfield(L, LUA_REGISTRYINDEX, "not a reference");
    const int before = LiveReferences(L);
    std::vector<int> held;
    for (int n = 0; n < 6; ++n) {
        // A referenced number looks like a free slot's link, and must still count.
        n % 2 ? lua_pushinteger(L, n + 1) : lua_newtable(L);
        held.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    EXPECT_EQ(LiveReferences(L), before + 6);
    for (const int index : {4, 1, 2}) {
        luaL_unref(L, LUA_REGISTRYINDEX, held[index]);
    }
    EXPECT_EQ(LiveReferences(L), before + 3);
    // Freed slots are taken again first.
    lua_pushboolean(L, true);
    const int again = luaL_ref(L, LUA_REGISTRYINDEX);
    EXPECT_TRUE(again == held[1] || again == held[2] || again == held[4]) << again;
    EXPECT_EQ(LiveReferences(L), before + 4);
    for (const int index : {0, 3, 5})
        luaL_unref(L, LUA_REGISTRYINDEX, held[index]);
    luaL_unref(L, LUA_REGISTRYINDEX, again);
    EXPECT_EQ(LiveReferences(L), before);
    EXPECT_EQ(lua_gettop(L), 0);
    lua_close(L);
}

// The reserved slots are free ones: they are not counted, and the references taken next are among them.
TEST(References, ReservedSlotsAreHandedOutFirst) {
    lua_State* L = luaL_newstate();
    lua_pushstring(L, "held before");
    const int before = luaL_ref(L, LUA_REGISTRYINDEX);
    ReserveReferences(L, 64);
    EXPECT_EQ(LiveReferences(L), 1);
    EXPECT_EQ(lua_gettop(L), 0);
    std::vector<int> held;
    for (int n = 0; n < 63; ++n) {
        lua_pushinteger(L, n);
        held.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    EXPECT_EQ(LiveReferences(L), 64);
    for (int n = 0; n < 63; ++n) {
        EXPECT_TRUE(held[n] >= 1 && held[n] <= 64 && held[n] != before) << held[n];
        lua_rawgeti(L, LUA_REGISTRYINDEX, held[n]);
        EXPECT_EQ(lua_tointeger(L, -1), n);
        lua_pop(L, 1);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, before);
    EXPECT_STREQ(lua_tostring(L, -1), "held before");
    lua_pop(L, 1);
    // Fewer than are already held reserves nothing, and changes nothing.
    ReserveReferences(L, 8);
    EXPECT_EQ(LiveReferences(L), 64);
    lua_close(L);
}

}
}
