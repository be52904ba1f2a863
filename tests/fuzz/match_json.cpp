// The match world's global `json`: decoding any text, and writing back what it decoded.
#include "fuzz.h"
#include "lua_json.h"
#include "script/dynamic/globals/json2lua.h"

using namespace qx;

namespace {

lua_State* OpenWorld() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    Json2Lua::Init(L);
    lua_getglobal(L, "json");
    return L;
}

}

QX_FUZZ_TARGET {
    static lua_State* L = OpenWorld();
    Fuzzing::DecodeThenEncode(L, Fuzzing::BytesOf(data, size));
    lua_gc(L, LUA_GCSTEP, 0);
    return 0;
}
