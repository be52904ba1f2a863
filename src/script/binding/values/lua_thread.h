#pragma once

#include "script/binding/state/lua_state.h"
#include "script/binding/values/lua_func.h"

namespace qx {

/// A coroutine that the host can resume. Its reference lasts until the handle is dropped.
class REFLECT LuaOnStackThread : public LuaState {
public:
    /// `refid`, unless 0, is a reference to the coroutine.
    HIDDEN explicit LuaOnStackThread(lua_State* l, int refid = 0) : LuaState(l) { BaseLua::Refid(refid); }

    /// What the coroutine yields or returns. None once it has returned, and after an error, which is logged.
    HIDDEN virtual CallResults Resume(Arguments args = {}) { return ResumeRaw(args); }
    /// Whether it is suspended in a yield.
    HIDDEN bool IsRunning() const { return Home() && lua_status(_L) == LUA_YIELD; }
    HIDDEN std::string ToString() const override { return Describe("LuaThreadRaw"); }

protected:
    HIDDEN CallResults ResumeRaw(Arguments args);
    HIDDEN std::string Describe(std::string_view name) const;

    HIDDEN bool _IsDone = false;

private:
    /// Leaves the coroutine's values, or the error, on the stack of `home`.
    HIDDEN int Transfer(lua_State* home, Arguments args);
};

/// A new coroutine over a function, which can run again once it has returned.
class LuaThread final : public LuaOnStackThread {
public:
    explicit LuaThread(const Ref<LuaFunc>& func);

    CallResults Resume(Arguments args = {}) override;
    /// A run that is suspended is continued, and one that has failed stays dead.
    CallResults Restart(Arguments args = {});
    std::string ToString() const override { return Describe("LuaThreadRestartable"); }

private:
    Ref<LuaFunc> _Func;
    bool _NeedRestart = true;
};

}
