#pragma once

#include "script/binding/state/lua_state.h"
#include "script/dynamic/globals/assembly2lua.h"
#include "script/dynamic/globals/json2lua.h"
#include "support/testing.h"

namespace qx::Testing {

/// A state with `clr` and `json`. Its `dump` keeps what is reported in the global `reported`.
class BridgeState {
public:
    BridgeState() {
        Assembly2Lua::Init(L);
        Json2Lua::Init(L);
        Eval("reported = '' function dump(text) reported = reported .. tostring(text) return text end");
    }
    ~BridgeState() { state->Dispose(); }

    /// The chunk's results as text, joined by ", "; or "error: " and the error.
    std::string Eval(const std::string& chunk) const {
        const bool failed = luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0;
        std::string text = failed ? "error: " : "";
        for (int i = 1; i <= lua_gettop(L); ++i) {
            text += i > 1 ? ", " : "";
            if (lua_isboolean(L, i))
                text += lua_toboolean(L, i) ? "true" : "false";
            else
                text += lua_isstring(L, i) ? Lua::TextAt(L, i) : luaL_typename(L, i);
        }
        lua_settop(L, 0);
        return text;
    }

    struct Case {
        const char* chunk;
        const char* results;
    };
    /// Runs the chunks in order.
    void Expect(std::initializer_list<Case> cases) const {
        for (const auto& [chunk, results] : cases)
            EXPECT_EQ(Eval(chunk), results) << chunk;
    }

    const Ref<LuaState> state = New<LuaState>();
    lua_State* const L = state->L();
};

class BridgeTest : public testing::Test, public BridgeState {
protected:
    const ConsoleCapture console;
};

}
