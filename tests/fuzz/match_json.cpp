// The match world's global `json`: decoding any text, and writing back what it decoded.
#include "engine_setup.h"
#include "fuzz.h"
#include "lua_json.h"
#include "quiet_log.h"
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::StartEngine();
    Fuzzing::QuietLog();
    return 0;
}

QX_FUZZ_TARGET {
    // A state for each input, so that what one leaves for the collector is not taken for a leak.
    lua_State* L = OpenWorld();
    Fuzzing::DecodeThenEncode(L, Fuzzing::BytesOf(data, size));
    lua_close(L);
    return 0;
}
