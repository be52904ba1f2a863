// The menus' world's JSON module, "sollic": decoding any text, and writing back what it decoded.
#include "fuzz.h"
#include "lua_json.h"
#include "platform/lua/native_library.h"

using namespace qx;

namespace {

lua_State* OpenWorld() {
    lua_State* L = luaL_newstate();
    Lua::OpenBase(L);
    lua_pushcfunction(L, Lua::OpenSollic);
    lua_call(L, 0, 1);
    return L;
}

}

QX_FUZZ_TARGET {
    // A state for each input, so that what one leaves for the collector is not taken for a leak.
    lua_State* L = OpenWorld();
    Fuzzing::DecodeThenEncode(L, Fuzzing::BytesOf(data, size));
    lua_close(L);
    return 0;
}
