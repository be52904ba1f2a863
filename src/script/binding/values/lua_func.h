#pragma once

#include "script/binding/values/base_lua.h"

namespace qx {

/// A script function. A script error in a call is logged, and the call gives none.
class REFLECT LuaFunc final : public BaseLua {
public:
    HIDDEN LuaFunc() = default;
    /// Without a reference unless the value is a function.
    HIDDEN LuaFunc(lua_State* l, int stackpos) : BaseLua(l) { ReferIf(LUA_TFUNCTION, stackpos); }

    HIDDEN CallResults Call(Arguments args) override;
    HIDDEN std::string ToString() const override;
};

class LuaOnStackFunc final : public BaseLuaOnStack {
public:
    using BaseLuaOnStack::BaseLuaOnStack;

    CallResults Call(Arguments args) override;
    std::string ToString() const override;
};

class LuaFuncHelper {
public:
    /// Calls the value on top of the stack under the message handler. The results, or the handler's text, take its
    /// place. Gives the status, which is LUA_ERRERR for no state.
    static int PushArgsAndCallRaw(lua_State* l, Arguments args);
    /// The same, but pops the results and converts them. An error is logged, and gives none.
    static CallResults PushArgsAndCall(lua_State* l, Arguments args);

    /// Logs the value on top of the stack as an error.
    static void LogTopValue(lua_State* l);
};

}
