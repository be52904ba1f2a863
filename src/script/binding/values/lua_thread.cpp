/*
 * Resumes coroutines from the host. Transfer moves the arguments from the home stack to the
 * coroutine, runs it, and moves back what it yields, returns or raises; ResumeRaw turns that into
 * results or a logged error. LuaThread adds a function of its own, which it pushes for a new run,
 * while a suspended run just goes on.
 */
#include "script/binding/values/lua_thread.h"

#include "script/binding/services/lua_framework.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/lua_trans_helper.h"

#include <fmt/format.h>

namespace qx {
namespace {

/// Null when the coroutine can be resumed. The library does not check this safely.
const char* WhyNotResumable(lua_State* thread, lua_State* home) {
    if (thread == home || IsInsideCall(thread))
        return "cannot resume non-suspended coroutine";
    // A coroutine that has returned has status 0 as well, but Transfer has emptied its stack; a
    // new one still has its function there.
    const bool isFresh = lua_status(thread) == 0 && lua_gettop(thread) > 0;
    return isFresh || lua_status(thread) == LUA_YIELD ? nullptr : "cannot resume dead coroutine";
}

void Move(lua_State* from, lua_State* to, int count) {
    Lua::Reserve(to, static_cast<size_t>(count) + 2);
    lua_xmove(from, to, count);
}

}

int LuaOnStackThread::Transfer(lua_State* home, Arguments args) {
    const RecursionGuard recursion;
    const int count = LuaTransHelper::PushAll(home, args);
    if (const char* refusal = WhyNotResumable(_L, home)) {
        lua_pop(home, count);
        lua_pushstring(home, refusal);
        return LUA_ERRRUN;
    }
    Move(home, _L, count);
    ++manager->hostResumes;
    const int status = lua_resume(_L, count);
    --manager->hostResumes;
    // After an error just the message on top is moved; otherwise it is the whole stack, so a yield
    // of three values moves three.
    Move(_L, home, status <= LUA_YIELD ? lua_gettop(_L) : 1);
    return status;
}

CallResults LuaOnStackThread::ResumeRaw(Arguments args) {
    lua_State* home = Home();
    if (!home || _IsDone)
        return std::nullopt;
    const LuaStateRecover recover(home);
    const int status = Transfer(home, args);
    if (status == 0 || status == LUA_YIELD) {
        _IsDone = status == 0;
        return LuaTransHelper::GetAll(home, recover.Top() + 1);
    }
    // lua_resume takes no message handler, so the handler is called by hand with the error as its
    // argument.
    lua_pushcfunction(home, LuaFramework::HostErrorHandler);
    lua_insert(home, -2);
    lua_pcall(home, 1, 1, 0);
    LuaFuncHelper::LogTopValue(home);
    return std::nullopt;
}

std::string LuaOnStackThread::Describe(std::string_view name) const {
    return fmt::format("{}:{}, of ref:{}", name, reinterpret_cast<uintptr_t>(_L), Refid());
}

LuaThread::LuaThread(const Ref<LuaFunc>& func) : LuaOnStackThread(nullptr) {
    lua_State* l = func ? func->WorkThread() : nullptr;
    if (!l)
        return;
    const LuaStateRecover recover(l);
    Attach(lua_newthread(l));
    BaseLua::Refid(luaL_ref(l, LUA_REGISTRYINDEX));
    if (func->Refid() == 0)
        return;
    func->PushOnto(l);
    // This is a reference of its own, so disposing `func` later does not stop the coroutine from
    // restarting.
    _Func = New<LuaFunc>(l, -1);
}

CallResults LuaThread::Resume(Arguments args) {
    if (!_Func || !Home())
        return std::nullopt;
    if (!std::exchange(_NeedRestart, false))
        return IsRunning() ? ResumeRaw(args) : std::nullopt;
    _IsDone = false;
    // A suspended run has status LUA_YIELD and keeps its stack, so the arguments become the
    // results of its yield. A failed one has an error status, gets no function, and is refused in
    // Transfer.
    if (lua_status(_L) == 0 && !IsInsideCall(_L)) {
        lua_settop(_L, 0);
        _Func->PushOnto(_L);
    }
    return ResumeRaw(args);
}

CallResults LuaThread::Restart(Arguments args) {
    _NeedRestart = true;
    return Resume(args);
}

}
